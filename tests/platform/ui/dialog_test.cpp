// Dialogs built from a template: the value exchange and its checks, the buttons and keys, the
// message map, and the script through which tests act as the user.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogForms.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/UpDownControl.h"
#include "support/MessageBoxRecorder.h"

namespace {

// Runs one dialog, built from a registered form and driven by TestDlg, through modal runs in which
// a script plays the user. A test queues script steps before it calls DoModal; a step works on the
// live QDialog while that call blocks, and the members are checked once it returns. Values pass
// through DoDataExchange both ways: from members to controls during initialisation, and back on a
// check box click or OK. The ids below tie the form, the exchange and the script together, so all
// three must agree on them.
constexpr UINT kTemplate = 9001;
constexpr UINT kInteger = 100, kUnsigned = 101, kAmount = 102, kName = 103;
constexpr UINT kCheck = 110;
// The first three ids run without a gap because CheckRadioButton and GetCheckedRadioButton take
// the group as a range from kRadioA to kRadioC. The fourth lies outside that range and belongs to
// a group of its own.
constexpr UINT kRadioA = 120, kRadioB = 121, kRadioC = 122, kOtherRadio = 125;
constexpr UINT kCombo = 130, kList = 140, kPicker = 150, kSpinEdit = 160, kSpin = 161;
constexpr UINT kWidth = 170, kWidthSpin = 171;

// Stamps the new control with the "controlId" property, which stands in for a resource id. Parent
// and layout are passed separately because a nested layout, such as the row with the width edit,
// has no widget of its own yet when it is filled. The parent owns the control.
template <class W>
W* Add(QWidget* parent, QLayout* layout, UINT id)
{
    auto* w = new W(parent);
    w->setProperty("controlId", id);
    layout->addWidget(w);
    return w;
}

// The template of the test dialog, as a form would build it.
const bool kFormRegistered = qm::ui::RegisterDialogForm(kTemplate, [](QDialog& d) {
    // The registration is the initialiser of a namespace constant, so it happens before the tests
    // start, while this body runs later on the dialog it is handed.
    d.setWindowTitle("Test Dialog");
    auto* layout = new QVBoxLayout(&d);
    Add<QLineEdit>(&d, layout, kInteger);
    Add<QLineEdit>(&d, layout, kUnsigned);
    Add<QLineEdit>(&d, layout, kAmount);
    Add<QLineEdit>(&d, layout, kName);
    Add<QCheckBox>(&d, layout, kCheck)->setText("&Check");
    auto* group = new QGroupBox("Choice", &d);
    auto* groupLayout = new QVBoxLayout(group);
    // Creation order gives the index that the exchange uses: kRadioA is 0, kRadioB is 1 and
    // kRadioC is 2.
    for (UINT id : {kRadioA, kRadioB, kRadioC})
        Add<QRadioButton>(group, groupLayout, id)->setText(QString("Radio %1").arg(id));
    layout->addWidget(group);
    // Qt makes radio buttons exclusive among those with the same parent, so a second group box
    // lets kOtherRadio be checked without clearing the choice in the first.
    auto* other = new QGroupBox("Other", &d);
    auto* otherLayout = new QVBoxLayout(other);
    Add<QRadioButton>(other, otherLayout, kOtherRadio);
    layout->addWidget(other);
    Add<QComboBox>(&d, layout, kCombo)->setProperty("sorted", true);
    Add<QListWidget>(&d, layout, kList);
    Add<QDateTimeEdit>(&d, layout, kPicker)->setProperty("pickerStyle", "shortDate");
    auto* spin = Add<QSpinBox>(&d, layout, kSpinEdit);
    // One QSpinBox answers to two ids: kSpinEdit reaches its text and kSpin its arrows and range.
    spin->setProperty("spinControlId", kSpin);
    auto* row = new QHBoxLayout;
    Add<QLineEdit>(&d, row, kWidth);
    // Here the edit and its arrows are two separate controls, unlike the QSpinBox above.
    Add<qm::ui::UpDownControl>(&d, row, kWidthSpin);
    layout->addLayout(row);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d));
});

// The members carry the values into a run and out of it, so they outlive the window and its
// controls. The counters record which handlers and overrides ran.
class TestDlg : public CDialog {
public:
    TestDlg() : CDialog(kTemplate)
    {
        MapClicked(kCheck, &TestDlg::OnCheckClicked);
        // Counts the position changes reported by the arrows; a click at the end of the range adds
        // nothing.
        MapCommand(kWidthSpin, UDN_DELTAPOS, [this] { ++m_spinChanges; });
    }

    int m_integer = 10;
    UINT m_unsigned = 7;
    // Twelve units and 5000 ten-thousandths, that is 12.5, held as the scaled integer 125000.
    COleCurrency m_amount{12, 5000};
    CString m_name = "Ann";
    int m_check = BST_CHECKED;
    // Radio members hold an index within their group, not a control id: 1 means kRadioB, and -1
    // means that no button is checked.
    int m_radio = 1;
    int m_otherRadio = -1;
    int m_comboIndex = -1;
    CTime m_date = CTime(2026, 3, 4, 23, 59, 30);
    CComboBox m_combo;
    UINT m_width = 14;
    int m_checkClicks = 0;
    int m_spinChanges = 0;
    int m_destroyedWithControls = 0;
    // Optional hook that runs last in OnInitDialog and supplies its result; when it is empty the
    // result is TRUE.
    std::function<BOOL(TestDlg&)> init;

protected:
    // The same list serves both directions, chosen by pDX. Each range check directly follows the
    // transfer of its value, because a failed check is reported against the control exchanged
    // last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches m_combo to its control; until this has run, the member has no box to fill.
        DDX_Control(pDX, kCombo, m_combo);
        DDX_Text(pDX, kInteger, m_integer);
        DDV_MinMaxInt(pDX, m_integer, 5, 100);
        DDX_Text(pDX, kUnsigned, m_unsigned);
        DDV_MinMaxUInt(pDX, m_unsigned, 0, 1440);
        DDX_Text(pDX, kAmount, m_amount);
        DDX_Text(pDX, kName, m_name);
        DDX_Check(pDX, kCheck, m_check);
        // Only the first button of the group is named; the exchange finds the others itself.
        DDX_Radio(pDX, kRadioA, m_radio);
        DDX_Radio(pDX, kOtherRadio, m_otherRadio);
        DDX_CBIndex(pDX, kCombo, m_comboIndex);
        DDX_DateTimeCtrl(pDX, kPicker, m_date);
        DDX_Text(pDX, kWidth, m_width);
        DDV_MinMaxUInt(pDX, m_width, 0, 999);
    }

    // The order matters. The base call comes first because its exchange attaches m_combo, and the
    // second exchange comes last because an index can be selected only once the box has items: on
    // a later run, a stored m_comboIndex of 1 needs "banana" to be there.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (const char* text : {"pear", "Apple", "banana"}) {
            // The box is sorted, so the returned index is where the item landed, not the number of
            // items so far. It must be used at once: "pear" goes in at 0, then "Apple" takes 0 and
            // pushes it to 1. The data stays with its item.
            const int index = m_combo.AddString(text);
            m_combo.SetItemData(index, static_cast<DWORD_PTR>(text[0]));
        }
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kWidthSpin))) {
            // The range is set before the position, since a position outside the range is limited
            // to it.
            spin->SetRange(0, 999);
            spin->SetPos(static_cast<int>(m_width));
        }
        UpdateData(FALSE);
        return init ? init(*this) : TRUE;
    }

    BOOL DestroyWindow() override
    {
        // Looks for a control before the base call, because the controls can no longer be found
        // once the window is gone.
        if (GetDlgItem(kCombo))
            ++m_destroyedWithControls;
        return CDialog::DestroyWindow();
    }

    void OnCheckClicked()
    {
        ++m_checkClicks;
        // Takes the values of all controls, not just the box, so that m_check holds the state
        // after the click when the next line reads it.
        UpdateData(TRUE);
        EnableDlgItem(kCombo, m_check == BST_UNCHECKED);
    }
};

TEST(DialogTest, ControlsShowTheMembersAndOkTakesTheUsersValues)
{
    TestDlg dlg;
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Test Dialog");
        EXPECT_EQ(qm::ui::TextOf(d, kInteger), "10");
        EXPECT_EQ(qm::ui::TextOf(d, kAmount), "12.5");
        EXPECT_EQ(qm::ui::TextOf(d, kName), "Ann");
        EXPECT_TRUE(qm::ui::IsChecked(d, kCheck));
        EXPECT_TRUE(qm::ui::IsChecked(d, kRadioB));
        EXPECT_FALSE(qm::ui::IsChecked(d, kOtherRadio));
        // A sorted box keeps its items in order whatever order they came in; none is selected.
        EXPECT_EQ(qm::ui::ItemsOf(d, kCombo), QStringList({"Apple", "banana", "pear"}));
        EXPECT_EQ(qm::ui::SelectedItem(d, kCombo), -1);
        EXPECT_EQ(qm::ui::PickerValue(d, kPicker), QDateTime(QDate(2026, 3, 4), QTime(23, 59, 30)));
        // The first control has the focus.
        EXPECT_EQ(qm::ui::FocusedControlId(d), kInteger);

        // Spaces around a number are ignored, so this is read as 42.
        qm::ui::TypeText(d, kInteger, " 42 ");
        // The upper limit itself is accepted; the failing cases further down use 1441.
        qm::ui::TypeText(d, kUnsigned, "1440");
        qm::ui::TypeText(d, kAmount, "-3.14159");
        qm::ui::TypeText(d, kName, "Bea");
        qm::ui::ClickButton(d, kRadioC);
        qm::ui::ClickButton(d, kOtherRadio);
        qm::ui::SetCheck(d, kCheck, false);
        qm::ui::ChooseItemText(d, kCombo, "banana");
        // Changes the day only; the time of 23:59:30 set in the member must survive the round
        // trip.
        qm::ui::SetPickerDate(d, kPicker, QDate(2026, 3, 5));
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_integer, 42);
    EXPECT_EQ(dlg.m_unsigned, 1440u);
    EXPECT_EQ(dlg.m_amount.m_cur.int64, -31416); // rounded to the currency's four decimals
    EXPECT_EQ(dlg.m_name, CString("Bea"));
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_otherRadio, 0);
    EXPECT_EQ(dlg.m_check, BST_UNCHECKED);
    // An index in sorted order: "Apple" is 0 and "banana" is 1, although "banana" was added last.
    EXPECT_EQ(dlg.m_comboIndex, 1);
    // The date-only picker keeps the time of day it was given.
    EXPECT_EQ(dlg.m_date.GetTime(), CTime(2026, 3, 5, 23, 59, 30).GetTime());
    // SetCheck acts as the user, so clearing the box ran the click handler once.
    EXPECT_EQ(dlg.m_checkClicks, 1);
    // The controls are gone with the window; the member control finds nothing.
    EXPECT_EQ(dlg.m_combo.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(kCombo), nullptr);
    // Neither count can be negative, so a sum of 0 shows that no dialog came up without a step and
    // none was still open when its step ended.
    EXPECT_EQ(script.Unscripted() + script.LeftOpen(), 0);
}

// One case: the text typed into a control and the message that pressing OK must then show.
struct FailedCheck {
    UINT control;
    const char* text;
    const char* message;
};

class DialogCheckTest : public ::testing::TestWithParam<FailedCheck> {};

// Runs once per row of the table below. The other values of the dialog are valid, so the single
// message recorded must come from the control under test.
TEST_P(DialogCheckTest, AFailedCheckShowsItsMessageKeepsTheDialogOpenAndFocusesTheControl)
{
    const FailedCheck c = GetParam();
    qm::test::MessageBoxRecorder boxes;
    TestDlg dlg;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        qm::ui::TypeText(d, c.control, c.text);
        qm::ui::ClickButton(d, kName); // moves the focus away
        // With the focus cleared, only the failed check can put it back on the control that is
        // then expected to have it.
        d.focusWidget()->clearFocus();
        qm::ui::ClickButton(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(qm::ui::FocusedControlId(d), c.control);
        auto* edit = qobject_cast<QLineEdit*>(qm::ui::DialogControl(d, c.control));
        ASSERT_NE(edit, nullptr);
        // All of the text is selected, so that typing replaces it. For the rows with empty text
        // both sides are empty.
        EXPECT_EQ(edit->selectedText(), edit->text());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], CString(c.message));
        EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        // The dialog is still open after the failed check, so the step has to close it, or it
        // would be counted by LeftOpen.
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, CString("Ann"));
    EXPECT_EQ(script.LeftOpen(), 0);
}

// The rows cover both kinds of failure. Text that is no number of the wanted type names the type,
// while a number out of range names the limits: 4 and 101 lie just outside 5 to 100. 99999999999
// does not fit an int, whose largest value is 2147483647, so it counts as no integer rather than
// as out of range.
INSTANTIATE_TEST_SUITE_P(Checks, DialogCheckTest,
                         ::testing::Values(FailedCheck{kInteger, "4", "Please enter an integer between 5 and 100."},
                                           FailedCheck{kInteger, "101", "Please enter an integer between 5 and 100."},
                                           FailedCheck{kInteger, "12x", "Please enter an integer."},
                                           FailedCheck{kInteger, "", "Please enter an integer."},
                                           FailedCheck{kInteger, "99999999999", "Please enter an integer."},
                                           FailedCheck{kUnsigned, "-1", "Please enter a positive integer."},
                                           FailedCheck{kUnsigned, "", "Please enter a positive integer."},
                                           FailedCheck{kUnsigned, "1441",
                                                       "Please enter an integer between 0 and 1440."},
                                           FailedCheck{kAmount, "12,50", "Please enter a currency."},
                                           FailedCheck{kWidth, "", "Please enter a positive integer."},
                                           FailedCheck{kWidth, "1000", "Please enter an integer between 0 and 999."},
                                           FailedCheck{kAmount, "-", "Please enter a currency."}));

TEST(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    {
        TestDlg dlg;
        qm::ui::DialogScript script;
        script.Then([](QDialog& d) {
            qm::ui::TypeText(d, kInteger, "55");
            qm::ui::PressKey(d, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_integer, 55);
    }
    {
        // Esc leaves without taking values, so the typed 66 is dropped and the member stays 10.
        TestDlg dlg;
        qm::ui::DialogScript script;
        script.Then([](QDialog& d) {
            qm::ui::TypeText(d, kInteger, "66");
            qm::ui::PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_integer, 10);
    }
    {
        // Closing the window itself gives the same result as Cancel.
        TestDlg dlg;
        qm::ui::DialogScript script;
        script.Then([](QDialog& d) { d.close(); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST(DialogTest, HandlersRunOnTheUsersClicksAndEnableControlsById)
{
    TestDlg dlg;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        // The box starts enabled although kCheck is checked, because the rule linking them is
        // applied only by the click handler. The first click unchecks and leaves it enabled; the
        // second checks and disables it.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, kCombo));
        qm::ui::ClickButton(d, kCheck);
        EXPECT_EQ(dlg.m_checkClicks, 1);
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, kCombo)); // unchecked: enabled
        qm::ui::ClickButton(d, kCheck);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, kCombo));
        // A program's own change sends nothing.
        dlg.CheckDlgButton(kCheck, BST_UNCHECKED);
        EXPECT_EQ(dlg.m_checkClicks, 2);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogTest, ControlsAreReachedByIdAsTheirKind)
{
    TestDlg dlg;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(kCombo));
        ASSERT_NE(combo, nullptr);
        // The search from -1 covers the whole list and ignores case, so "BANANA" finds "banana"
        // and the first letter stored with it.
        EXPECT_EQ(combo->GetItemData(combo->FindStringExact(-1, "BANANA")), static_cast<DWORD_PTR>('b'));
        // Index 7 is past the three items, which yields CB_ERR instead of data.
        EXPECT_EQ(combo->GetItemData(7), static_cast<DWORD_PTR>(CB_ERR));
        EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(kRadioA)), nullptr);
        EXPECT_NE(dynamic_cast<CDateTimeCtrl*>(dlg.GetDlgItem(kPicker)), nullptr);
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(kSpin));
        ASSERT_NE(spin, nullptr);
        spin->SetRange(4, 9);
        // 12 is above the range of 4 to 9, so the position becomes 9, and the edit text read
        // through the other id follows it.
        spin->SetPos(12);
        EXPECT_EQ(spin->GetPos(), 9);
        CString text;
        dlg.GetDlgItemText(kSpinEdit, text);
        EXPECT_EQ(text, CString("9"));
        EXPECT_EQ(dlg.GetDlgItem(999), nullptr);
        dlg.ShowDlgItem(kList, FALSE);
        EXPECT_FALSE(qm::ui::IsControlShown(d, kList));
        dlg.CheckRadioButton(kRadioA, kRadioC, kRadioA);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), static_cast<int>(kRadioA));
        // An id outside the group clears all its buttons, and 0 is also what the query returns
        // when none is checked.
        dlg.CheckRadioButton(kRadioA, kRadioC, 0);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), 0);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogTest, AnUpDownControlStepsItsEditWithinItsRange)
{
    TestDlg dlg;
    dlg.m_width = 998;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, kWidth), "998");
        qm::ui::ClickSpinArrow(d, kWidthSpin, true);
        EXPECT_EQ(qm::ui::TextOf(d, kWidth), "999");
        qm::ui::ClickSpinArrow(d, kWidthSpin, true); // stops at the end of the range
        EXPECT_EQ(qm::ui::TextOf(d, kWidth), "999");
        // Two clicks but one change: the step from 998 to 999 was reported, and the click at 999
        // was not.
        EXPECT_EQ(dlg.m_spinChanges, 1);
        qm::ui::TypeText(d, kWidth, "5");
        // The step starts from the typed 5, not from the 999 the arrows last reached, so the text
        // becomes 4.
        qm::ui::PressKey(d, Qt::Key_Down);
        EXPECT_EQ(qm::ui::TextOf(d, kWidth), "4");
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(kWidthSpin));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetPos(), 4);
        // Text the user typed stays as typed until the checks see it.
        qm::ui::TypeText(d, kWidth, "");
        EXPECT_EQ(qm::ui::TextOf(d, kWidth), "");
        // An empty width would fail its check on OK, so a valid number is typed before leaving.
        qm::ui::TypeText(d, kWidth, "12");
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_width, 12u);
}

TEST(DialogTest, ABoxListClosedWithoutAChoiceSendsSelectionCancelled)
{
    int accepted = 0, cancelled = 0;
    // A local class cannot use the local variables of its function, hence the pointers to the two
    // counters, which outlive the dialog.
    struct Counting : TestDlg {
        int* ok;
        int* cancel;
        Counting(int* a, int* c) : ok(a), cancel(c)
        {
            MapCommand(kCombo, CBN_SELENDOK, [this] { ++*ok; });
            MapCommand(kCombo, CBN_SELENDCANCEL, [this] { ++*cancel; });
        }
    } counting(&accepted, &cancelled);
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        auto* box = qobject_cast<QComboBox*>(qm::ui::DialogControl(d, kCombo));
        ASSERT_NE(box, nullptr);
        box->showPopup();
        // Lets pending events run, so that the list has opened or closed and its notification has
        // arrived before the next step.
        QCoreApplication::processEvents();
        box->hidePopup();
        QCoreApplication::processEvents();
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(accepted, 0);
        box->showPopup();
        QCoreApplication::processEvents();
        // Row 2 in sorted order is "pear". The key goes to the list's view, which handles the
        // keyboard while the list is open.
        box->view()->setCurrentIndex(box->model()->index(2, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box->view(), &enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(cancelled, 1);
        EXPECT_EQ(box->currentText(), "pear");
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(counting.DoModal(), IDCANCEL);
}

// The script has no step, yet nothing is shown to it: IDCANCEL comes from EndDialog, not from the
// script cancelling an unexpected dialog.
TEST(DialogTest, EndDialogInInitialisationEndsTheRunWithoutShowing)
{
    TestDlg dlg;
    dlg.init = [](TestDlg& self) {
        self.EndDialog(IDCANCEL);
        return FALSE;
    };
    qm::ui::DialogScript script;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Shown().isEmpty());
}

// A failed start returns -1, which differs from both IDOK and IDCANCEL.
TEST(DialogTest, ATemplateWithoutFormCannotRun)
{
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(DialogTest, ADialogNobodyScriptedIsCancelledAndCounted)
{
    TestDlg dlg;
    qm::ui::DialogScript script;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Unscripted(), 1);
    // A step that does nothing leaves the dialog open. The script then cancels it, so DoModal
    // still returns, and counts it in LeftOpen rather than in Unscripted.
    script.Then([](QDialog&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.LeftOpen(), 1);
}

// The two steps are used in order, one for each run. The name survives in the member, while the
// list has 3 items and not 6 because the second run fills a new box.
TEST(DialogTest, ADialogRunsAgainWithFreshControls)
{
    TestDlg dlg;
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, kName, "Cy");
        qm::ui::ClickButton(d, IDOK);
    });
    script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::TextOf(d, kName), "Cy");
        EXPECT_EQ(qm::ui::ItemsOf(d, kCombo).size(), 3);
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_destroyedWithControls, 2);
}

} // namespace
