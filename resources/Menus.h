// Menu bars, the accelerator table and the tool bars, as resources: each item carries only its
// command id and text; what a command does is found through command routing.
#pragma once

#include <cstddef>
#include <vector>

namespace qm::res {

struct MenuItem {
    unsigned id;      // 0: separator
    const char* text; // with the key hint after a tab
};

struct MenuPopup {
    const char* text;
    std::vector<MenuItem> items;
};

using MenuBar = std::vector<MenuPopup>;

// Menu bar 2 (no document open) and menu bar 3 (a document window active).
const MenuBar& NoDocumentMenu();
const MenuBar& DocumentMenu();

// Keys of the accelerator table, by the Windows virtual-key numbers.
enum VirtualKey : unsigned {
    kVkBack = 0x08,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkNumpad1 = 0x61,
    kVkNumpad2 = 0x62,
    kVkNumpad3 = 0x63,
    kVkF2 = 0x71,
    kVkF3 = 0x72,
    kVkF4 = 0x73,
    kVkF5 = 0x74,
    kVkF6 = 0x75,
    kVkF7 = 0x76,
    kVkF8 = 0x77,
    kVkF9 = 0x78,
};
// Modifier flags.
constexpr unsigned kShift = 0x04;
constexpr unsigned kControl = 0x08;
constexpr unsigned kAlt = 0x10;

struct Accelerator {
    unsigned modifiers;
    unsigned key; // a virtual key, or the character for letters and digits ('A', '1')
    unsigned id;
};

// Accelerator table 2, in stored order; it serves both menu bars.
const std::vector<Accelerator>& Accelerators();

// Tool-bar entries: command ids, 0 for a separator.
const std::vector<unsigned>& MainToolBar();
const std::vector<unsigned>& ChildToolBar();

} // namespace qm::res
