#include "platform/ui/DialogIcons.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace qm {

namespace {

// A secondary window: a dialog, or a window that has an owner (a preview, a sheet).
bool IsOwnedWindow(const QWidget& w)
{
    if (!w.isWindow())
        return false;
    const Qt::WindowType type = w.windowType();
    return type == Qt::Dialog || type == Qt::Sheet || (type == Qt::Window && w.parentWidget());
}

class DialogIconFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // A window that was given an icon of its own keeps it.
            if (IsOwnedWindow(*w) && !w->testAttribute(Qt::WA_SetWindowIcon))
                w->setWindowIcon(QApplication::windowIcon());
        }
        return false;
    }
};

} // namespace

void InstallDialogIcons()
{
    // The filter lives as long as the application object; a new application object gets its own.
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (installed && installed->parent() == app))
        return;
    installed = new DialogIconFilter(app);
    app->installEventFilter(installed);
}

} // namespace qm
