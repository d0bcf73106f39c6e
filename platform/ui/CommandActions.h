// Qt widgets for the command resources: menus, tool bars and accelerators whose actions carry
// only command ids, and the application of update-handler results (CCmdUI) to those actions.
#pragma once

#include <functional>
#include <vector>

#include <QAction>
#include <QKeySequence>

#include "platform/base/CCmdUI.h"
#include "resources/Menus.h"

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace qm {

// The command id an action carries; 0 for none.
unsigned ActionCommand(const QAction* action);

// Runs command id (through the route of whoever built the action).
using CommandSink = std::function<void(unsigned id)>;

// An action for command id; its status tip and tool tip come from the string of the same number.
QAction* MakeCommandAction(unsigned id, const QString& text, QObject* parent, CommandSink sink);

// The popups of a menu bar resource, as menus owned by parent.
std::vector<QMenu*> BuildMenus(const res::MenuBar& bar, QWidget* parent, const CommandSink& sink);

// Tool-bar buttons for ids (0: separator), with their icons and tool tips.
void FillToolBar(QToolBar* bar, const std::vector<unsigned>& ids, const CommandSink& sink);

// Actions for the accelerator table, added to window (active while it or a child has focus).
void AddAccelerators(QWidget* window, const std::vector<res::Accelerator>& table, const CommandSink& sink);
QKeySequence AcceleratorKey(const res::Accelerator& accelerator);

// The prompt (status-bar text) and tool tip of command id.
QString CommandPrompt(unsigned id);
QString CommandToolTip(unsigned id);

// Sets the action's state from what the update handlers decided.
void ApplyCommandState(QAction* action, const CCmdUI& ui);

} // namespace qm
