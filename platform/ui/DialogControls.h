// The kinds of dialog control the program's code talks to, each a CWnd over its Qt widget:
// buttons (push, check, radio), edits, statics, drop-down and combo boxes, list boxes, date-time
// pickers and spin buttons. Item data is a pointer-sized number kept with each item.
#pragma once

#include <cstdint>

#include "platform/base/CTime.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/CWnd.h"

using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;

// Check states.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

// Answers of combo and list boxes.
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// Answer of CDateTimeCtrl::GetTime.
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);

class CButton : public CWnd {
public:
    using CWnd::CWnd;
    // Check boxes and radio buttons: BST_*.
    int GetCheck() const;
    void SetCheck(int check);
};

class CStatic : public CWnd {
public:
    using CWnd::CWnd;
};

// A single- or multi-line edit (QLineEdit, QPlainTextEdit) or the text of a spin box.
class CEdit : public CWnd {
public:
    using CWnd::CWnd;
    // Characters the user can type; 0 lifts the limit.
    void SetLimitText(UINT maxChars);
    void LimitText(UINT maxChars) { SetLimitText(maxChars); }
    UINT GetLimitText() const;
    // Selects characters start to end (-1: to the end) and shows the caret there.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};

// A drop-down list or combo box (QComboBox). A box whose widget has the property "sorted" set
// keeps its items in the system's sorted order (case-insensitive, in the locale's collation).
class CComboBox : public CWnd {
public:
    using CWnd::CWnd;
    int GetCount() const;
    int GetCurSel() const;
    // Answers the index, or CB_ERR when index is outside the list (-1 clears the selection).
    int SetCurSel(int index);
    // Answers the new item's index.
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    DWORD_PTR GetItemData(int index) const; // CB_ERR outside the list
    int SetItemData(int index, DWORD_PTR data);
    int GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    BOOL IsSorted() const;
};

// A list box (QListWidget); sorted like CComboBox. Multiple selection follows the widget's mode.
class CListBox : public CWnd {
public:
    using CWnd::CWnd;
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR prefix) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR prefix);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* indexes) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    BOOL IsSorted() const;
};

// A date-time picker (QDateTimeEdit). It holds a whole date and time even when it shows only the
// date or only the time, so a time of day set by the program survives a date-only picker.
class CDateTimeCtrl : public CWnd {
public:
    using CWnd::CWnd;
    BOOL SetTime(const CTime& time);
    DWORD GetTime(CTime& time) const;
};

// An up-down control: a qm::ui::UpDownControl beside its buddy edit (UpDownControl.h), or the
// arrows of a QSpinBox that carries the edit's id and names the spin button's id in its property
// "spinControlId" (a spin box corrects what the user types instead of leaving it to the checks).
class CSpinButtonCtrl : public CWnd {
public:
    using CWnd::CWnd;
    void SetRange(int lower, int upper);
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
};

namespace qm::ui {
// The item texts of a combo or list box, for tests and checks.
QStringList ControlItems(const QWidget* widget);
} // namespace qm::ui
