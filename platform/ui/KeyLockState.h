// The keyboard's Caps Lock, Num Lock and Scroll Lock states, for the status bar's CAP, NUM and
// SCRL panes. They are read from the X server's keyboard extension where the program runs on X11;
// elsewhere (Wayland, the offscreen platform of tests) they cannot be read and the panes stay blank.
#pragma once

#include <functional>
#include <optional>

namespace qm {

struct KeyLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The states now; nothing when the desktop does not tell them.
std::optional<KeyLockState> ReadKeyLockState();

// Tests answer for the keyboard; nullptr restores the real one. Answers the previous reader.
using KeyLockReader = std::function<std::optional<KeyLockState>()>;
KeyLockReader SetKeyLockReaderForTesting(KeyLockReader reader);

} // namespace qm
