// Quillmark's entry: a second start hands its document to the running program; otherwise the
// application starts, runs and ends.
#include <unistd.h>

#include <QApplication>
#include <QIcon>

#include "app/AppIcon.h"
#include "accounting/QBOperationsInstall.h"
#include "app/CQuillmarkApp.h"
#include "app/HeapTuning.h"
#include "dialogs/EditTimeRunner.h"
#include "dialogs/MarkSortRunners.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/SingleInstance.h"

int main(int argc, char** argv)
{
    qm::app::TuneHeapForLargeDocuments();
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Kelworth Software"));
    QApplication::setWindowIcon(qm::app::ApplicationIcon());
    qm::InstallQtPrompts();
    qm::dialogs::InstallEditTimeDialog();
    qm::dialogs::InstallMarkSortDialogs();
    qm::dialogs::InstallSettingsDialogs();
    qm::accounting::InstallQBOperations();

    // The application takes the start folder before anything changes the working folder.
    CQuillmarkApp app;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen || info.m_nShellCommand == CCommandLineInfo::FileDDE) {
        qm::SingleInstance running(QString::fromUtf8(app.m_strAppName.GetString()));
        if (!info.m_strFileName.IsEmpty() && running.HandOver(QString::fromUtf8(info.m_strFileName.GetString())))
            return 0;
    }
    return app.Run();
}
