// Property sheets: values move between a page and its controls when it is shown and left, on OK
// and Apply; a page never shown keeps its values; a failed check keeps its page in front.
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogForms.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/framework.h"
#include "support/MessageBoxRecorder.h"

namespace {

// Runs property sheets of small pages under a script that plays the user, and checks when values
// move between a page's members and its controls. A page fills its controls when it is shown, and
// its values are taken back when it is left, on OK and on Apply. Counters in the pages record
// initialisation, apply and reset calls, which tells a test which pages took part.
constexpr UINT kPageA = 9101, kPageB = 9102;
constexpr UINT kMinutes = 200, kAutoSave = 201, kTitle = 300;

// Both forms are registered in one initialiser before the tests start; the second registration
// runs only if the first returns true.
const bool kFormsRegistered = qm::ui::RegisterDialogForm(kPageA,
                                                         [](QDialog& d) {
                                                             // The title of a page's form becomes the text of its
                                                             // tab.
                                                             d.setWindowTitle("Misc");
                                                             auto* layout = new QVBoxLayout(&d);
                                                             auto* edit = new QLineEdit(&d);
                                                             edit->setProperty("controlId", kMinutes);
                                                             layout->addWidget(edit);
                                                             auto* check = new QCheckBox("&Auto-Save", &d);
                                                             check->setProperty("controlId", kAutoSave);
                                                             layout->addWidget(check);
                                                         }) &&
                              qm::ui::RegisterDialogForm(kPageB, [](QDialog& d) {
                                  d.setWindowTitle("Startup");
                                  auto* layout = new QVBoxLayout(&d);
                                  auto* edit = new QLineEdit(&d);
                                  edit->setProperty("controlId", kTitle);
                                  layout->addWidget(edit);
                              });

class MinutesPage : public CPropertyPage {
public:
    MinutesPage() : CPropertyPage(kPageA) { MapClicked(kAutoSave, &MinutesPage::OnAutoSave); }
    int m_minutes = 10;
    int m_autoSave = 0;
    int inits = 0, oks = 0, resets = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kMinutes, m_minutes);
        // Both limits are valid values, so 1440 passes and 1441 fails.
        DDV_MinMaxInt(pDX, m_minutes, 0, 1440);
        DDX_Check(pDX, kAutoSave, m_autoSave);
    }
    BOOL OnInitDialog() override
    {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    // Called for OK and for Apply. It only counts: the values have been taken by the exchange,
    // which does not depend on this override.
    void OnOK() override { ++oks; }
    void OnCancel() override { ++resets; }
    // Marks the page as changed, which enables the Apply button. Only the check box is mapped to
    // it.
    void OnAutoSave() { SetModified(TRUE); }
};

class TitlePage : public CPropertyPage {
public:
    TitlePage() : CPropertyPage(kPageB) {}
    CString m_title = "given";
    int oks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kTitle, m_title); }
    void OnOK() override { ++oks; }
};

// The sheet is given the addresses of the pages, so they are declared before it and destroyed
// after it. The page added first is the one in front at the start.
struct Sheet {
    MinutesPage a;
    TitlePage b;
    CPropertySheet sheet{"Preferences"};
    Sheet()
    {
        sheet.AddPage(&a);
        sheet.AddPage(&b);
    }
};

TEST(PropertySheetTest, APageNeverShownKeepsItsValuesAndOnlyShownPagesApply)
{
    Sheet s;
    s.b.m_title = "kept as given";
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Preferences");
        auto* tabs = d.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), "Misc");
        EXPECT_EQ(tabs->tabText(1), "Startup");
        EXPECT_EQ(qm::ui::TextOf(d, kMinutes), "10");
        qm::ui::TypeText(d, kMinutes, "30");
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(s.a.m_minutes, 30);
    EXPECT_EQ(s.a.inits, 1);
    EXPECT_EQ(s.a.oks, 1);
    // The second page was never in front, so it had no controls to read, and neither its values
    // nor its OnOK were touched.
    EXPECT_EQ(s.b.oks, 0);
    EXPECT_EQ(s.b.m_title, CString("kept as given"));
    EXPECT_EQ(s.a.GetSafeHwnd(), nullptr);
}

TEST(PropertySheetTest, LeavingAPageTakesItsValuesAndShowingItAgainShowsThem)
{
    Sheet s;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        qm::ui::TypeText(d, kMinutes, "45");
        qm::ui::ChoosePage(d, 1);
        EXPECT_EQ(s.a.m_minutes, 45); // taken when the page was left
        EXPECT_EQ(qm::ui::TextOf(d, kTitle), "given");
        qm::ui::TypeText(d, kTitle, "new");
        // Showing a page again runs the exchange from its members but not OnInitDialog, so the 50
        // appears while inits stays 1.
        s.a.m_minutes = 50; // the owner of the page changes it while it is hidden
        qm::ui::ChoosePage(d, 0);
        EXPECT_EQ(qm::ui::TextOf(d, kMinutes), "50");
        EXPECT_EQ(s.a.inits, 1);
        qm::ui::ClickButton(d, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(s.b.m_title, CString("new"));
    EXPECT_EQ(s.a.oks, 1);
    EXPECT_EQ(s.b.oks, 1);
}

TEST(PropertySheetTest, AFailedCheckKeepsThePageInFrontAndTheSheetOpen)
{
    qm::test::MessageBoxRecorder boxes;
    Sheet s;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        auto* tabs = d.findChild<QTabWidget*>();
        qm::ui::TypeText(d, kMinutes, "1441");
        // Leaving the page would take its values; the check fails on 1441, so the change of page
        // is refused and the first tab stays current.
        qm::ui::ChoosePage(d, 1);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(qm::ui::FocusedControlId(d), kMinutes);
        qm::ui::ClickButton(d, IDOK);
        EXPECT_TRUE(d.isVisible());
        // Two messages, one for the refused change of page and one for the refused OK.
        EXPECT_EQ(boxes.Texts(), std::vector<CString>(2, CString("Please enter an integer between 0 and 1440.")));
        // Cancel closes without checking the values, so the invalid 1441 does not hold the sheet
        // open.
        qm::ui::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(s.a.oks, 0);
    EXPECT_EQ(s.a.resets, 1);
}

TEST(PropertySheetTest, ApplyIsEnabledByAChangeAndAppliesWithoutClosing)
{
    Sheet s;
    qm::ui::DialogScript script;
    script.Then([&](QDialog& d) {
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, qm::ids::kApplyNow));
        qm::ui::ClickButton(d, kAutoSave);
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, qm::ids::kApplyNow));
        qm::ui::TypeText(d, kMinutes, "20");
        // Apply takes the values and calls OnOK like the OK button, but leaves the sheet open and
        // disables itself until the next change.
        qm::ui::ClickButton(d, qm::ids::kApplyNow);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(s.a.m_minutes, 20);
        EXPECT_EQ(s.a.oks, 1);
        EXPECT_FALSE(qm::ui::IsControlEnabled(d, qm::ids::kApplyNow));
        qm::ui::PressKey(d, Qt::Key_Escape);
    });
    // Leaving with Esc after Apply still returns IDCANCEL and calls the page's OnCancel.
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(s.a.resets, 1);
}

TEST(PropertySheetTest, EnterInAPagePressesOk)
{
    Sheet s;
    qm::ui::DialogScript script;
    script.Then([](QDialog& d) {
        qm::ui::TypeText(d, kMinutes, "7");
        qm::ui::PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(s.a.m_minutes, 7);
    EXPECT_EQ(script.LeftOpen(), 0);
}

// Reuses the second form for a page that ends the run while it is being initialised. The base call
// comes first, so that the page is set up before EndDialog.
class EndingPage : public CPropertyPage {
public:
    EndingPage() : CPropertyPage(kPageB) {}

protected:
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        EndDialog(IDCANCEL);
        return FALSE;
    }
};

TEST(PropertySheetTest, APageThatEndsTheSheetInItsInitialisationCancelsIt)
{
    MinutesPage a;
    EndingPage e;
    // The last argument is the index of the page to open on. Starting at 1 initialises the ending
    // page at once and never reaches the first, whose inits stays 0.
    CPropertySheet sheet("Preferences", nullptr, 1);
    sheet.AddPage(&a);
    sheet.AddPage(&e);
    qm::ui::DialogScript script;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Shown().isEmpty());
    EXPECT_EQ(a.inits, 0);
}

} // namespace
