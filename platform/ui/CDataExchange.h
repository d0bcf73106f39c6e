// Value exchange between a dialog's members and its controls (DoDataExchange): each DDX_ call
// moves one value, into the controls or, when saving, out of them with its check; each DDV_ call
// checks a value just taken. The first failure shows the framework's prompt, puts the focus on the
// control (an edit's whole text selected) and ends the exchange: UpdateData answers FALSE.
#pragma once

#include "platform/base/COleCurrency.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Win32Types.h"

class CDialog;
class CWnd;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The control about to be exchanged; remembered for the focus of a failure. nullptr (after a
    // failure) when the dialog has no such control.
    QWidget* PrepareCtrl(UINT id);
    QWidget* PrepareEditCtrl(UINT id);
    // Ends the exchange as failed (the prompt is already shown); never returns.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

namespace qm::ui {
// Thrown by CDataExchange::Fail and caught by UpdateData; nothing else catches it.
struct DataExchangeFailed {};

// The texts of the exchange, as the helpers read and write them: integers in decimal, amounts as
// plain decimal numbers with the locale's decimal separator.
bool ParseIntText(const CString& text, int& value);
bool ParseUIntText(const CString& text, UINT& value);
bool ParseCurrencyText(const CString& text, COleCurrency& value);
CString FormatCurrencyText(const COleCurrency& value);
} // namespace qm::ui

// Binds a member control object to the dialog's control of that id.
void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control);

// Edits (and any control with a text).
void DDX_Text(CDataExchange* pDX, UINT id, CString& value);
void DDX_Text(CDataExchange* pDX, UINT id, int& value);
void DDX_Text(CDataExchange* pDX, UINT id, UINT& value);
void DDX_Text(CDataExchange* pDX, UINT id, COleCurrency& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);
// Limits the edit's text when filling; nothing to check when saving (the edit keeps the limit).
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

// Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, UINT id, int& value);
// A group of radio buttons from the first one's id: the index of the checked one, -1 for none.
// The group is the radio buttons of the first one's button group, or else its sibling radio
// buttons from it on, in the form's order.
void DDX_Radio(CDataExchange* pDX, UINT firstId, int& value);

// Combo and list boxes: the selected index (-1 none), or the selected text.
void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index);
void DDX_CBString(CDataExchange* pDX, UINT id, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, UINT id, CString& value);
void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index);
void DDX_LBString(CDataExchange* pDX, UINT id, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, UINT id, CString& value);

// Date-time pickers, with the whole date and time.
void DDX_DateTimeCtrl(CDataExchange* pDX, UINT id, CTime& value);
