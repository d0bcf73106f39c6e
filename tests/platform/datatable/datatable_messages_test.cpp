// The grid's answers to the program's messages.
#include <cstring>

#include "TableFixture.h"
#include "platform/datatable/DosDateTime.h"

namespace qm::datatable::testing {
namespace {

// The wrapper forwards each message to the window attached to it and answers -2 when there is
// none. These tests send messages through it and compare the answers, the cells and the recorded
// notifications. Most messages that work on a cell or row take none as an argument:
// DTBM_SETCURCELL chooses it first, with the column in wParam and the row in lParam.
TEST(CDataTableTest, WithoutAWindowEveryMessageAnswersMinusTwoAndSendsNothing)
{
    CDataTable table;
    const UINT messages[] = {DTBM_GETROWCOUNT,  DTBM_GETCOLCOUNT, DTBM_SETCURCELL, DTBM_GETCELLVALUE,
                             DTBM_SETCELLVALUE, DTBM_ADDROW,      DTBM_FINDCOLUMN, DTBM_GETFIRSTSEL,
                             DTBM_GETSORTKEY,   DTBM_EDITCELL,    DTBM_GETCLICKCOL};
    for (UINT message : messages)
        EXPECT_EQ(table.SendTableMessage(message, 0, 0), -2) << message;

    // Attached, the same wrapper reaches the window; detached again it answers -2.
    CDataTableCore core;
    table.Attach(&core);
    EXPECT_EQ(table.SendTableMessage(DTBM_SETCOLCOUNT, 3, 0), 0);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETCOLCOUNT, 0, 0), 3);
    // Detach hands the window back without ending it. The core is declared after the wrapper and
    // so destroyed before it, and by then the wrapper no longer points to it.
    EXPECT_EQ(table.Detach(), &core);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETCOLCOUNT, 0, 0), -2);
}

class MessagesTest : public TableFixture {
protected:
    // With the key in column 0 these are columns 1 to 5, six in all. The maximum lengths count the
    // terminator.
    void SetUp() override
    {
        Define({{"START_DATE", DT_TYPE_DATE, DT_ATTR_EDITABLE, 0, "MM/DD/YYYY"},
                {"START_TIME", DT_TYPE_TIME, DT_ATTR_EDITABLE, 0, "h:mm PM"},
                {"PROJECT", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 255},
                {"MARK", DT_TYPE_CHECK, DT_ATTR_EDITABLE, 0},
                {"NOTES", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 1000}});
    }
};

// Negative answers have fixed meanings: -4 is no such column and -3 no such row or sort key. A
// 16-bit answer carries the same number in its low half, so -3 reads as 0xFFFD. For a failed call
// that promises no particular value, the test asks just for something other than 0.
TEST_F(MessagesTest, AnswersOfTheSpecialValueTable)
{
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "PROJECT"), 3);
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "project"), -4); // names compare exactly
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "CHARGE"), -4);
    EXPECT_EQ(Send(DTBM_GETFIRSTSEL), -3);
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), -3);
    EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, 1)), 0xFFFD);
    EXPECT_NE(Send(DTBM_SETCURCELL, 0, 0), 0);  // no rows
    EXPECT_NE(Send(DTBM_SETCURCELL, 99, 0), 0); // no column
    EXPECT_EQ(Send(DTBM_GETCOLATTR, 0), DT_ATTR_HIDDEN);
    EXPECT_EQ(Send(DTBM_GETCOLCOUNT), 6);
    EXPECT_EQ(Send(DTBM_GETCOLWIDTH, DT_ROW_HEADER_COL), 10);

    char title[256];
    EXPECT_EQ(Send(DTBM_GETCOLTITLE, 0, reinterpret_cast<LPARAM>(title)), 0);
    EXPECT_STREQ(title, "Position");
    EXPECT_EQ(Send(DTBM_GETCOLNAME, 3, reinterpret_cast<LPARAM>(title)), 0);
    EXPECT_STREQ(title, "PROJECT");
    EXPECT_NE(Send(DTBM_GETCOLTITLE, 40, reinterpret_cast<LPARAM>(title)), 0);
    // Column numbers are masked to 16 bits.
    EXPECT_EQ(Send(DTBM_GETCOLNAME, 0x10003, reinterpret_cast<LPARAM>(title)), 0);
    EXPECT_STREQ(title, "PROJECT");
}

// DTBM_ADDROW answers the position of the new row. The failed call with -2 leaves no current row,
// so the first addition lands at the end, at 2. The second goes in at 1 and pushes the rows after
// it down. Both were added without data and have key 0, hence 10, 0, 20, 0.
TEST_F(MessagesTest, SetCurCellMinusTwoFailsAndAddRowThenAppends)
{
    AddRowCells(10, {});
    AddRowCells(20, {});
    EXPECT_NE(Send(DTBM_SETCURCELL, 0, -2), 0);
    EXPECT_EQ(Send(DTBM_ADDROW, 0, 0), 2);
    // With a current row, the new row goes before it.
    Send(DTBM_SETCURCELL, 0, 1);
    EXPECT_EQ(Send(DTBM_ADDROW, 0, 0), 1);
    EXPECT_EQ(Keys(), (std::vector<LONG>{10, 0, 20, 0}));
}

TEST_F(MessagesTest, DateAndTimeCellsHoldMsDosValues)
{
    AddRowCells(1, {});
    // The date packs years since 1980, month and day: 23 * 512 + 12 * 32 + 17 = 12177, or 0x2F91.
    const std::uint16_t date = PackDosDate(2003, 12, 17);
    // Seconds are stored halved, so 31 becomes 15: 17 * 2048 + 45 * 32 + 15 = 36271, or 0x8DAF. An
    // odd second cannot be read back exactly.
    const std::uint16_t time = PackDosTime(17, 45, 31);
    EXPECT_EQ(date, 0x2F91);
    EXPECT_EQ(time, 0x8DAF);
    // The table reads exactly two bytes: the bytes after them must not matter.
    unsigned char dateBytes[4] = {0x91, 0x2F, 0xEE, 0xEE};
    unsigned char timeBytes[4] = {0xAF, 0x8D, 0xEE, 0xEE};
    Send(DTBM_SETCURCELL, 1, 0);
    EXPECT_EQ(Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(dateBytes)), 0);
    Send(DTBM_SETCURCELL, 2, 0);
    EXPECT_EQ(Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(timeBytes)), 0);

    // Starts with all bits set, so the first comparison shows that reading a date also clears the
    // upper two bytes.
    std::uint32_t value = 0xFFFFFFFF;
    Send(DTBM_SETCURCELL, 1, 0);
    EXPECT_EQ(Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value)), 0);
    EXPECT_EQ(value, 0x2F91u);
    Send(DTBM_SETCURCELL, 2, 0);
    EXPECT_EQ(Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value)), 0);
    EXPECT_EQ(value & 0xFFFF, 0x8DAFu);
    // Shown in the column's pattern, without seconds.
    EXPECT_EQ(core.CellText(0, 1), "12/17/2003");
    EXPECT_EQ(core.CellText(0, 2), "5:45 PM");
}

TEST_F(MessagesTest, TextCellsKeepAtMostMaximumLengthMinusOne)
{
    AddRowCells(1, {"", "", "Design"});
    // Longer than the column's 255, which leaves room for 254 characters and the terminator.
    const std::string longText(300, 'x');
    Send(DTBM_SETCURCELL, 3, 0);
    SendText(DTBM_SETCELLVALUE, 0, longText.c_str());
    EXPECT_EQ(CellTextAt(0, 3), std::string(254, 'x'));
    // A check box holds 0 or 1.
    LONG checked = 7, read = -1;
    Send(DTBM_SETCURCELL, 4, 0);
    Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&checked));
    Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read, 1);
    // No current cell: reading and writing fail.
    Send(DTBM_SETCURCELL, 0, -2);
    EXPECT_LT(SendText(DTBM_SETCELLVALUE, 0, "x"), 0);
    EXPECT_NE(Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&read)), 0);
}

// Row numbers shift with each deletion while the selection stays with its rows. Rows 1, 2 and 4
// have keys 2, 3 and 5. Deleting row 1 moves the others to 1 and 3, the next deletion moves the
// last one to 2, and keys 1, 4 and 6 remain.
TEST_F(MessagesTest, DeletingTheSelectedRowsOneByOneEnds)
{
    for (LONG k = 1; k <= 6; ++k)
        AddRowCells(k, {});
    for (LONG r : {1, 2, 4})
        Send(DTBM_SELECTROW, 1, r);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 3);
    LONG rows[3];
    Send(DTBM_GETSELROWS, 0, reinterpret_cast<LPARAM>(rows));
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[2], 4);
    EXPECT_EQ(Send(DTBM_GETNEXTSEL, 0, 2), 4);
    EXPECT_EQ(Send(DTBM_GETNEXTSEL, 0, 4), -3);

    int deleted = 0;
    // The bound of 10 ends the loop even if a deleted row stayed in the selection.
    while (Send(DTBM_GETSELCOUNT) != 0 && deleted < 10) {
        const LONG first = Send(DTBM_GETFIRSTSEL);
        ASSERT_EQ(Send(DTBM_SETCURCELL, 0, first), 0);
        ASSERT_EQ(Send(DTBM_DELETEROW), 0);
        ++deleted;
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(Keys(), (std::vector<LONG>{1, 4, 6}));
    EXPECT_EQ(Send(DTBM_GETFIRSTSEL), -3);
}

// Each real change sends one pair, 48 and then 51. Four of the six calls that touch the selection
// or rows make a change: selecting row 0, selecting all, deleting a selected row and clearing the
// rest.
TEST_F(MessagesTest, SelectionChangesNotifyFortyEightThenFiftyOne)
{
    AddRowCells(1, {});
    AddRowCells(2, {});
    owner.codes.clear();
    Send(DTBM_SELECTROW, 1, 0);
    Send(DTBM_SELECTROW, 1, 0); // no change: no notification
    Send(DTBM_SELECTALL, 1);
    Send(DTBM_SETCURCELL, 0, 0);
    Send(DTBM_DELETEROW); // a selected row leaves the selection
    Send(DTBM_SELECTALL, 0);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{48, 51, 48, 51, 48, 51, 48, 51}));
    EXPECT_EQ(owner.lastControlId, 197u);
}

TEST_F(MessagesTest, SavedViewValuesAndOptionsComeBackUnchanged)
{
    Send(DTBM_SETSTATEWORDA, 0x1234);
    // Above 0x7FFF, so a word widened with its sign would come back negative and fail.
    Send(DTBM_SETSTATEWORDB, 0xBEEF);
    Send(DTBM_SETVIEWVALUE, 2, 0x01020304);
    Send(DTBM_SETVIEWVALUE, 6, -77);
    // The arguments are the other way round here: DTBM_SETVIEWVALUE takes the index in wParam and
    // the value in lParam, DTBM_SETVIEWWORD the value first and the index second. Value 2 and word
    // 2 are stored apart.
    Send(DTBM_SETVIEWWORD, 0x0A0B, 2);
    Send(DTBM_SETVIEWWORD, 0x0C0D, 3);
    EXPECT_EQ(Send(DTBM_GETSTATEWORDA), 0x1234);
    EXPECT_EQ(Send(DTBM_GETSTATEWORDB), 0xBEEF);
    EXPECT_EQ(Send(DTBM_GETVIEWVALUE, 2), 0x01020304);
    EXPECT_EQ(Send(DTBM_GETVIEWVALUE, 6), -77);
    EXPECT_EQ(Send(DTBM_GETVIEWWORD, 0, 2), 0x0A0B);
    EXPECT_EQ(Send(DTBM_GETVIEWWORD, 0, 3), 0x0C0D);

    const LONG style = Send(DTBM_GETSTYLE);
    Send(DTBM_SETSTYLE, 0, style | DT_SETUP_STYLE);
    // Equality holds only if the default style has no bit outside DT_SETUP_STYLE.
    EXPECT_EQ(static_cast<DWORD>(Send(DTBM_GETSTYLE)), DT_SETUP_STYLE);
    const LONG v = Send(DTBM_GETROWHEIGHTVALUE);
    Send(DTBM_SETROWHEIGHTVALUE, 2 * v);
    EXPECT_EQ(Send(DTBM_GETROWHEIGHTVALUE), 2 * v);

    SendText(DTBM_ADDMENUITEM, 32785, "Edit Time Table Cell");
    SendText(DTBM_ADDMENUITEM, 32770, "Edit Time Table Row...");
    ASSERT_EQ(core.MenuItems().size(), 2u);
    // The command is read during its notification. The check on the last code below shows that
    // this handler was reached.
    owner.handler = [this](UINT code) {
        if (code == DTBN_MENUCOMMAND) {
            EXPECT_EQ(Send(DTBM_GETMENUCMD), 32770);
        }
    };
    core.UserChooseMenuCommand(32770);
    EXPECT_EQ(owner.codes.back(), static_cast<UINT>(DTBN_MENUCOMMAND));
}

TEST_F(MessagesTest, RowFontAndCellHeightFollowTheCurrentRow)
{
    AddRowCells(1, {});
    AddRowCells(2, {});
    LOGFONT bold;
    bold.lfWeight = FW_BOLD;
    Send(DTBM_SETCURCELL, 0, 1);
    Send(DTBM_SETROWFONT, 0, reinterpret_cast<LPARAM>(&bold));
    // A null font means that the row has none of its own; row 0 keeps that state, since the
    // message changed the current row alone.
    ASSERT_NE(core.RowFont(1), nullptr);
    EXPECT_EQ(core.RowFont(1)->lfWeight, FW_BOLD);
    EXPECT_EQ(core.RowFont(0), nullptr);
    Send(DTBM_RESETROWFONT);
    EXPECT_EQ(core.RowFont(1), nullptr);

    const LONG height = Send(DTBM_GETCELLHEIGHT);
    Send(DTBM_SETCELLHEIGHT, 0, 3 * height);
    EXPECT_EQ(Send(DTBM_GETCELLHEIGHT), 3 * height);
    Send(DTBM_SETCELLHEIGHT, 0, height);
    EXPECT_EQ(Send(DTBM_GETCELLHEIGHT), height);
}

// The Edit Job Lists table's 592-byte row buffer.
TEST(RowBufferTest, JobListLayoutRoundTrips)
{
    RecordingOwner owner;
    CDataTableCore core(&owner, 218);
    CDataTable table(&core);
    auto send = [&](UINT m, WPARAM w, LPARAM l) { return table.SendTableMessage(m, w, l); };
    struct Def {
        int type;
        int maxLength;
        const char* name;
    } defs[] = {{DT_TYPE_KEY, 0, "POSITION"},     {DT_TYPE_TEXT, 255, "NAME"},  {DT_TYPE_TEXT, 255, "HOURLY_RATE"},
                {DT_TYPE_TEXT, 37, "ID"},         {DT_TYPE_CHECK, 0, "ACTIVE"}, {DT_TYPE_CHECK, 0, "IN QB"},
                {DT_TYPE_TEXT, 32, "ENTITY TYPE"}};
    send(DTBM_SETCOLCOUNT, 7, 0);
    for (WPARAM c = 0; c < 7; ++c) {
        send(DTBM_SETCOLTYPE, c, defs[c].type);
        // Zero marks the columns without a length of their own, the key and the check boxes.
        if (defs[c].maxLength)
            send(DTBM_SETCOLMAXLEN, c, defs[c].maxLength);
        send(DTBM_SETCOLNAME, c, reinterpret_cast<LPARAM>(defs[c].name));
    }
    // Zeroed, so the skipped byte and the rest of each text field have a known value.
    unsigned char buffer[592] = {};
    const std::int32_t slot = 3, active = 1, inQb = 0;
    std::memcpy(buffer + 0, &slot, 4);
    std::strcpy(reinterpret_cast<char*>(buffer + 4), "Design");
    std::strcpy(reinterpret_cast<char*>(buffer + 259), "$45.00");
    std::strcpy(reinterpret_cast<char*>(buffer + 514), "80000001-1234567890");
    std::memcpy(buffer + 552, &active, 4);
    std::memcpy(buffer + 556, &inQb, 4);
    std::strcpy(reinterpret_cast<char*>(buffer + 560), "Customer");

    // Leaves no current row, so the addition appends and answers 0, the first position.
    send(DTBM_SETCURCELL, 0, -2);
    EXPECT_EQ(send(DTBM_ADDROW, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(core.CellText(0, 1), "Design");
    EXPECT_EQ(core.CellText(0, 2), "$45.00");
    EXPECT_EQ(core.CellText(0, 3), "80000001-1234567890");
    EXPECT_EQ(core.CellNumber(0, 4), 1);
    EXPECT_EQ(core.CellNumber(0, 5), 0);
    EXPECT_EQ(core.CellText(0, 6), "Customer");
    // The key comes from the buffer's first four bytes, not from the row's position.
    EXPECT_EQ(core.CellNumber(0, 0), 3);

    // Rewriting the row through the buffer.
    std::strcpy(reinterpret_cast<char*>(buffer + 4), "Drafting");
    // The row messages below name no row; they rewrite the current one.
    send(DTBM_SETCURCELL, 0, 0);
    send(DTBM_PRESETROWDATA, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(send(DTBM_SETROWDATA, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(core.CellText(0, 1), "Drafting");
}

} // namespace
} // namespace qm::datatable::testing
