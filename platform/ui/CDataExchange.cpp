/*
 * Moves values between variables and dialog controls, in the direction m_bSaveAndValidate gives.
 * Each DDX_ call fetches its control through PrepareCtrl or PrepareEditCtrl, which record the id
 * that Fail later focuses and DDV_MaxChars limits, so a DDV_ call must come right after the DDX_
 * call of its control. A text that does not parse or a number out of range shows a prompt and
 * throws DataExchangeFailed. The exception leaves DoDataExchange at once: later exchanges do not
 * run, and variables already assigned keep their new values.
 */
#include "platform/ui/CDataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "platform/base/LocaleFormatValues.h"
#include "platform/base/NumberText.h"
#include "platform/base/TypedText.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogControls.h"
#include "resources/ids/framework.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf8(text.GetString()); }
CString ToCString(const QString& text) { return CString(text.toUtf8().constData()); }

// The prompt must come first, because Fail throws and nothing after it would run. Callers rely on
// that too: they have no return after a failed parse.
void FailWith(CDataExchange* pDX, UINT promptId)
{
    AfxMessageBox(promptId, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString Decimal(long long value) { return CString(std::to_string(value).c_str()); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without surrounding blanks, its digits of any script ASCII ones and its direction
// marks gone, as the parsers read typed numbers.
std::string Trimmed(const CString& text)
{
    std::string s = qm::PlainTypedText(text.str());
    size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

} // namespace

namespace qm::ui {

// Leaves value untouched unless the whole text is an integer that fits an int.
bool ParseIntText(const CString& text, int& value)
{
    const std::string s = Trimmed(text);
    if (s.empty())
        return false;
    long long v = 0;
    // The text is read in 64 bits and then checked, so 2147483648 is refused instead of wrapping
    // to a negative int.
    if (!qm::ParseInteger(s, v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseUIntText(const CString& text, UINT& value)
{
    const std::string s = Trimmed(text);
    // A sign is refused: an unsigned field has no "-1".
    if (s.empty() || s[0] == '-' || s[0] == '+')
        return false;
    long long v = 0;
    // Only the upper limit needs a test, as the sign was refused above: 4294967295 passes and
    // 4294967296 does not.
    if (!qm::ParseInteger(s, v) || v > static_cast<long long>(UINT_MAX))
        return false;
    value = static_cast<UINT>(v);
    return true;
}

// Reads sign, digits, separator and digits into a count of ten-thousandths. With "." as separator,
// "-12.34567" gives units 12, fraction 3456 and a round-up from the 7, so 120000 + 3456 + 1 =
// 123457, stored as -123457 for -12.3457. value changes only on success.
bool ParseCurrencyText(const CString& text, COleCurrency& value)
{
    const std::string s = Trimmed(text);
    // The separator gets the same conversion as the typed text, or the comparison below could miss
    // it.
    const std::string decimal = qm::PlainTypedText(qm::LocaleFormats().GetDecimalSeparator().str());
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    long long units = 0;
    int digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
        units = units * 10 + (s[i] - '0');
        // Checked after each digit, so units is small enough for the next multiplication by ten to
        // fit 64 bits.
        if (units > 922337203685477LL) // the largest amount a currency holds
            return false;
    }
    long long fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (!decimal.empty() && s.compare(i, decimal.size(), decimal) == 0) {
        i += decimal.size();
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++fractionDigits) {
            if (fractionDigits < 4)
                fraction = fraction * 10 + (s[i] - '0');
            else if (fractionDigits == 4)
                roundUp = s[i] >= '5';
        }
    }
    // The whole text must be used up and hold at least one digit. With "." as separator, "5." and
    // ".5" pass, while "-", "." and "1,000" fail.
    if (i != s.size() || digits + fractionDigits == 0)
        return false;
    // Scales a short fraction to four places: the 5 of "1.5" becomes 5000.
    for (int k = std::min(fractionDigits, 4); k < 4; ++k)
        fraction *= 10;
    long long amount = units * 10000 + fraction + (roundUp ? 1 : 0);
    CURRENCY cy{};
    cy.int64 = negative ? -amount : amount;
    value = COleCurrency(cy);
    value.SetStatus(COleCurrency::valid);
    return true;
}

CString FormatCurrencyText(const COleCurrency& value)
{
    const long long amount = value.m_cur.int64;
    // Negated as unsigned, because the lowest 64-bit amount has no positive signed counterpart.
    const unsigned long long magnitude = amount < 0 ? 0ULL - static_cast<unsigned long long>(amount)
                                                    : static_cast<unsigned long long>(amount);
    std::string text = (amount < 0 ? "-" : "") + std::to_string(magnitude / 10000);
    unsigned long long fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores the leading zeros that to_string drops: amount 10500 has fraction 500, which
        // becomes "0500", then "05" without its end zeros, and the text is "1.05".
        digits.insert(0, 4 - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += qm::LocaleFormats().GetDecimalSeparator().GetString() + digits;
    }
    return CString(text.c_str());
}

} // namespace qm::ui

// Answers a control or throws, so callers need no null test. The edit flag is cleared here so that
// one left by an earlier edit does not make Fail select text in another kind of control.
QWidget* CDataExchange::PrepareCtrl(UINT id)
{
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->Control(id) : nullptr;
    if (!control) {
        // A form without the control the code exchanges is a programming fault: say so and stop.
        qCritical("dialog %u has no control %u", m_pDlgWnd ? m_pDlgWnd->GetTemplateId() : 0U, id);
        throw qm::ui::DataExchangeFailed{};
    }
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(UINT id)
{
    QWidget* control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Only a failed save moves the focus; a failure while filling just ends the exchange.
    if (m_bSaveAndValidate && m_pDlgWnd) {
        if (QWidget* control = m_pDlgWnd->Control(m_idLastControl)) {
            CEdit edit(control);
            if (m_bEditLastControl)
                edit.SetSel(0, -1);
            control->setFocus(Qt::OtherFocusReason);
        }
    }
    throw qm::ui::DataExchangeFailed{};
}

void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control)
{
    // A control object already bound to this id is left alone, so PreSubclassWindow does not run
    // again on every UpdateData.
    if (control.GetSafeHwnd() && qm::ui::ControlIdOf(control.Widget()) == id)
        return;
    control.Attach(pDX->PrepareCtrl(id));
    if (control.GetSafeHwnd())
        control.PreSubclassWindow();
}

namespace {
// A text already shown is left as it is, so that refilling keeps the user's selection and caret.
void ShowText(QWidget* control, const QString& text)
{
    if (control && qm::ui::ControlText(control) != text)
        qm::ui::SetControlText(control, text);
}
} // namespace

void DDX_Text(CDataExchange* pDX, UINT id, CString& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = ToCString(qm::ui::ControlText(control));
    else
        ShowText(control, ToQString(value));
}

void DDX_Text(CDataExchange* pDX, UINT id, int& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        // The parser writes straight into value, but only when it succeeds, so a refused text
        // leaves the old number.
        if (!qm::ui::ParseIntText(ToCString(qm::ui::ControlText(control)), value))
            FailWith(pDX, qm::ids::kPromptParseInt);
    } else
        ShowText(control, QString::number(value));
}

void DDX_Text(CDataExchange* pDX, UINT id, UINT& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        if (!qm::ui::ParseUIntText(ToCString(qm::ui::ControlText(control)), value))
            FailWith(pDX, qm::ids::kPromptParseUInt);
    } else
        ShowText(control, QString::number(value));
}

void DDX_Text(CDataExchange* pDX, UINT id, COleCurrency& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        COleCurrency read;
        if (!qm::ui::ParseCurrencyText(ToCString(qm::ui::ControlText(control)), read))
            FailWith(pDX, qm::ids::kPromptParseCurrency);
        value = read;
    } else
        ShowText(control, ToQString(qm::ui::FormatCurrencyText(value)));
}

namespace {
// Takes the limits as long long so that both the int and the UINT checks can pass theirs
// unchanged.
void FailRange(CDataExchange* pDX, long long minValue, long long maxValue)
{
    CString prompt;
    AfxFormatString2(prompt, qm::ids::kPromptParseIntRange, Decimal(minValue).GetString(),
                     Decimal(maxValue).GetString());
    AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION);
    pDX->Fail();
}
} // namespace

// The DDX_ call before this one has already stored the number, so the variable keeps an
// out-of-range value after the failure.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        FailRange(pDX, minValue, maxValue);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        FailRange(pDX, minValue, maxValue);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    // Applies to whichever control was prepared last, not to one named by the caller.
    if (!pDX->m_bSaveAndValidate && pDX->m_pDlgWnd)
        CEdit(pDX->m_pDlgWnd->Control(pDX->m_idLastControl)).SetLimitText(static_cast<UINT>(maxChars));
}

void DDX_Check(CDataExchange* pDX, UINT id, int& value)
{
    CButton button(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate)
        value = button.GetCheck();
    else
        button.SetCheck(value);
}

namespace {

// Answers an empty list when first is no button. A button group is taken whole, in the group's own
// order.
QList<QAbstractButton*> RadioGroup(QWidget* first)
{
    auto* button = qobject_cast<QAbstractButton*>(first);
    if (!button)
        return {};
    if (QButtonGroup* group = button->group())
        return group->buttons();
    QList<QAbstractButton*> radios;
    bool started = false;
    // Radio buttons ahead of first are skipped: with siblings A, B, C, D and first = C the result
    // is C, D, at indexes 0 and 1. It runs to the last sibling, so two sets under one parent need
    // button groups to be told apart.
    for (QRadioButton* r : first->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        started = started || r == first;
        if (started)
            radios << r;
    }
    return radios;
}

} // namespace

void DDX_Radio(CDataExchange* pDX, UINT firstId, int& value)
{
    const QList<QAbstractButton*> group = RadioGroup(pDX->PrepareCtrl(firstId));
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < group.size(); ++i)
            if (group[i]->isChecked()) {
                value = i;
                break;
            }
        return;
    }
    // A value of -1 equals no index, so each button is set to unchecked.
    for (int i = 0; i < group.size(); ++i)
        CButton(group[i]).SetCheck(i == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index)
{
    CComboBox box(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate)
        index = box.GetCurSel();
    else
        box.SetCurSel(index);
}

namespace {
void ComboString(CDataExchange* pDX, UINT id, CString& value, bool exact)
{
    QWidget* control = pDX->PrepareCtrl(id);
    auto* combo = qobject_cast<QComboBox*>(control);
    CComboBox box(control);
    if (pDX->m_bSaveAndValidate) {
        // A fixed list gives the text of its selected item, or "" without a selection. An editable
        // box gives what stands in its edit, which need not be in the list.
        if (combo && !combo->isEditable()) {
            const int sel = box.GetCurSel();
            value = sel < 0 ? CString() : (box.GetLBText(sel, value), value);
        } else
            value = ToCString(qm::ui::ControlText(control));
        return;
    }
    // The search starts at the top of the list. FindString accepts an item that merely begins with
    // the value, so "Net" can select "Net 30"; the exact search wants the whole text.
    const int found = exact ? box.FindStringExact(-1, value.GetString()) : box.FindString(-1, value.GetString());
    if (combo && combo->isEditable()) {
        if (found != CB_ERR)
            box.SetCurSel(found);
        // Set after the selection, which puts the item's text into the edit: a value "Net" that
        // matched "Net 30" must still show as "Net".
        combo->setEditText(ToQString(value));
    } else
        box.SetCurSel(found);
}

void ListString(CDataExchange* pDX, UINT id, CString& value, bool exact)
{
    CListBox list(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate) {
        const int sel = list.GetCurSel();
        // Cleared first, so that a list without a selection gives "".
        value = CString();
        if (sel >= 0)
            list.GetText(sel, value);
        return;
    }
    list.SetCurSel(exact ? list.FindStringExact(-1, value.GetString()) : list.FindString(-1, value.GetString()));
}
} // namespace

void DDX_CBString(CDataExchange* pDX, UINT id, CString& value) { ComboString(pDX, id, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, UINT id, CString& value) { ComboString(pDX, id, value, true); }

void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index)
{
    CListBox list(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate)
        index = list.GetCurSel();
    else
        list.SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, UINT id, CString& value) { ListString(pDX, id, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, UINT id, CString& value) { ListString(pDX, id, value, true); }

void DDX_DateTimeCtrl(CDataExchange* pDX, UINT id, CTime& value)
{
    CDateTimeCtrl picker(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate)
        picker.GetTime(value);
    else
        picker.SetTime(value);
}
