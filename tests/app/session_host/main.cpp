// The program as it runs for a user, with one change once it has started: every open document
// (or, with none, a new one) gets a new time record, as if the user had just timed one; then it
// prints "ready" and runs until it is ended. Tests end it with a signal.
#include <cstdio>

#include <QApplication>
#include <QTimer>

#include "app/CQuillmarkApp.h"
#include "platform/ui/QtPrompts.h"
#include "records/CLedgerlyDoc.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Kelworth Software"));
    qm::InstallQtPrompts();

    CQuillmarkApp app;
    app.EnableShellRegistration(false);
    QTimer::singleShot(0, &qt, [&app] {
        if (app.OpenDocuments().empty())
            app.OnFileNew();
        for (CDocument* document : app.OpenDocuments()) {
            if (auto* ledger = dynamic_cast<CLedgerlyDoc*>(document)) {
                POSITION pos = nullptr;
                ledger->AddNewRecord(pos);
                ledger->SetModifiedFlag(TRUE);
            }
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.Run();
}
