// The "DataTableDLL" grid control's protocol: message numbers (WM_USER + n), notification codes
// sent to the owner, column types, attribute bits and the special row and column values.
// The numbers are the protocol; the names are ours.
#pragma once

#include "platform/base/Win32Types.h"

inline constexpr const char* kDataTableClassName = "DataTableDLL";

constexpr UINT WM_USER = 0x0400;

// Set-up, options and saved view state.
constexpr UINT DTBM_GETSTYLE = WM_USER + 2;
constexpr UINT DTBM_SETSTYLE = WM_USER + 3;
constexpr UINT DTBM_SETOPTIONS = WM_USER + 152;
constexpr UINT DTBM_SETOPTION209 = WM_USER + 209;
constexpr UINT DTBM_SETOPTIONTEXT = WM_USER + 211;
constexpr UINT DTBM_SETFLAG272 = WM_USER + 272;
constexpr UINT DTBM_ADDMENUITEM = WM_USER + 182;
constexpr UINT DTBM_GETMENUCMD = WM_USER + 183;
constexpr UINT DTBM_SETFLAG256 = WM_USER + 256;
constexpr UINT DTBM_GETROWHEIGHTVALUE = WM_USER + 192;
constexpr UINT DTBM_SETROWHEIGHTVALUE = WM_USER + 193;
constexpr UINT DTBM_GETSTATEWORDA = WM_USER + 188;
constexpr UINT DTBM_GETSTATEWORDB = WM_USER + 189;
constexpr UINT DTBM_SETSTATEWORDA = WM_USER + 213;
constexpr UINT DTBM_SETSTATEWORDB = WM_USER + 214;
constexpr UINT DTBM_GETVIEWVALUE = WM_USER + 32;
constexpr UINT DTBM_SETVIEWVALUE = WM_USER + 33;
constexpr UINT DTBM_GETVIEWWORD = WM_USER + 34;
constexpr UINT DTBM_SETVIEWWORD = WM_USER + 35;
constexpr UINT DTBM_GETVISIBLEROWS = WM_USER + 81;

// Columns.
constexpr UINT DTBM_GETCOLCOUNT = WM_USER + 7;
constexpr UINT DTBM_SETCOLCOUNT = WM_USER + 8;
constexpr UINT DTBM_GETCOLATTR = WM_USER + 9;
constexpr UINT DTBM_SETCOLATTR = WM_USER + 10;
constexpr UINT DTBM_SETCOLTYPE = WM_USER + 12;
constexpr UINT DTBM_SETCOLMAXLEN = WM_USER + 14;
constexpr UINT DTBM_GETCOLWIDTH = WM_USER + 15;
constexpr UINT DTBM_SETCOLWIDTH = WM_USER + 16;
constexpr UINT DTBM_SETCOLFORMAT = WM_USER + 18;
constexpr UINT DTBM_GETCOLTITLE = WM_USER + 19;
constexpr UINT DTBM_SETCOLTITLE = WM_USER + 20;
constexpr UINT DTBM_GETCOLNAME = WM_USER + 21;
constexpr UINT DTBM_SETCOLNAME = WM_USER + 22;
constexpr UINT DTBM_FINDCOLUMN = WM_USER + 27;
constexpr UINT DTBM_SETCOLEDITSTYLE = WM_USER + 149;
constexpr UINT DTBM_SETCOLCHOICES = WM_USER + 154;

// Rows and cells.
constexpr UINT DTBM_DELETEALLROWS = WM_USER + 1;
constexpr UINT DTBM_GETROWCOUNT = WM_USER + 30;
constexpr UINT DTBM_SETCURCELL = WM_USER + 41;
constexpr UINT DTBM_GETCURROW = WM_USER + 39;
constexpr UINT DTBM_GETCELLVALUE = WM_USER + 53;
constexpr UINT DTBM_SETCELLVALUE = WM_USER + 54;
constexpr UINT DTBM_ADDROW = WM_USER + 44;
constexpr UINT DTBM_PRESETROWDATA = WM_USER + 43;
constexpr UINT DTBM_SETROWDATA = WM_USER + 42;
constexpr UINT DTBM_DELETEROW = WM_USER + 45;
constexpr UINT DTBM_SETROWFONT = WM_USER + 114;
constexpr UINT DTBM_RESETROWFONT = WM_USER + 118;
constexpr UINT DTBM_REDRAWROW = WM_USER + 142;
constexpr UINT DTBM_ENSUREVISIBLE = WM_USER + 147;

// Selection.
constexpr UINT DTBM_GETSELCOUNT = WM_USER + 62;
constexpr UINT DTBM_GETSELROWS = WM_USER + 63;
constexpr UINT DTBM_GETFIRSTSEL = WM_USER + 64;
constexpr UINT DTBM_GETNEXTSEL = WM_USER + 65;
constexpr UINT DTBM_GETROWSELECT = WM_USER + 58;
constexpr UINT DTBM_SELECTROW = WM_USER + 59;
constexpr UINT DTBM_SELECTALL = WM_USER + 61;

// Focus cell, in-place edit and notification cell.
constexpr UINT DTBM_GETFOCUSROW = WM_USER + 36;
constexpr UINT DTBM_GETFOCUSCOL = WM_USER + 37;
constexpr UINT DTBM_SETFOCUSCELL = WM_USER + 38;
constexpr UINT DTBM_EDITCELL = WM_USER + 95;
constexpr UINT DTBM_CANCELEDIT = WM_USER + 171;
constexpr UINT DTBM_GETEDITWND = WM_USER + 163;
constexpr UINT DTBM_SETEDITSEL = WM_USER + 75;
constexpr UINT DTBM_GETEDITCHAR = WM_USER + 130;
constexpr UINT DTBM_SETEDITCHAR = WM_USER + 131;
constexpr UINT DTBM_GETCELLHEIGHT = WM_USER + 140;
constexpr UINT DTBM_SETCELLHEIGHT = WM_USER + 141;
constexpr UINT DTBM_GETCLICKROW = WM_USER + 83;
constexpr UINT DTBM_GETCLICKCOL = WM_USER + 84;

// Sorting: levels 1 to 3, keys are column numbers.
constexpr UINT DTBM_SETSORTKEY = WM_USER + 159;
constexpr UINT DTBM_GETSORTKEY = WM_USER + 160;
constexpr UINT DTBM_SETSORTASC = WM_USER + 174;
constexpr UINT DTBM_GETSORTASC = WM_USER + 124;
constexpr UINT DTBM_SETSORTNOCASE = WM_USER + 176;
constexpr UINT DTBM_GETSORTNOCASE = WM_USER + 175;
constexpr UINT DTBM_SETSORTCHEVRON = WM_USER + 274;
constexpr UINT DTBM_SETHEADERSORT = WM_USER + 275;

// DTBM_EDITCELL's wParam.
constexpr WPARAM DT_EDIT_QUERY = 0;
constexpr WPARAM DT_EDIT_OPEN = 1;
constexpr WPARAM DT_EDIT_CLOSE = 2;

// Notification codes (the high word of the owner's WM_COMMAND wParam).
constexpr UINT DTBN_CLOSEEDIT = 5;
constexpr UINT DTBN_OPENCELL = 11;
constexpr UINT DTBN_CELLEDITED = 12;
constexpr UINT DTBN_EDITOPENED = 16;
constexpr UINT DTBN_EDITCLOSED = 17;
constexpr UINT DTBN_CLICK = 18;
constexpr UINT DTBN_EDITCHAR = 25;
constexpr UINT DTBN_CELLCLICK = 26;
constexpr UINT DTBN_MENUCOMMAND = 40;
constexpr UINT DTBN_BEGINEDIT = 42;
constexpr UINT DTBN_ENDEDIT = 43;
constexpr UINT DTBN_SELCHANGE = 48;
constexpr UINT DTBN_SELCHANGE2 = 51;

// Column types (DTBM_SETCOLTYPE).
constexpr int DT_TYPE_KEY = 0x83;   // 32-bit value the owner writes and reads back unchanged; not shown
constexpr int DT_TYPE_TEXT = 0x87;  // NUL-terminated text of at most the column's maximum length
constexpr int DT_TYPE_DATE = 0x88;  // 16-bit MS-DOS date
constexpr int DT_TYPE_TIME = 0x89;  // 16-bit MS-DOS time
constexpr int DT_TYPE_CHECK = 0x94; // 32-bit, 0 clear, 1 checked

// Column attribute bits (a 16-bit word).
constexpr WORD DT_ATTR_EDITABLE = 0x0004;
constexpr WORD DT_ATTR_HIDDEN = 0x0020;
constexpr WORD DT_ATTR_DATA_CENTER = 0x0040;
constexpr WORD DT_ATTR_DATA_RIGHT = 0x0080;
constexpr WORD DT_ATTR_HEADER_CENTER = 0x0100;
constexpr WORD DT_ATTR_HEADER_RIGHT = 0x0200;
constexpr WORD DT_ATTR_KEEP_SORTED = 0x4000;

// Values the program's tables send at set-up. The grid keeps them and gives them back; what
// they change inside the grid is not known.
// Style bits OR'd into DTBM_GETSTYLE's answer: the high half is WS_CHILD | WS_VISIBLE | WS_BORDER
// | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, the low half (0x22F8) the table's own.
constexpr DWORD DT_SETUP_STYLE = 0x50B122F8;
// Option words of DTBM_SETOPTIONS: the Time Table's, and the Edit Job Lists table's.
constexpr DWORD DT_TIME_TABLE_OPTIONS = 0x01300033;
constexpr DWORD DT_JOB_LISTS_OPTIONS = 0x00000033;
// wParam of DTBM_SETOPTION209, sent by the Edit Job Lists table only.
constexpr WPARAM DT_JOB_LISTS_OPTION209 = 4;

// Edit-control style bits of DTBM_SETCOLEDITSTYLE.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;

// Special row and column values.
constexpr LONG DT_NO_WINDOW = -2; // any answer: the table has no window; also "no current row" for DTBM_SETCURCELL
constexpr LONG DT_NONE = -3;      // no focus row, no (further) selected row, a sort level not in use
constexpr WORD DT_NO_SORT_KEY = 0xFFFD;
constexpr LONG DT_HEADER_ROW = -4;         // DTBM_GETCLICKROW, DTBM_REDRAWROW
constexpr LONG DT_NO_COLUMN = -4;          // DTBM_FINDCOLUMN
constexpr WORD DT_ROW_HEADER_COL = 0xFFFB; // -5 in 16 bits: the column of row headers
constexpr WORD DT_NO_CELL_COL = 0xFFFA;    // -6 in 16 bits: the click was on no cell

// Buffer sizes the owners pass for names and titles.
constexpr int DT_NAME_BUFFER = 256;
