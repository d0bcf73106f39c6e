// Command ids of the menus, accelerators, tool bars and system menus. The numbers are the
// resource numbers; each command's status-bar prompt is the string of the same number.
#pragma once

namespace qm::cmd {

// File.
constexpr unsigned kFileNew = 57600;
constexpr unsigned kFileOpen = 57601;
constexpr unsigned kFileClose = 57602;
constexpr unsigned kFileSave = 57603;
constexpr unsigned kFileSaveAs = 57604;
constexpr unsigned kFilePrintSetup = 57606;
constexpr unsigned kFilePrint = 57607;
constexpr unsigned kFilePrintPreview = 57609;
constexpr unsigned kFileMruFirst = 57616; // the recent-file entries, up to 16
constexpr unsigned kFileMruLast = 57631;
constexpr unsigned kAppExit = 57665;
constexpr unsigned kExport = 32768;
constexpr unsigned kExportToQuickBooks = 32820;

// Edit.
constexpr unsigned kEditClear = 57632; // Delete
constexpr unsigned kEditCopy = 57634;
constexpr unsigned kEditCut = 57635;
constexpr unsigned kEditPaste = 57637;
constexpr unsigned kEditSelectAll = 57642;
constexpr unsigned kEditUndo = 57643;
constexpr unsigned kSelectNone = 32782;
constexpr unsigned kEditJob = 32818;
constexpr unsigned kUpdateQBColumns = 32822;

// Time.
constexpr unsigned kEditTimeTableRow = 32770;
constexpr unsigned kAddTimeTableRow = 32786;
constexpr unsigned kEditTimeTableCell = 32785;
constexpr unsigned kDeleteTimeTableRow = 124;
constexpr unsigned kUndeleteTimeTableRow = 32811;
constexpr unsigned kDocumentPreferences = 32783;
constexpr unsigned kGeneralPreferences = 32784;
constexpr unsigned kQuickBooksPreferences = 32821;
constexpr unsigned kMarkUnmark = 32800;
constexpr unsigned kMarkAll = 32801;
constexpr unsigned kUnmarkAll = 32802;
constexpr unsigned kSelectMarked = 32803;
constexpr unsigned kMarkSpecial = 32804;
constexpr unsigned kSort = 32805;
constexpr unsigned kBudget = 32817;
constexpr unsigned kTimeStart = 32794;
constexpr unsigned kTimeStop = 32795;
constexpr unsigned kTimePause = 32796;
constexpr unsigned kTimeResume = 32797;
constexpr unsigned kTimeRestart = 32798;
constexpr unsigned kTotalActive = 32816;
constexpr unsigned kTotalMarked = 32814;
constexpr unsigned kTotalAll = 32815;

// View.
constexpr unsigned kViewToolbar = 59392;
constexpr unsigned kViewStatusBar = 59393;

// Window.
constexpr unsigned kWindowArrange = 57649;
constexpr unsigned kWindowCascade = 57650;
constexpr unsigned kWindowTileHorz = 57651;
constexpr unsigned kWindowTileVert = 57652;
constexpr unsigned kCompactWindows = 32776;
constexpr unsigned kRestoreWindows = 32777;

// Help.
constexpr unsigned kHelpContentsNoDocument = 32778;
constexpr unsigned kHelpContents = 57666;
constexpr unsigned kProductPage = 32827;
constexpr unsigned kSupportPage = 32826;
constexpr unsigned kAppAbout = 57664;

// Sent only by keys, tool bars and system menus.
constexpr unsigned kStartStopRestart = 32773;
constexpr unsigned kPauseResume = 115;
constexpr unsigned kCompactRestoreChild = 118;
constexpr unsigned kPrintButton = 159;
constexpr unsigned kCompactRestoreMain = 32775;
constexpr unsigned kSysStart = 32772;
constexpr unsigned kSysPause = 32774;

// Status-bar indicators.
constexpr unsigned kIndicatorCaps = 59137;
constexpr unsigned kIndicatorNum = 59138;
constexpr unsigned kIndicatorScroll = 59139;

} // namespace qm::cmd

namespace qm::res {
// Menu bars and the accelerator table.
constexpr unsigned kMainFrame = 2; // menu bar while no document is open; main tool bar; icon
constexpr unsigned kDocument = 3;  // menu bar while a document is active; document type texts
constexpr unsigned kChildToolBar = 152;
} // namespace qm::res
