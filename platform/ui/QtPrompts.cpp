/*
 * Gives the toolkit-free prompts their Qt windows: one handler for message boxes and three for
 * file pickers. The message box handler draws on the mapping functions above it, which read
 * buttons, default button and icon from the bits of the type and turn the clicked button back into
 * an ID code. The pickers share one contract: path comes in as the proposed place and is
 * overwritten only when a file is chosen, and false means the user cancelled. Text passes between
 * CString and QString as UTF-8.
 */
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/base/FilePrompt.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CDocument.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMDIFrameWnd.h"

namespace qm {
namespace {

// The order counts: MessageBoxDefaultButton uses the place in this list as the number of the
// default button. An unknown type gets a lone OK.
QList<QMessageBox::StandardButton> ButtonList(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MB_YESNOCANCEL: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO: return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

// A box raised while a dialog runs (a failed check, say) belongs to that dialog.
QWidget* ParentWindow() { return ui::DefaultDialogParent(); }

QString ProgramTitle()
{
    const QString title = QString::fromUtf8(LoadStringResource(2).GetString());
    return title.isEmpty() ? QApplication::applicationName() : title;
}

} // namespace

// Splits at the bars into pairs of name and pattern and keeps only the names, since Qt reads the
// patterns from their brackets. "Text (*.txt)|*.txt|All (*.*)|*.*||" gives "Text (*.txt);;All
// (*)".
QString PickerFilter(const CString& filter)
{
    const QStringList parts = QString::fromUtf8(filter.GetString()).split(QLatin1Char('|'));
    QStringList names;
    // The closing "||" leaves two empty parts, which make a pair with an empty name; the check
    // below drops it. A last part without a partner is never reached.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Here "*.*" would pass over every name without a dot.
        if (!parts[i].trimmed().isEmpty())
            names << parts[i].trimmed().replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    }
    return names.join(QStringLiteral(";;"));
}

QMessageBox::StandardButtons MessageBoxButtons(UINT type)
{
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton b : ButtonList(type))
        buttons |= b;
    return buttons;
}

QMessageBox::StandardButton MessageBoxDefaultButton(UINT type)
{
    const QList<QMessageBox::StandardButton> list = ButtonList(type);
    // The default button bits count from 0 after the shift: MB_DEFBUTTON2 is 0x100 and gives 1,
    // which is No for MB_YESNOCANCEL. A number past the end, such as MB_DEFBUTTON3 with
    // MB_OKCANCEL, falls back to the first button.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < list.size() ? list[index] : list.front();
}

QMessageBox::Icon MessageBoxIcon(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int MessageBoxAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

void InstallQtPrompts()
{
    SetMessageBoxHandler([](const CString& text, const CString& caption, UINT type) {
        QMessageBox box(MessageBoxIcon(type),
                        caption.IsEmpty() ? ProgramTitle() : QString::fromUtf8(caption.GetString()),
                        QString::fromUtf8(text.GetString()), MessageBoxButtons(type), ParentWindow());
        box.setDefaultButton(MessageBoxDefaultButton(type));
        // Closing the box with Escape or its close button answers as Cancel (or the only button).
        const QList<QMessageBox::StandardButton> list = ButtonList(type);
        // Yes/No and Abort/Retry/Ignore boxes match neither branch; Qt then picks the escape
        // button by its role, which is No or Abort.
        if (list.contains(QMessageBox::Cancel))
            box.setEscapeButton(QMessageBox::Cancel);
        else if (list.size() == 1)
            box.setEscapeButton(list.front());
        box.exec();
        auto* clicked = box.clickedButton();
        // No clicked button, or one that Qt does not know as a standard button, counts as Cancel,
        // so the caller gets an ID code either way.
        const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : QMessageBox::Cancel;
        return MessageBoxAnswer(answer == QMessageBox::NoButton ? QMessageBox::Cancel : answer);
    });
    SetSaveAsPrompt([](CDocument& document, CString& path) {
        CString filter, ext;
        QString filters;
        if (CDocTemplate* t = document.GetDocTemplate()) {
            if (t->GetDocString(filter, CDocTemplate::filterName))
                filters = QString::fromUtf8(filter.GetString());
            t->GetDocString(ext, CDocTemplate::filterExt);
        }
        QString chosen =
            QFileDialog::getSaveFileName(ParentWindow(), QString(), QString::fromUtf8(path.GetString()), filters);
        if (chosen.isEmpty())
            return false;
        // A name typed without an extension gets the document type's.
        const QString extension = QString::fromUtf8(ext.GetString());
        // The extension is added as it stands, so the template's has to bring its own dot:
        // "report" and ".qk" make "report.qk". A name like "report.v2" already has a suffix and is
        // left alone.
        if (!extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += extension;
        path = CString(chosen.toUtf8().constData());
        return true;
    });
    SetSaveFilePrompt([](const SaveFileRequest& request, CString& path) {
        QString chosen = QFileDialog::getSaveFileName(ParentWindow(), QString::fromUtf8(request.title.GetString()),
                                                      QString::fromUtf8(path.GetString()),
                                                      PickerFilter(request.filter));
        if (chosen.isEmpty())
            return false;
        const QString extension = QString::fromUtf8(request.defaultExtension.GetString());
        // Unlike in the Save As prompt, the dot is added here, so the request gives its extension
        // without one: "list" and "csv" make "list.csv".
        if (!extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + extension;
        path = CString(chosen.toUtf8().constData());
        return true;
    });
    SetOpenFilePrompt([](const OpenFileRequest& request, CString& path) {
        const QString chosen =
            QFileDialog::getOpenFileName(ParentWindow(), QString::fromUtf8(request.title.GetString()),
                                         QString::fromUtf8(path.GetString()), PickerFilter(request.filter));
        if (chosen.isEmpty())
            return false;
        path = CString(chosen.toUtf8().constData());
        return true;
    });
}

} // namespace qm
