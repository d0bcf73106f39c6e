/*
 * Holds the menu bars, the keyboard table and the tool bars as constant tables, each built on the
 * first call of its function and returned by reference from then on. The tables are tied together
 * only by command ids: a menu item, a key and a button with the same id issue the same command.
 * The key hint after the tab in a menu text is plain text and binds nothing, so changing a
 * shortcut means editing both the hint and the row in Accelerators().
 */
#include "resources/Menus.h"

#include "resources/ids/commands.h"

namespace qm::res {

using namespace qm::cmd;

// Help contents has an id of its own here, kHelpContentsNoDocument, where DocumentMenu() uses
// kHelpContents. Separators carry a null text, so code walking the items has to test the id before
// it reads the text.
const MenuBar& NoDocumentMenu()
{
    static const MenuBar menu = {
        {"&File",
         {{kFileNew, "&New\tCtrl+N"},
          {kFileOpen, "&Open...\tCtrl+O"},
          {0, nullptr},
          {kFilePrintSetup, "P&rint Setup..."},
          {0, nullptr},
          {kFileMruFirst, "Recent File"},
          {0, nullptr},
          {kAppExit, "E&xit"}}},
        {"&Time", {{kGeneralPreferences, "&General Preferences...\tF8"}}},
        {"&View", {{kViewToolbar, "&Toolbar"}, {kViewStatusBar, "&Status Bar"}}},
        {"&Help", {{kHelpContentsNoDocument, "Contents"}, {kAppAbout, "&About Quillmark..."}}},
    };
    return menu;
}

// Popup positions differ between the two bars: Time is at index 1 without a document and at index
// 2 here, after Edit. Start, Stop and Restart are separate commands that all show F4, and Pause
// and Resume both show F5; the keys themselves send the combined kStartStopRestart and
// kPauseResume. Del is also shown twice, for Delete and for Delete Time Table Row, while the key
// is bound to kEditClear alone.
const MenuBar& DocumentMenu()
{
    static const MenuBar menu = {
        {"&File",
         {{kFileNew, "&New\tCtrl+N"},
          {kFileOpen, "&Open...\tCtrl+O"},
          {kFileClose, "&Close"},
          {kFileSave, "&Save\tCtrl+S"},
          {kFileSaveAs, "Save &As..."},
          {0, nullptr},
          {kExport, "&Export...\tCtrl+E"},
          {kExportToQuickBooks, "Export to QuickBooks\tCtrl+Q"},
          {0, nullptr},
          {kFilePrint, "&Print...\tCtrl+P"},
          {kFilePrintPreview, "Print Pre&view"},
          {kFilePrintSetup, "P&rint Setup..."},
          {0, nullptr},
          {kFileMruFirst, "Recent File"},
          {0, nullptr},
          {kAppExit, "E&xit"}}},
        {"&Edit",
         {{kEditUndo, "&Undo\tCtrl+Z"},
          {0, nullptr},
          {kEditCut, "Cu&t\tCtrl+X"},
          {kEditCopy, "&Copy\tCtrl+C"},
          {kEditPaste, "&Paste\tCtrl+V"},
          {kEditClear, "&Delete\tDel"},
          {0, nullptr},
          {kEditSelectAll, "Select &All\tCtrl+A"},
          {kSelectNone, "Select &None\tCtrl+F"},
          {0, nullptr},
          {kEditJob, "&Job...\tCtrl+J"},
          {kUpdateQBColumns, "&Update QB Columns...\tCtrl+L"}}},
        {"&Time",
         {{kEditTimeTableRow, "&Edit Time Table Row...\tF6"},
          {kAddTimeTableRow, "&Add Time Table Row\tIns"},
          {kEditTimeTableCell, "Edit Time Table &Cell\tF2"},
          {kDeleteTimeTableRow, "Delete Time Table Row\tDel"},
          {kUndeleteTimeTableRow, "Undelete Time Table Row"},
          {0, nullptr},
          {kDocumentPreferences, "&Document Preferences...\tF7"},
          {kGeneralPreferences, "&General Preferences...\tF8"},
          {kQuickBooksPreferences, "QuickBooks Preferences...\tCtrl+K"},
          {0, nullptr},
          {kMarkUnmark, "&Mark / Unmark\tCtrl+M"},
          {kMarkAll, "Mar&k All"},
          {kUnmarkAll, "U&nmark All"},
          {kSelectMarked, "Se&lect Marked"},
          {kMarkSpecial, "Mark Spec&ial...\tF9"},
          {0, nullptr},
          {kSort, "S&ort...\tCtrl+B"},
          {kBudget, "&Budget...\tCtrl+D"},
          {0, nullptr},
          {kTimeStart, "&Start\tF4"},
          {kTimeStop, "S&top\tF4"},
          {kTimePause, "&Pause\tF5"},
          {kTimeResume, "Res&ume\tF5"},
          {kTimeRestart, "&Restart\tF4"},
          {0, nullptr},
          {kTotalActive, "Total Active Time Record\tCtrl+1"},
          {kTotalMarked, "Total Marked Time Records\tCtrl+2"},
          {kTotalAll, "Total All Time Records\tCtrl+3"}}},
        {"&View", {{kViewToolbar, "&Toolbar"}, {kViewStatusBar, "&Status Bar"}}},
        {"&Window",
         {{kWindowCascade, "&Cascade"},
          {kWindowTileHorz, "&Tile - Horizontal"},
          {kWindowTileVert, "Tile - &Vertical"},
          {kWindowArrange, "&Arrange Icons"},
          {0, nullptr},
          {kCompactWindows, "C&ompact Windows"},
          {kRestoreWindows, "&Restore Windows"}}},
        {"&Help",
         {{kHelpContents, "Online Help &Contents"},
          {kProductPage, "Quillmark for Windows Web Page..."},
          {kSupportPage, "Quillmark for Windows Support..."},
          {0, nullptr},
          {kAppAbout, "&About Quillmark..."}}},
    };
    return menu;
}

// Letters must be given in upper case, because only then does the character equal its virtual-key
// number. A lower-case 'q' would be 0x71, which is kVkF2, and 'a' would be 0x61, which is
// kVkNumpad1. Each pair of modifiers and key occurs once, so the order of the rows does not decide
// which command a key gets.
const std::vector<Accelerator>& Accelerators()
{
    // Some commands have more than one row. The digits on the numeric pad have other key numbers
    // than those of the top row ('1' is 0x31, kVkNumpad1 is 0x61), so Ctrl+1 to Ctrl+3 are listed
    // for both. Ctrl+Ins, Shift+Ins and Alt+Backspace repeat copy, paste and undo. F3 has no hint
    // in either menu bar; its command is also the first button of ChildToolBar().
    static const std::vector<Accelerator> table = {
        {kControl, '1', kTotalActive},
        {kControl, '2', kTotalMarked},
        {kControl, '3', kTotalAll},
        {kControl, 'A', kEditSelectAll},
        {kControl, 'B', kSort},
        {kControl, 'C', kEditCopy},
        {kControl, 'D', kBudget},
        {kControl, 'E', kExport},
        {kControl, 'F', kSelectNone},
        {kControl, 'J', kEditJob},
        {kControl, 'K', kQuickBooksPreferences},
        {kControl, 'L', kUpdateQBColumns},
        {kControl, 'M', kMarkUnmark},
        {kControl, 'N', kFileNew},
        {kControl, 'O', kFileOpen},
        {kControl, 'P', kFilePrint},
        {kControl, 'Q', kExportToQuickBooks},
        {kControl, 'S', kFileSave},
        {kControl, 'V', kEditPaste},
        {0, kVkDelete, kEditClear},
        {0, kVkF2, kEditTimeTableCell},
        {0, kVkF3, kCompactRestoreChild},
        {0, kVkF4, kStartStopRestart},
        {0, kVkF5, kPauseResume},
        {0, kVkF6, kEditTimeTableRow},
        {0, kVkF7, kDocumentPreferences},
        {0, kVkF8, kGeneralPreferences},
        {0, kVkF9, kMarkSpecial},
        {0, kVkInsert, kAddTimeTableRow},
        {kControl, kVkInsert, kEditCopy},
        {kShift, kVkInsert, kEditPaste},
        {kControl, kVkNumpad1, kTotalActive},
        {kControl, kVkNumpad2, kTotalMarked},
        {kControl, kVkNumpad3, kTotalAll},
        {kControl, 'X', kEditCut},
        {kControl, 'Z', kEditUndo},
        {kAlt, kVkBack, kEditUndo},
    };
    return table;
}

// Separators take up positions too: kFilePrint is the eighth command but the ninth button group
// entry is not its index; counted from 0 it stands at index 8, after two separators.
const std::vector<unsigned>& MainToolBar()
{
    static const std::vector<unsigned> bar = {
        kFileNew,   kFileOpen, kFileSave,           0, kEditCut,     kEditCopy, kEditPaste, 0,
        kFilePrint, 0,         kCompactRestoreMain, 0, kHelpContents};
    return bar;
}

// Printing has the id kPrintButton here, not the kFilePrint of the menu and the main bar. The
// timer buttons send the same combined commands as F4 and F5.
const std::vector<unsigned>& ChildToolBar()
{
    static const std::vector<unsigned> bar = {
        kCompactRestoreChild, kStartStopRestart, kPauseResume,        kEditTimeTableRow,    0,
        kPrintButton,         kExport,           kGeneralPreferences, kDocumentPreferences, kMarkSpecial,
        kDeleteTimeTableRow,  kEditTimeTableCell};
    return bar;
}

} // namespace qm::res
