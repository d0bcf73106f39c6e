// The in-place edit and the clicks, with the notifications the owner receives and what it reads
// while it handles them.
#include "TableFixture.h"
#include "platform/datatable/DataTableEdit.h"

namespace qm::datatable::testing {
namespace {

// Drives edits and clicks through the core's user actions or through messages, then compares the
// exact list of notification codes that the recording owner collected. A test can set
// owner.handler, which runs inside a notification and reads or changes the table from there, so
// the answers are checked halfway through an action as well as after it. Column 0 is the key, so
// the columns defined in SetUp count from 1. The rows with keys 100 and 200 are rows 0 and 1.
class EditTest : public TableFixture {
protected:
    void SetUp() override
    {
        Define({{"START_TIME", DT_TYPE_TIME, DT_ATTR_EDITABLE, 0, "h:mm PM"},
                {"PROJECT", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 10},
                {"MARK", DT_TYPE_CHECK, DT_ATTR_EDITABLE, 0},
                {"CHARGE", DT_TYPE_TEXT, 0, 40}});
        AddRowCells(100, {"", "Alpha"});
        AddRowCells(200, {"", "Beta"});
        // Drops whatever was recorded while the rows were added, since the tests compare whole
        // lists of codes.
        owner.codes.clear();
    }
    // Looks the edit up from its handle at each call, so the pointer is that of the edit open now;
    // do not keep it past a close.
    DataTableEdit* OpenEdit() { return EditFromHandle(Send(DTBM_GETEDITWND)); }
};

// The expected codes read as one story: 42 asks whether the edit may begin, 16 follows once it is
// not refused, 25 comes for each of the five characters, 43 comes while the text can still be
// changed, 12 when the value is in the cell, and 17 last.
TEST_F(EditTest, NotificationOrderOfAnAcceptedEdit)
{
    std::string textDuringEndEdit;
    LONG clickRowDuringCommit = -99, clickColDuringCommit = -99;
    std::string valueDuringCommit;
    owner.handler = [&](UINT code) {
        // The character is swapped while its own notification is handled, so typing "12.30" leaves
        // "12:30" in the edit.
        if (code == DTBN_EDITCHAR && Send(DTBM_GETEDITCHAR) == '.')
            Send(DTBM_SETEDITCHAR, ':');
        if (code == DTBN_ENDEDIT) {
            // The text is still in the edit; the owner may complete it.
            DataTableEdit* edit = OpenEdit();
            // A failed ASSERT returns from this lambda alone; the test body goes on.
            ASSERT_NE(edit, nullptr);
            CString text;
            edit->GetWindowText(text);
            textDuringEndEdit = text.str();
            edit->SetWindowText((text + " P").GetString());
        }
        if (code == DTBN_CELLEDITED) {
            clickRowDuringCommit = Send(DTBM_GETCLICKROW);
            clickColDuringCommit = Send(DTBM_GETCLICKCOL);
            std::uint32_t value = 0;
            // DTBM_GETCELLVALUE takes no cell and reads the current one, so the cell named by the
            // notification is made current first.
            Send(DTBM_SETCURCELL, clickColDuringCommit, clickRowDuringCommit);
            Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value));
            // Hours start at bit 11 and minutes fill the six bits from bit 5: 12:30 is 12 * 2048 +
            // 30 * 32 = 25536, which gives back 12 and 798 & 0x3F = 30.
            valueDuringCommit = std::to_string(value >> 11) + ":" + std::to_string((value >> 5) & 0x3F);
            EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 0); // the edit is gone
        }
    };
    ASSERT_EQ(Send(DTBM_SETFOCUSCELL, 1, 1), 0);
    ASSERT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 1);
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 1);
    // Typing replaces the selected text: "12", '.', "30".
    for (char32_t c : {U'1', U'2', U'.', U'3', U'0'})
        core.UserTypeCharacter(c);
    EXPECT_EQ(OpenEdit()->Text(), "12:30");
    core.UserAcceptEdit();

    EXPECT_EQ(owner.codes, (std::vector<UINT>{42, 16, 25, 25, 25, 25, 25, 43, 12, 17}));
    EXPECT_EQ(textDuringEndEdit, "12:30");
    // No click took place here, yet the click messages name the edited cell while the commit is
    // notified.
    EXPECT_EQ(clickRowDuringCommit, 1);
    EXPECT_EQ(clickColDuringCommit, 1);
    EXPECT_EQ(valueDuringCommit, "12:30"); // "12:30 P" is half past noon
    EXPECT_EQ(core.CellText(1, 1), "12:30 PM");
}

// The refusal is sent from inside the notification, before the edit exists. Code 42 therefore
// stands alone: nothing was opened, so neither 16 nor 17 follows.
TEST_F(EditTest, CancelEditDuringBeginEditKeepsTheEditClosed)
{
    owner.handler = [&](UINT code) {
        if (code == DTBN_BEGINEDIT)
            Send(DTBM_CANCELEDIT, 0, 1);
    };
    Send(DTBM_SETFOCUSCELL, 2, 0);
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 0);
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 0);
    EXPECT_EQ(Send(DTBM_GETEDITWND), 0);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{42}));
    // A later edit is not refused by the earlier cancel.
    owner.handler = nullptr;
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 1);
}

TEST_F(EditTest, ACancelledEditLeavesTheCellAndSendsOnlyEditClosed)
{
    Send(DTBM_SETFOCUSCELL, 2, 0);
    // The starting character replaces the cell's text instead of being added to "Alpha", and it is
    // notified with one 25 like a typed one.
    ASSERT_TRUE(core.UserBeginEdit(U'Z'));
    EXPECT_EQ(OpenEdit()->Text(), "Z");
    core.UserCancelEdit();
    EXPECT_EQ(owner.codes, (std::vector<UINT>{42, 16, 25, 17}));
    EXPECT_EQ(CellTextAt(0, 2), "Alpha");
}

TEST_F(EditTest, EditsRespectTheColumnAndItsMaximumLength)
{
    Send(DTBM_SETFOCUSCELL, 4, 0); // CHARGE is not editable
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 0);
    // The column's attribute is checked before the owner is asked, so not even 42 is sent.
    EXPECT_TRUE(owner.codes.empty());

    Send(DTBM_SETFOCUSCELL, 2, 0);
    ASSERT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 1);
    for (char32_t c : std::u32string(U"abcdefghijkl"))
        core.UserTypeCharacter(c);
    EXPECT_EQ(OpenEdit()->Text(), "abcdefghi"); // maximum length 10 with the terminator
    // Closing by message keeps the text, unlike UserCancelEdit; the next line finds it in the
    // cell.
    Send(DTBM_EDITCELL, DT_EDIT_CLOSE);
    EXPECT_EQ(CellTextAt(0, 2), "abcdefghi");
    EXPECT_EQ(owner.codes.back(), static_cast<UINT>(DTBN_EDITCLOSED));
}

// The owner still gets 43, because the text is judged after that notification. As it cannot be
// read as a time, 12 is left out and 17 ends the edit. SetWindowText, unlike typing, adds no 25.
TEST_F(EditTest, AnUnreadableTimeLeavesTheCellAsItWas)
{
    Send(DTBM_SETFOCUSCELL, 1, 0);
    ASSERT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 1);
    OpenEdit()->SetWindowText("99:99");
    core.UserAcceptEdit();
    EXPECT_EQ(owner.codes, (std::vector<UINT>{42, 16, 43, 17}));
    EXPECT_EQ(core.CellText(0, 1), "12:00 AM");
}

// A check box toggles without opening an edit, so 16 and 17 are absent, but 42 can still refuse
// the change. The second click would turn 1 back into 0 if the refusal were ignored.
TEST_F(EditTest, ClickingACheckBoxGoesThroughTheGateAndCommits)
{
    core.UserClick(0, 3);
    EXPECT_EQ(core.CellNumber(0, 3), 1);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{18, 48, 51, 26, 42, 12}));
    owner.handler = [&](UINT code) {
        if (code == DTBN_BEGINEDIT)
            Send(DTBM_CANCELEDIT, 0, 1);
    };
    core.UserClick(0, 3);
    EXPECT_EQ(core.CellNumber(0, 3), 1);
}

// Special places are negative numbers: row -4 is the header and -3 means no row. The column is
// compared as 16 bits, so -5 appears as 0xFFFB (row header) and -6 as 0xFFFA (no column).
struct ClickCase {
    const char* what;
    int row;
    int column;
    LONG clickRow;
    WORD clickCol;
    std::vector<UINT> codes;
};

class ClickTest : public EditTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, TheNotificationCellTellsWhere)
{
    const ClickCase& c = GetParam();
    std::vector<std::pair<LONG, WORD>> seen;
    owner.handler = [&](UINT code) {
        // A click on a cell is recorded twice, for the click and for the cell click; the checks
        // below use the first entry.
        if (code == DTBN_CLICK || code == DTBN_CELLCLICK)
            seen.emplace_back(Send(DTBM_GETCLICKROW), static_cast<WORD>(Send(DTBM_GETCLICKCOL)));
    };
    core.UserClick(c.row, c.column);
    EXPECT_EQ(owner.codes, c.codes);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().first, c.clickRow);
    EXPECT_EQ(seen.front().second, c.clickCol);
}

// The fixture has two rows, so row 7 lies below them. A place with a real row changes the
// selection (48, 51) even beside the columns; code 26 needs a real cell as well.
INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest,
                         ::testing::Values(ClickCase{"header", DT_HEADER_ROW, 2, -4, 2, {18}},
                                           ClickCase{"corner", DT_HEADER_ROW, kRowHeaderColumn, -4, 0xFFFB, {18}},
                                           ClickCase{"row header", 1, kRowHeaderColumn, 1, 0xFFFB, {18, 48, 51}},
                                           ClickCase{"cell", 1, 2, 1, 2, {18, 48, 51, 26}},
                                           ClickCase{"below the rows", 7, 2, -3, 0xFFFA, {18}},
                                           ClickCase{"beside the columns", 0, kNoCellColumn, 0, 0xFFFA, {18, 48, 51}}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "row header" becomes "row_header".
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(EditTest, TheOwnerSeesTheSelectionBeforeTheClickChangesIt)
{
    // A row-header click on the only selected row: the owner sees it selected, alone.
    Send(DTBM_SELECTROW, 1, 1);
    owner.codes.clear();
    // Starts at -1, which neither expected answer equals, so a handler that did not run would
    // show.
    LONG selectedDuringClick = -1, countDuringClick = -1;
    owner.handler = [&](UINT code) {
        if (code == DTBN_CLICK) {
            selectedDuringClick = Send(DTBM_GETROWSELECT, 0, Send(DTBM_GETCLICKROW));
            countDuringClick = Send(DTBM_GETSELCOUNT);
        }
    };
    core.UserClick(1, kRowHeaderColumn);
    EXPECT_EQ(selectedDuringClick, 1);
    EXPECT_EQ(countDuringClick, 1);
    // A click on another row's header: that row was not selected when the owner looked.
    core.UserClick(0, kRowHeaderColumn);
    EXPECT_EQ(selectedDuringClick, 0);
    EXPECT_EQ(Send(DTBM_GETFIRSTSEL), 0);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 1);
}

// The shift click extends from row 0 to row 2, giving three rows. The control click takes row 1
// out again, but the focus still moves to it.
TEST_F(EditTest, ShiftAndControlClicksExtendAndToggleTheSelection)
{
    AddRowCells(300, {"", "Gamma"});
    core.UserClick(0, 2);
    core.UserClick(2, 2, {.shift = true});
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 3);
    core.UserClick(1, 2, {.control = true});
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 2);
    EXPECT_EQ(Send(DTBM_GETROWSELECT, 0, 1), 0);
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 1);
    EXPECT_EQ(Send(DTBM_GETFOCUSCOL), 2);
}

// The double click sends its own single code, without click or selection codes, and does so
// although column 4 is not editable.
TEST_F(EditTest, ADoubleClickOpensTheCellForTheOwner)
{
    LONG row = -1, col = -1;
    owner.handler = [&](UINT code) {
        if (code == DTBN_OPENCELL) {
            row = Send(DTBM_GETCLICKROW);
            col = Send(DTBM_GETCLICKCOL);
        }
    };
    core.UserDoubleClick(1, 4);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{11}));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 4);
}

// Owners may change the rows while they handle a notification; the table carries on safely.
TEST_F(EditTest, RowsDeletedByTheOwnerDuringNotificationsAreNotTouched)
{
    // One click on a check box passes through all these notifications, so each round removes the
    // rows at a different stage. A row count of 0 also shows that the notification came, since the
    // handler does the deleting.
    for (UINT deleteOn : {DTBN_CLICK, DTBN_CELLCLICK, DTBN_BEGINEDIT, DTBN_SELCHANGE}) {
        Send(DTBM_DELETEALLROWS);
        AddRowCells(1, {"", "A"});
        AddRowCells(2, {"", "B"});
        owner.handler = [&](UINT code) {
            if (code == deleteOn) {
                owner.handler = nullptr;
                Send(DTBM_DELETEALLROWS);
            }
        };
        core.UserClick(1, 3); // a check-box cell: click, selection, cell click, gate
        EXPECT_EQ(Send(DTBM_GETROWCOUNT), 0) << deleteOn;
        EXPECT_EQ(Send(DTBM_GETFOCUSROW), -3) << deleteOn;
    }
}

TEST_F(EditTest, DeletingTheEditedRowClosesTheEdit)
{
    Send(DTBM_SETFOCUSCELL, 2, 1);
    ASSERT_EQ(Send(DTBM_EDITCELL, DT_EDIT_OPEN), 1);
    // Kept from before the deletion, to be looked up once its edit is gone.
    const LONG handle = Send(DTBM_GETEDITWND);
    Send(DTBM_SETCURCELL, 0, 1);
    Send(DTBM_DELETEROW);
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 0);
    EXPECT_EQ(EditFromHandle(handle), nullptr); // a stale handle finds nothing
    // Row 1 had the focus; after its deletion the focus is on the one row left.
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 0);
}

} // namespace
} // namespace qm::datatable::testing
