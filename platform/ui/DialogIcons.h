// Dialogs show the program's icon. The toolkit hands a window without an icon of its own the
// icon of the window that owns it, so without this a dialog would show whatever picture its owner
// shows at the time (the main window's timer state, say).
#pragma once

namespace qm {

// Once per application; later calls do nothing.
void InstallDialogIcons();

} // namespace qm
