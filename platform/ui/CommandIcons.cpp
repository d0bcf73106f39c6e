#include "platform/ui/CommandIcons.h"

#include <QApplication>
#include <QStyle>

#include "resources/ids/commands.h"

namespace qm {
namespace {

// The desktop's icon of that name, else the style's own picture.
QIcon Themed(const char* name, QStyle::StandardPixmap fallback)
{
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull() && QApplication::style())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

QIcon Themed(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace

QIcon CommandIcon(unsigned id)
{
    using namespace qm::cmd;
    switch (id) {
    case kFileNew: return Themed("document-new", QStyle::SP_FileIcon);
    case kFileOpen: return Themed("document-open", QStyle::SP_DialogOpenButton);
    case kFileSave: return Themed("document-save", QStyle::SP_DialogSaveButton);
    case kFileSaveAs: return Themed("document-save-as");
    case kEditCut: return Themed("edit-cut");
    case kEditCopy: return Themed("edit-copy");
    case kEditPaste: return Themed("edit-paste");
    case kEditUndo: return Themed("edit-undo");
    case kFilePrint:
    case kPrintButton: return Themed("document-print");
    case kFilePrintPreview: return Themed("document-print-preview");
    case kHelpContents: return Themed("help-contents", QStyle::SP_DialogHelpButton);
    case kAppAbout: return Themed("help-about", QStyle::SP_MessageBoxInformation);
    case kCompactRestoreMain:
    case kCompactRestoreChild: return Themed("view-restore", QStyle::SP_TitleBarNormalButton);
    case kStartStopRestart:
    case kTimeStart: return Themed("media-playback-start", QStyle::SP_MediaPlay);
    case kTimeStop: return StopIcon();
    case kPauseResume:
    case kTimePause: return Themed("media-playback-pause", QStyle::SP_MediaPause);
    case kEditTimeTableRow: return Themed("document-edit", QStyle::SP_FileDialogDetailedView);
    case kExport: return Themed("document-send", QStyle::SP_ArrowRight);
    case kGeneralPreferences: return Themed("preferences-system", QStyle::SP_ComputerIcon);
    case kDocumentPreferences: return Themed("document-properties", QStyle::SP_FileDialogInfoView);
    case kMarkSpecial: return Themed("object-select", QStyle::SP_DialogApplyButton);
    case kDeleteTimeTableRow: return Themed("edit-delete", QStyle::SP_TrashIcon);
    case kEditTimeTableCell: return Themed("insert-text", QStyle::SP_FileDialogContentsView);
    default: return QIcon();
    }
}

QIcon StopIcon()
{
    return Themed("media-playback-stop", QStyle::SP_MediaStop);
}

QIcon ResumeIcon()
{
    return Themed("media-playback-start", QStyle::SP_MediaPlay);
}

} // namespace qm
