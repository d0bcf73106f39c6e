// The Print Preferences dialog: what it shows at the start, what OK gives back, the font choice,
// the header and column switches, and the refusal of a width outside 0..999.
#include <cstring>
#include <optional>

#include <QFont>
#include <gtest/gtest.h>

#include "dialogs/CPrintPrefsDlg.h"
#include "platform/ui/CFontDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/PrintPrefsDlg.h"
#include "support/MessageBoxRecorder.h"

namespace {

using namespace qm::idc::printprefs;
using qm::ui::ClickButton;
using qm::ui::IsChecked;
using qm::ui::IsControlEnabled;
using qm::ui::TextOf;

// The dialog as the Time Table fills it for a new document.
void FillAsNewDocument(CPrintPrefsDlg& dlg)
{
    // Clearing the whole struct also puts lfItalic back to 0, so a second call on the same dialog
    // object leaves nothing of a font chosen earlier.
    dlg.m_printFont = LOGFONT{};
    // The height is held in tenths of a point, so 100 is what the dialog describes as "10 point".
    dlg.m_printFont.lfHeight = 100;
    dlg.m_printFont.lfWeight = 400;
    // Nothing in the dialog shows the character set. A non-zero value here lets the font test tell
    // a kept field from a cleared one.
    dlg.m_printFont.lfCharSet = 1;
    std::strcpy(dlg.m_printFont.lfFaceName, "Courier New");
    // One width per column, in the order of the column constants. The tests rely on several of
    // them: 6 for MARK, 999 (the top of the range) for NOTES, 10 for START_DATE, and 14 for CLIENT
    // and EXPENSE.
    const UINT widths[DOC_COLUMN_COUNT] = {10, 10, 10,  10, 13, 13, 14, 14, 14, 14, 14,
                                           14, 6,  999, 14, 14, 14, 14, 14, 14, 14, 14};
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        dlg.m_columnPrint[static_cast<size_t>(c)] = TRUE;
        dlg.m_columnWidth[static_cast<size_t>(c)] = widths[c];
    }
}

class PrintPrefsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillAsNewDocument(m_dlg);
        // The replacement picker records the font it was opened on, counts its runs and returns
        // m_pickerAnswer. It captures this fixture, so it must not stay installed after the test
        // ends.
        m_previousPicker = qm::ui::SetFontPicker([this](const QFont& initial, QWidget*) -> std::optional<QFont> {
            m_pickerInitial = initial;
            ++m_pickerRuns;
            return m_pickerAnswer;
        });
    }
    void TearDown() override
    {
        // Puts back the picker that was there before SetUp, since the installed one points into a
        // fixture about to be destroyed.
        qm::ui::SetFontPicker(m_previousPicker);
        EXPECT_EQ(m_script.Unscripted(), 0);
        EXPECT_EQ(m_script.LeftOpen(), 0);
    }

    CPrintPrefsDlg m_dlg;
    qm::ui::DialogScript m_script;
    qm::test::MessageBoxRecorder m_boxes;
    qm::ui::FontPicker m_previousPicker;
    // Empty means the user cancelled the font dialog; a value is the font the user accepted.
    std::optional<QFont> m_pickerAnswer;
    QFont m_pickerInitial;
    int m_pickerRuns = 0;
};

TEST_F(PrintPrefsDlgTest, StartShowsTheValuesCaptionsAndFont)
{
    m_dlg.m_columnCaptions[PROJECT] = "Job";
    m_dlg.m_columnPrint[CLIENT] = FALSE;
    // Choice 0 is the "marked records" button, which is why kPrintMarked is expected on and
    // kPrintAll off.
    m_dlg.m_recordsChoice = 0;
    m_dlg.m_blankLine = TRUE;
    m_dlg.m_customHeaderText = "Invoice 17";
    m_script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Print Preferences");
        EXPECT_TRUE(IsChecked(d, kPrintMarked));
        EXPECT_FALSE(IsChecked(d, kPrintAll));
        EXPECT_TRUE(IsChecked(d, kPageHeader));
        EXPECT_TRUE(IsChecked(d, kColumnNames));
        EXPECT_TRUE(IsChecked(d, kNotesNextLine));
        EXPECT_TRUE(IsChecked(d, kBlankLine));
        EXPECT_TRUE(IsChecked(d, kTotals));
        EXPECT_EQ(TextOf(d, kFontFace), "Courier New");
        EXPECT_EQ(TextOf(d, kFontDescription), "Regular, 10 point");
        EXPECT_TRUE(IsChecked(d, kFileNameHeader));
        // The header choice was left at its default, the file name. The custom text is therefore
        // greyed, yet the stored text still shows in it.
        EXPECT_FALSE(IsControlEnabled(d, kCustomHeaderText));
        EXPECT_EQ(TextOf(d, kCustomHeaderText), "Invoice 17");
        // A column with its own title shows it; the others keep the template's captions.
        EXPECT_EQ(TextOf(d, RowOf(PROJECT).check), "Job");
        EXPECT_EQ(TextOf(d, RowOf(PAUSED_TIME).check), "Paused Time");
        EXPECT_EQ(TextOf(d, RowOf(MARK).check), "X");
        EXPECT_EQ(TextOf(d, RowOf(NOTES).width), "999");
        EXPECT_EQ(TextOf(d, RowOf(MARK).width), "6");
        // An unprinted column's width is greyed and kept.
        EXPECT_FALSE(IsChecked(d, RowOf(CLIENT).check));
        EXPECT_FALSE(IsControlEnabled(d, RowOf(CLIENT).width));
        EXPECT_EQ(TextOf(d, RowOf(CLIENT).width), "14");
        EXPECT_TRUE(IsControlEnabled(d, RowOf(PROJECT).width));
        // The script has to close the dialog itself, as DoModal returns only once it is closed.
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
}

TEST_F(PrintPrefsDlgTest, OkGivesBackWhatTheUserChose)
{
    m_script.Then([](QDialog& d) {
        ClickButton(d, kPrintMarked);
        qm::ui::SetCheck(d, kTotals, false);
        qm::ui::SetCheck(d, kBlankLine, true);
        qm::ui::SetCheck(d, RowOf(ID).check, false);
        // 0 is the lowest width accepted, so OK must take it without a message.
        qm::ui::TypeText(d, RowOf(STOP_TIME).width, "0");
        qm::ui::TypeText(d, RowOf(NOTES).width, "40");
        // The custom text is enabled only while this button is chosen, so the click comes before
        // the typing.
        ClickButton(d, kCustomHeader);
        EXPECT_TRUE(IsControlEnabled(d, kCustomHeaderText));
        qm::ui::TypeText(d, kCustomHeaderText, "March hours");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_recordsChoice, 0);
    EXPECT_FALSE(m_dlg.m_totals);
    EXPECT_TRUE(m_dlg.m_blankLine);
    // This switch and the START_DATE width below were not touched by the script; they show that OK
    // leaves the other values as they were.
    EXPECT_TRUE(m_dlg.m_notesNextLine);
    EXPECT_FALSE(m_dlg.m_columnPrint[ID]);
    EXPECT_TRUE(m_dlg.m_columnPrint[NOTES]);
    EXPECT_EQ(m_dlg.m_columnWidth[STOP_TIME], 0u);
    EXPECT_EQ(m_dlg.m_columnWidth[NOTES], 40u);
    EXPECT_EQ(m_dlg.m_columnWidth[START_DATE], 10u);
    EXPECT_EQ(m_dlg.m_headerChoice, 1);
    EXPECT_EQ(m_dlg.m_customHeaderText, CString("March hours"));
}

// The document file keeps 1024 bytes of the header: the edit takes no more, cut between characters.
TEST_F(PrintPrefsDlgTest, TheCustomHeaderIsLimitedToWhatTheFileKeeps)
{
    // U+00E9 takes two bytes in UTF-8, so the 1024 bytes hold 1024 / 2 = 512 of the 600 characters
    // typed.
    const QString typed = QString("\u00E9").repeated(600); // 1200 bytes
    QString shown;
    m_script.Then([&](QDialog& d) {
        ClickButton(d, kCustomHeader);
        qm::ui::TypeText(d, kCustomHeaderText, typed);
        // Taken before OK, so the test can show that the cut happens while typing and that the
        // stored text equals the visible one. Capturing by reference works because the script runs
        // within DoModal, while both locals are alive.
        shown = TextOf(d, kCustomHeaderText);
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    // The length counts bytes, not characters: 512 characters give 1024.
    EXPECT_EQ(m_dlg.m_customHeaderText.GetLength(), 1024);
    EXPECT_EQ(shown, QString("\u00E9").repeated(512));
    EXPECT_EQ(QString::fromUtf8(m_dlg.m_customHeaderText.GetString()), shown);
}

TEST_F(PrintPrefsDlgTest, FileNameHeaderGreysTheCustomTextAndKeepsIt)
{
    m_dlg.m_headerChoice = 1;
    m_dlg.m_customHeaderText = "Kept";
    m_script.Then([](QDialog& d) {
        EXPECT_TRUE(IsControlEnabled(d, kCustomHeaderText));
        ClickButton(d, kFileNameHeader);
        EXPECT_FALSE(IsControlEnabled(d, kCustomHeaderText));
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_headerChoice, 0);
    EXPECT_EQ(m_dlg.m_customHeaderText, CString("Kept"));
}

TEST_F(PrintPrefsDlgTest, UncheckingAColumnGreysItsWidthAndCheckingBringsItBack)
{
    m_script.Then([](QDialog& d) {
        const ColumnRow& row = RowOf(CATEGORY);
        // Typing 21 in place of the filled-in width shows that the two clicks keep the user's
        // entry rather than going back to the starting value.
        qm::ui::TypeText(d, row.width, "21");
        ClickButton(d, row.check);
        EXPECT_FALSE(IsControlEnabled(d, row.width));
        EXPECT_EQ(TextOf(d, row.width), "21");
        ClickButton(d, row.check);
        EXPECT_TRUE(IsControlEnabled(d, row.width));
        EXPECT_EQ(TextOf(d, row.width), "21");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(m_dlg.m_columnPrint[CATEGORY]);
    EXPECT_EQ(m_dlg.m_columnWidth[CATEGORY], 21u);
}

// One answer of the font dialog and its result: weight and italic go into the QFont, while
// storedWeight and description are what the LOGFONT and the dialog text must then hold.
struct FontCase {
    const char* name;
    int weight;
    bool italic;
    LONG storedWeight;
    const char* description;
};

TEST_F(PrintPrefsDlgTest, ChosenFontIsStoredInTenthsOfAPointWithBoldOrNormalWeight)
{
    // The stored weight is either 400 or 700. A semibold 600 and a light 300 both become 400 and
    // lose their weight in the description; 700 stays 700 and reads "Bold".
    const FontCase cases[] = {
        {"semibold italic", 600, true, 400, "Italic, 12 point"},
        {"bold italic", 700, true, 700, "Bold Italic, 12 point"},
        {"bold", 700, false, 700, "Bold, 12 point"},
        {"light", 300, false, 400, "Regular, 12 point"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same dialog object serves every case. Without this reset, the second case would open
        // the picker on the Arial 12 left by the first, and the check of m_pickerInitial would
        // fail.
        FillAsNewDocument(m_dlg);
        QFont chosen(QStringLiteral("Arial"));
        chosen.setPointSize(12);
        chosen.setWeight(static_cast<QFont::Weight>(c.weight));
        chosen.setItalic(c.italic);
        m_pickerAnswer = chosen;
        m_script.Then([&](QDialog& d) {
            ClickButton(d, kChangeFont);
            EXPECT_EQ(TextOf(d, kFontFace), "Arial");
            EXPECT_EQ(TextOf(d, kFontDescription), c.description);
            ClickButton(d, IDOK);
        });
        ASSERT_EQ(m_dlg.DoModal(), IDOK);
        // The font dialog opened on the font held: Courier New, 10 points, regular.
        EXPECT_EQ(m_pickerInitial.family(), "Courier New");
        // Half a point of tolerance leaves room for rounding when the stored height is turned into
        // a QFont.
        EXPECT_NEAR(m_pickerInitial.pointSizeF(), 10.0, 0.5);
        EXPECT_FALSE(m_pickerInitial.italic());
        // 12 points times 10 is 120.
        EXPECT_EQ(m_dlg.m_printFont.lfHeight, 120);
        EXPECT_EQ(m_dlg.m_printFont.lfWeight, c.storedWeight);
        EXPECT_EQ(m_dlg.m_printFont.lfItalic, c.italic ? 1 : 0);
        EXPECT_STREQ(m_dlg.m_printFont.lfFaceName, "Arial");
        // The fields the dialog does not show are kept.
        EXPECT_EQ(m_dlg.m_printFont.lfCharSet, 1);
    }
}

TEST_F(PrintPrefsDlgTest, CancelledFontDialogChangesNothing)
{
    m_pickerAnswer.reset();
    m_script.Then([](QDialog& d) {
        ClickButton(d, kChangeFont);
        EXPECT_EQ(TextOf(d, kFontDescription), "Regular, 10 point");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    // One run proves the click did reach the picker, so the unchanged font comes from the cancel
    // and not from a button that did nothing.
    EXPECT_EQ(m_pickerRuns, 1);
    EXPECT_EQ(m_dlg.m_printFont.lfHeight, 100);
    EXPECT_STREQ(m_dlg.m_printFont.lfFaceName, "Courier New");
}

TEST_F(PrintPrefsDlgTest, WidthOutsideTheRangeIsRefusedWithItsMessage)
{
    m_script.Then([this](QDialog& d) {
        const ColumnRow& row = RowOf(CHARGE);
        // An empty edit holds no number at all, which gets a different message from a number
        // outside the range.
        qm::ui::TypeText(d, row.width, "");
        ClickButton(d, IDOK);
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts()[0], CString("Please enter a positive integer."));
        // After the refusal the focus is back on the offending width, ready to be corrected.
        EXPECT_EQ(qm::ui::FocusedControlId(d), row.width);
        // The edit keeps what the user types, also past the up-down control's range.
        qm::ui::TypeText(d, row.width, "1000");
        // The recorder keeps all texts of the test, so this second refusal is expected at index 1
        // and the count rises to 2.
        ClickButton(d, IDOK);
        ASSERT_EQ(m_boxes.Texts().size(), 2u);
        EXPECT_EQ(m_boxes.Texts()[1], CString("Please enter an integer between 0 and 999."));
        EXPECT_TRUE(d.isVisible());
        qm::ui::TypeText(d, row.width, "999");
        ClickButton(d, IDOK);
    });
    // Both refused OK clicks left the dialog open; only the third, with 999 as the highest width
    // accepted, ends DoModal.
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_columnWidth[CHARGE], 999u);
}

TEST_F(PrintPrefsDlgTest, ColumnClickAfterARefusedWidthRestoresTheLastAcceptedOne)
{
    m_script.Then([this](QDialog& d) {
        qm::ui::TypeText(d, RowOf(EXPENSE).width, "");
        // Clicking another column's check box also validates the widths. The empty EXPENSE width
        // brings one message and goes back to 14, while the click on CLASS still takes effect.
        ClickButton(d, RowOf(CLASS).check);
        EXPECT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_FALSE(IsControlEnabled(d, RowOf(CLASS).width));
        EXPECT_EQ(TextOf(d, RowOf(EXPENSE).width), "14");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_FALSE(m_dlg.m_columnPrint[CLASS]);
    EXPECT_EQ(m_dlg.m_columnWidth[EXPENSE], 14u);
}

TEST(PrintPrefsFontText, Descriptions)
{
    LOGFONT font;
    // 125 tenths are 12.5 points; the description drops the half and says 12.
    font.lfHeight = 125;
    font.lfWeight = 700;
    EXPECT_EQ(CPrintPrefsDlg::FontDescription(font), CString("Bold, 12 point"));
    // Weight 800 is not described as bold, although 700 is, so only "Italic" remains in the text.
    font.lfWeight = 800;
    font.lfItalic = 1;
    EXPECT_EQ(CPrintPrefsDlg::FontDescription(font), CString("Italic, 12 point"));
}

} // namespace
