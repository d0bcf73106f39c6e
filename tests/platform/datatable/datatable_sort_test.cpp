// Sort levels: the rows stay ordered by the levels the table holds, and small changes move only
// the rows that changed.
#include <algorithm>

#include "TableFixture.h"
#include "platform/base/CString.h"
#include "platform/base/LocaleFormatValues.h"

namespace qm::datatable::testing {
namespace {

class SortTest : public TableFixture {
protected:
    void SetUp() override
    {
        Define({{"CLIENT", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 255},
                {"PROJECT", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 255},
                {"NOTES", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 255}});
        AddRowCells(1, {"beta", "x", "n1"});
        AddRowCells(2, {"Alpha", "y", "n2"});
        AddRowCells(3, {"alpha", "a", "n3"});
        AddRowCells(4, {"Beta", "b", "n4"});
        AddRowCells(5, {"gamma", "a", "n5"});
    }
    void SetLevel(LPARAM level, WPARAM key, bool ascending, bool noCase)
    {
        EXPECT_EQ(Send(DTBM_SETSORTKEY, key, level), 0);
        EXPECT_EQ(Send(DTBM_SETSORTASC, ascending, level), 0);
        EXPECT_EQ(Send(DTBM_SETSORTNOCASE, noCase, level), 0);
    }
    void SetText(LONG row, WPARAM column, const char* text)
    {
        Send(DTBM_SETCURCELL, column, row);
        SendText(DTBM_SETCELLVALUE, 0, text);
    }
};

TEST_F(SortTest, LevelsOrderTheRowsAndAreReadBack)
{
    SetLevel(1, 1, true, true);   // client, without regard to case
    SetLevel(2, 2, false, false); // project, descending
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 3, 1, 4, 5}));
    EXPECT_EQ(Send(DTBM_GETSORTKEY, 0, 2), 2);
    EXPECT_EQ(Send(DTBM_GETSORTASC, 0, 2), 0);
    EXPECT_EQ(Send(DTBM_GETSORTNOCASE, 0, 1), 1);
    EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, 3)), 0xFFFD);
    EXPECT_NE(Send(DTBM_SETSORTKEY, 40, 3), 0); // no such column
    EXPECT_NE(Send(DTBM_SETSORTKEY, 1, 4), 0);  // no such level

    // Case-sensitive comparison puts upper case first.
    SetLevel(1, 1, true, false);
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 2);
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 4, 3, 1, 5}));
}

TEST_F(SortTest, ChangingAKeyCellMovesOnlyThatRowAndAnswersItsNewPlace)
{
    SetLevel(1, 1, true, true);
    SetLevel(2, 2, true, true);
    Keys();
    const int sorts = core.FullSortCount();
    EXPECT_EQ(Keys(), (std::vector<LONG>{3, 2, 4, 1, 5}));
    Send(DTBM_SETCURCELL, 1, 0); // the first row ("alpha", "a")
    EXPECT_EQ(SendText(DTBM_SETCELLVALUE, 0, "zulu"), 4);
    EXPECT_EQ(Send(DTBM_GETCURROW), 4); // the current cell follows its row
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 4, 1, 5, 3}));
    // A cell that is no key moves nothing.
    SetText(0, 3, "zzz");
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 4, 1, 5, 3}));
    EXPECT_EQ(core.FullSortCount(), sorts);
}

TEST_F(SortTest, LiftingAndRestoringTheLevelsAroundAnUpdateSortsNothingAgain)
{
    SetLevel(1, 1, true, true);
    Keys();
    const int sorts = core.FullSortCount();
    // What the document does around a row write: clear the levels, write, restore them.
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 1);
    SetText(0, 1, "omega"); // row of key 2 or 3 ("alpha")
    const LONG moved = KeyAt(0);
    EXPECT_EQ(KeyAt(0), moved); // stays where it is while no level is held
    SetLevel(1, 1, true, true);
    Send(DTBM_REDRAWROW, 0, DT_HEADER_ROW);
    EXPECT_EQ(KeyAt(4), moved);
    EXPECT_EQ(core.FullSortCount(), sorts);
}

TEST_F(SortTest, RowsAddedWhileTheLevelsAreLiftedFindTheirPlace)
{
    SetLevel(1, 1, true, true);
    Keys();
    Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 1);
    AddRowCells(6, {"aardvark", "q", ""});
    AddRowCells(7, {"delta", "q", ""});
    SetLevel(1, 1, true, true);
    EXPECT_EQ(Keys(), (std::vector<LONG>{6, 2, 3, 1, 4, 7, 5}));
}

TEST_F(SortTest, KeptSortedAttributeSetAndClearedSortsOnce)
{
    const LONG attr = Send(DTBM_GETCOLATTR, 2);
    Send(DTBM_SETCOLATTR, 2, attr | DT_ATTR_KEEP_SORTED);
    Send(DTBM_SETCOLATTR, 2, attr);
    EXPECT_EQ(Keys(), (std::vector<LONG>{3, 5, 4, 1, 2}));
    // Cleared again: rows are written where they are.
    SetText(0, 2, "zz");
    EXPECT_EQ(KeyAt(0), 3);
}

TEST_F(SortTest, HeaderClicksChooseTheFirstLevelAndToggleItsDirection)
{
    core.UserClick(DT_HEADER_ROW, 2);
    EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, 1)), 0xFFFD); // header sorting is off
    Send(DTBM_SETHEADERSORT, 1, 1);
    Send(DTBM_SETSORTCHEVRON, 1, 1);
    core.UserClick(DT_HEADER_ROW, 1);
    core.UserClick(DT_HEADER_ROW, 2);
    EXPECT_EQ(Send(DTBM_GETSORTKEY, 0, 1), 2);
    EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, 2)), 0xFFFD); // a plain click sorts by one column
    EXPECT_EQ(Keys(), (std::vector<LONG>{3, 5, 4, 1, 2}));
    core.UserClick(DT_HEADER_ROW, 2);
    EXPECT_EQ(Send(DTBM_GETSORTASC, 0, 1), 0);
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 1, 4, 3, 5})); // ties keep their order
    bool ascending = true;
    EXPECT_EQ(core.SortLevelOf(2, &ascending), 1);
    EXPECT_FALSE(ascending);
}

// As the Sort dialog tells the user: a click sorts by the clicked column alone; Ctrl+click adds
// the column as another sort level, or turns the direction of a column already sorted.
TEST_F(SortTest, CtrlClickingHeadersAddsLevelsAndTurnsTheirDirection)
{
    Send(DTBM_SETHEADERSORT, 1, 1);
    struct Click {
        WPARAM column;
        bool control;
    };
    struct Case {
        std::vector<Click> clicks;
        std::vector<std::pair<WORD, LONG>> levels; // key and ascending flag of levels 1 to 3
    };
    const WORD none = 0xFFFD;
    const Case cases[] = {
        {{{1, false}, {2, true}}, {{1, 1}, {2, 1}, {none, 1}}},
        {{{1, false}, {2, true}, {2, true}}, {{1, 1}, {2, 0}, {none, 1}}},
        {{{1, false}, {2, true}, {1, true}}, {{1, 0}, {2, 1}, {none, 1}}},
        {{{1, false}, {2, true}, {3, true}, {1, false}}, {{1, 0}, {none, 1}, {none, 1}}},
        {{{1, false}, {2, true}, {3, true}, {3, false}}, {{3, 1}, {none, 1}, {none, 1}}},
        {{{3, true}, {1, true}, {2, true}}, {{3, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        for (LPARAM level = 1; level <= 3; ++level)
            Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, level);
        for (const Click& click : c.clicks)
            core.UserClick(DT_HEADER_ROW, static_cast<int>(click.column), {false, click.control});
        for (LPARAM level = 1; level <= 3; ++level) {
            const auto& [key, ascending] = c.levels[static_cast<size_t>(level - 1)];
            EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, level)), key) << "level " << level;
            if (key != none) {
                EXPECT_EQ(Send(DTBM_GETSORTASC, 0, level), ascending) << "level " << level;
            }
        }
    }
    // Ctrl+clicks: client, then project turned to descending; ties of client follow the project.
    for (LPARAM level = 1; level <= 3; ++level)
        Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, level);
    core.UserClick(DT_HEADER_ROW, 1, {false, true});
    core.UserClick(DT_HEADER_ROW, 2, {false, true});
    core.UserClick(DT_HEADER_ROW, 2, {false, true});
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 3, 1, 4, 5})); // y before a, x before b
}

TEST_F(SortTest, AMovedColumnKeepsItsNameItsCellsAndItsSortLevel)
{
    SetLevel(1, 1, true, true);
    core.UserMoveColumn(1, 3); // CLIENT becomes the last column
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "CLIENT"), 3);
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "PROJECT"), 1);
    EXPECT_EQ(Send(DTBM_GETSORTKEY, 0, 1), 3);
    EXPECT_EQ(CellTextAt(0, 3), "Alpha");
    core.UserMoveColumn(3, 0); // the key column stays first
    EXPECT_EQ(SendText(DTBM_FINDCOLUMN, 0, "POSITION"), 0);
}

} // namespace
} // namespace qm::datatable::testing

namespace qm::datatable::testing {
namespace {

// The full sort compares packed key prefixes first; the result must agree with comparing the
// texts themselves, for long shared prefixes and letters beyond ASCII alike.
TEST_F(SortTest, AmountsLengthsOfTimeAndNumberedNamesSortByTheirValue)
{
    struct Case {
        const char* decimal;
        std::vector<std::string> texts; // in ascending order
    };
    const Case cases[] = {
        {".", {"$0.00", "$5.00", "$90.75", "$247.50", "$999.99", "$1,234.50", "$12,000.00"}},
        {",", {"0,5 \xE2\x82\xAC", "5,00 \xE2\x82\xAC", "90,75 \xE2\x82\xAC", "1.234,50 \xE2\x82\xAC"}},
        {".", {"00:15", "02:45", "9:30", "10:00", "100:00"}},
        {".", {"0.25", "2.5", "2.75", "10.125"}},
        {".", {"task 2", "Task 9", "Task 10", "Task 10 b", "Task 100"}},
    };
    for (const Case& c : cases) {
        CLocaleFormatValues formats;
        formats.m_decimalSeparator = c.decimal;
        qm::SetLocaleFormats(formats);
        Send(DTBM_DELETEALLROWS);
        for (size_t i = c.texts.size(); i-- > 0;) // added in reverse
            AddRowCells(static_cast<LONG>(i), {c.texts[i], "", ""});
        for (bool ascending : {true, false}) {
            SetLevel(1, 1, ascending, true);
            std::vector<std::string> shown;
            for (LONG r = 0; r < Send(DTBM_GETROWCOUNT); ++r)
                shown.push_back(CellTextAt(r, 1));
            std::vector<std::string> wanted = c.texts;
            if (!ascending)
                std::reverse(wanted.begin(), wanted.end());
            EXPECT_EQ(shown, wanted) << "ascending " << ascending;
        }
    }
    qm::SetLocaleFormats(CLocaleFormatValues{});
}

TEST_F(SortTest, FullSortAgreesWithTheTextComparison)
{
    Send(DTBM_DELETEALLROWS);
    const char* texts[] = {"Website redesign phase two B",
                           "website redesign phase two a",
                           "\xC3\x89t\xC3\xA9",
                           "ete",
                           "\xC3\xA9t\xC3\xA9 2",
                           "Zebra",
                           "zebra",
                           "",
                           "Website redesign phase two",
                           "K",
                           "k",
                           "Website redesign phase two A"};
    LONG key = 0;
    for (const char* text : texts)
        AddRowCells(++key, {text, std::to_string(key % 3), ""});
    for (bool noCase : {true, false})
        for (bool ascending : {true, false}) {
            SetLevel(1, 1, ascending, noCase);
            SetLevel(2, 2, true, false);
            const LONG rows = Send(DTBM_GETROWCOUNT);
            for (LONG r = 1; r < rows; ++r) {
                const std::string a = CellTextAt(r - 1, 1), b = CellTextAt(r, 1);
                int c = noCase ? qm::CompareNoCase(a, b) : a.compare(b);
                if (!ascending)
                    c = -c;
                EXPECT_LE(c, 0) << a << " before " << b << " noCase " << noCase << " ascending " << ascending;
                if (c == 0) {
                    EXPECT_LE(CellTextAt(r - 1, 2), CellTextAt(r, 2)) << a;
                }
            }
        }
}

} // namespace
} // namespace qm::datatable::testing

namespace qm::datatable::testing {
namespace {

TEST_F(SortTest, ARowAddedWhileSortedFindsItsPlaceAndRewritesDoNotMoveRows)
{
    SetLevel(1, 1, true, true);
    EXPECT_EQ(Keys(), (std::vector<LONG>{2, 3, 1, 4, 5}));
    // Added empty: an empty client belongs first, and the answer says so.
    Send(DTBM_SETCURCELL, 0, -2);
    EXPECT_EQ(Send(DTBM_ADDROW), 0);
    EXPECT_EQ(AddRowCells(6, {"delta"}), 5); // after the empty row and the four a's and b's
    EXPECT_EQ(KeyAt(5), 6);
    // Writing a key cell with the value it holds moves nothing and sorts nothing.
    const int sorts = core.FullSortCount();
    const std::string held = CellTextAt(3, 1);
    Send(DTBM_SETCURCELL, 1, 3);
    EXPECT_EQ(SendText(DTBM_SETCELLVALUE, 0, held.c_str()), 3);
    EXPECT_EQ(core.FullSortCount(), sorts);
}

} // namespace
} // namespace qm::datatable::testing
