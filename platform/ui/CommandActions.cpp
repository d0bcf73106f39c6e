/*
 * Turns resource tables of menus, tool bars and accelerators into Qt actions. MakeCommandAction
 * makes each of them: it stores the command id on the action and passes it to the sink when
 * triggered, so a menu item, a button and a key given the same sink lead to the same handling.
 * ApplyCommandState later copies a command's state onto such an action.
 */
#include "platform/ui/CommandActions.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "platform/base/StringResource.h"
#include "platform/ui/CommandIcons.h"
#include "resources/ids/commands.h"

namespace qm {
namespace {

const char* const kCommandProperty = "qmCommand";

// One string resource holds both texts, split at the line break: "Opens a file\nOpen" gives the
// prompt as part 0 and the tool tip as part 1. A missing part gives an empty string.
QString PromptPart(unsigned id, int part)
{
    const QString text = QString::fromUtf8(LoadStringResource(id).GetString());
    const QStringList parts = text.split(QLatin1Char('\n'));
    return part < parts.size() ? parts[part] : QString();
}

} // namespace

unsigned ActionCommand(const QAction* action) { return action ? action->property(kCommandProperty).toUInt() : 0; }

QString CommandPrompt(unsigned id) { return PromptPart(id, 0); }

QString CommandToolTip(unsigned id) { return PromptPart(id, 1); }

QAction* MakeCommandAction(unsigned id, const QString& text, QObject* parent, CommandSink sink)
{
    auto* action = new QAction(text, parent);
    action->setProperty(kCommandProperty, id);
    action->setStatusTip(CommandPrompt(id));
    const QString tip = CommandToolTip(id);
    // Without a tip of its own, the action keeps the one Qt derives from its text.
    if (!tip.isEmpty())
        action->setToolTip(tip);
    // The sink is copied into the connection, so the caller's may go, but whatever it refers to
    // must outlive the action.
    QObject::connect(action, &QAction::triggered, action, [id, sink] { sink(id); });
    return action;
}

std::vector<QMenu*> BuildMenus(const res::MenuBar& bar, QWidget* parent, const CommandSink& sink)
{
    std::vector<QMenu*> menus;
    for (const res::MenuPopup& popup : bar) {
        // The parent owns the menus; the returned pointers are borrowed.
        auto* menu = new QMenu(QString::fromUtf8(popup.text), parent);
        for (const res::MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeCommandAction(item.id, QString::fromUtf8(item.text), menu, sink);
            action->setIcon(CommandIcon(item.id));
            action->setIconVisibleInMenu(!action->icon().isNull());
            menu->addAction(action);
        }
        menus.push_back(menu);
    }
    return menus;
}

void FillToolBar(QToolBar* bar, const std::vector<unsigned>& ids, const CommandSink& sink)
{
    for (unsigned id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const QString tip = CommandToolTip(id);
        QAction* action = MakeCommandAction(id, tip.isEmpty() ? CommandPrompt(id) : tip, bar, sink);
        action->setIcon(CommandIcon(id));
        bar->addAction(action);
    }
}

QKeySequence AcceleratorKey(const res::Accelerator& a)
{
    int key = 0;
    Qt::KeyboardModifiers mods;
    if (a.modifiers & res::kControl)
        mods |= Qt::ControlModifier;
    if (a.modifiers & res::kShift)
        mods |= Qt::ShiftModifier;
    if (a.modifiers & res::kAlt)
        mods |= Qt::AltModifier;
    switch (a.key) {
    case res::kVkBack: key = Qt::Key_Backspace; break;
    case res::kVkInsert: key = Qt::Key_Insert; break;
    case res::kVkDelete: key = Qt::Key_Delete; break;
    // Qt reports keypad digits as ordinary digits with KeypadModifier, so without it these
    // shortcuts would belong to the main row.
    case res::kVkNumpad1:
        key = Qt::Key_1;
        mods |= Qt::KeypadModifier;
        break;
    case res::kVkNumpad2:
        key = Qt::Key_2;
        mods |= Qt::KeypadModifier;
        break;
    case res::kVkNumpad3:
        key = Qt::Key_3;
        mods |= Qt::KeypadModifier;
        break;
    default:
        // Both key ranges run without gaps, so the offset carries over: a key 3 above kVkF2
        // becomes Key_F2 + 3, which is Key_F5.
        if (a.key >= res::kVkF2 && a.key <= res::kVkF9)
            key = Qt::Key_F2 + static_cast<int>(a.key - res::kVkF2);
        else
            key = static_cast<int>(a.key); // letters and digits are their own key codes
    }
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

void AddAccelerators(QWidget* window, const std::vector<res::Accelerator>& table, const CommandSink& sink)
{
    for (const res::Accelerator& accelerator : table) {
        QAction* action = MakeCommandAction(accelerator.id, QString(), window, sink);
        action->setShortcut(AcceleratorKey(accelerator));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setObjectName(QStringLiteral("accelerator"));
        // A shortcut works only once its action has been added to a widget; being the action's
        // parent is not enough.
        window->addAction(action);
    }
}

void ApplyCommandState(QAction* action, const CCmdUI& ui)
{
    // Fields that the update left unset keep the action's present state.
    if (ui.m_enabled)
        action->setEnabled(*ui.m_enabled);
    if (ui.m_check) {
        // Must come first: setChecked is ignored on an action that is not checkable. Any nonzero
        // check value shows as checked.
        action->setCheckable(true);
        action->setChecked(*ui.m_check != 0);
    }
    if (ui.m_text)
        action->setText(QString::fromUtf8(ui.m_text->GetString()));
}

} // namespace qm
