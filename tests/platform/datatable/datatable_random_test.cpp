// Long random runs of messages and user actions, with an owner that changes the table while it
// handles notifications: the table's answers stay consistent and the rows stay ordered.
#include <cstdio>
#include <random>

#include "TableFixture.h"
#include "platform/base/CString.h"

namespace qm::datatable::testing {
namespace {

// Runs random operations against one table and checks after each step that its answers agree with
// one another. There is no second model to compare with: the selection count is recounted row by
// row, the focus must name an existing row or none, and the sort order is read off neighbouring
// cells. The owner's handler draws from the same generator as the steps, so its interference
// belongs to the seed's run.
class RandomTest : public TableFixture {
protected:
    void SetUp() override
    {
        Define({{"CLIENT", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 16},
                {"DAY", DT_TYPE_DATE, DT_ATTR_EDITABLE, 0, "MM/DD/YYYY"},
                {"MARK", DT_TYPE_CHECK, DT_ATTR_EDITABLE, 0}});
    }

    // The operation numbers of the current seed, so that a failure can show what led to it.
    std::vector<int> trace;
    std::string Trace() const
    {
        std::string t;
        // The sizes are unsigned, so the subtraction is made only when it cannot wrap: 25
        // operations start at 13, 5 start at 0.
        for (size_t i = trace.size() > 12 ? trace.size() - 12 : 0; i < trace.size(); ++i)
            t += std::to_string(trace[i]) + " ";
        return t;
    }
    // A failed ASSERT returns from this method alone, so the caller has to look at
    // HasFatalFailure.
    void CheckConsistent(uint32_t seed, int step)
    {
        const LONG rows = Send(DTBM_GETROWCOUNT);
        LONG selected = 0;
        for (LONG r = 0; r < rows; ++r)
            selected += Send(DTBM_GETROWSELECT, 0, r) ? 1 : 0;
        ASSERT_EQ(Send(DTBM_GETSELCOUNT), selected) << "seed " << seed << " step " << step;
        const LONG focus = Send(DTBM_GETFOCUSROW);
        ASSERT_TRUE(focus == -3 || (focus >= 0 && focus < rows)) << "seed " << seed << " step " << step;
        // With level 1 on the client column (wherever the user moved it), ascending and without regard to case, rows are ordered.
        const LONG client = SendText(DTBM_FINDCOLUMN, 0, "CLIENT");
        if (Send(DTBM_GETSORTKEY, 0, 1) == client && Send(DTBM_GETSORTASC, 0, 1) == 1 &&
            Send(DTBM_GETSORTNOCASE, 0, 1) == 1) {
            for (LONG r = 1; r < rows; ++r) {
                // Equal neighbours pass, so "acme" and "Acme" may stand in either order.
                ASSERT_LE(qm::CompareNoCase(CellTextAt(r - 1, client), CellTextAt(r, client)), 0)
                    << "seed " << seed << " step " << step << " row " << r << " ops " << Trace();
            }
        }
    }
};

TEST_F(RandomTest, MessagesAndActionsKeepTheTableConsistent)
{
    // clang-format off
    const char* clients[] = {"acme", "Acme", "beta", "Gamma", "", "delta", "\xC3\x89" "cole"};
    // clang-format on
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // The table is shared by the seeds, so rows and sort level are reset before each one.
        Send(DTBM_DELETEALLROWS);
        Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 1);
        Send(DTBM_SETSORTNOCASE, 1, 1);
        Send(DTBM_SETHEADERSORT, 1, pick(2));
        owner.handler = [&](UINT code) {
            // Now and then the owner changes the table in the middle of a notification.
            if (pick(10) != 0)
                return;
            // One notification in ten gets this far. Deleting a selected row notifies again and
            // re-enters the handler, and the low odds keep such nesting short. The row count is
            // tested before pick, which must not be given 0.
            if (code == DTBN_BEGINEDIT && pick(2))
                Send(DTBM_CANCELEDIT, 0, 1);
            else if (code == DTBN_CLICK && Send(DTBM_GETROWCOUNT) > 0 &&
                     Send(DTBM_SETCURCELL, 0, pick(Send(DTBM_GETROWCOUNT))) == 0)
                Send(DTBM_DELETEROW);
            else if (code == DTBN_SELCHANGE && pick(2))
                AddRowCells(999, {clients[pick(7)]});
        };
        trace.clear();
        for (int step = 0; step < 400; ++step) {
            const LONG rows = Send(DTBM_GETROWCOUNT);
            // Runs from -1 to rows, so both ends miss on purpose: with 3 rows it can be -1 or 3 as
            // well as 0 to 2. An empty table gives 0, which does not exist either.
            const LONG anyRow = rows > 0 ? pick(rows + 1) - (pick(4) == 0 ? 1 : 0) : 0;
            const int op = pick(14);
            trace.push_back(op);
            switch (op) {
            case 0:
            case 1: AddRowCells(step, {clients[pick(7)]}); break;
            case 2:
                if (Send(DTBM_SETCURCELL, 1 + pick(3), anyRow) == 0) {
                    if (pick(2)) {
                        // Padded, as the column may be any type once columns have moved.
                        char text[32] = {};
                        std::snprintf(text, sizeof text, "%s", clients[pick(7)]);
                        SendText(DTBM_SETCELLVALUE, 0, text);
                    } else {
                        // Should the column hold text, a value of 0 to 2 is still a terminated
                        // string, because the bytes after the first are zero.
                        const LONG v = pick(3);
                        Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&v));
                    }
                }
                break;
            case 3:
                if (Send(DTBM_SETCURCELL, 0, anyRow) == 0)
                    Send(DTBM_DELETEROW);
                break;
            case 4: Send(DTBM_SELECTROW, pick(2), anyRow); break;
            case 5: Send(DTBM_SELECTALL, pick(2)); break;
            case 6:
                core.UserClick(pick(3) == 0 ? DT_HEADER_ROW : anyRow, pick(5) - 1,
                               {.shift = pick(3) == 0, .control = pick(3) == 0});
                break;
            case 7:
                // The edit is left open for later steps, so rows are deleted, sorted and clicked
                // under it until something closes it.
                Send(DTBM_SETFOCUSCELL, 1 + pick(3), anyRow);
                if (core.UserBeginEdit(pick(2) ? U'x' : 0) && pick(2))
                    core.UserTypeCharacter(U'y');
                break;
            // Also reached with no edit open, which must do no harm to the table's state.
            case 8:
                if (pick(2))
                    core.UserAcceptEdit();
                else
                    core.UserCancelEdit();
                break;
            // Two times in three the level is set. The column is found by name because operation
            // 13 moves columns.
            case 9: Send(DTBM_SETSORTKEY, pick(3) ? SendText(DTBM_FINDCOLUMN, 0, "CLIENT") : DT_NO_SORT_KEY, 1); break;
            case 10: Send(DTBM_SETSORTASC, pick(2), 1); break;
            case 11: core.UserMoveFocus(anyRow, 1 + pick(3), {.shift = pick(2) == 0}); break;
            case 12:
                // The first selected row is asked for again on each pass, as a deletion shifts the
                // rows and the handler may change them too.
                while (Send(DTBM_GETSELCOUNT) > 0 && Send(DTBM_SETCURCELL, 0, Send(DTBM_GETFIRSTSEL)) == 0)
                    Send(DTBM_DELETEROW);
                break;
            default: core.UserMoveColumn(1 + pick(3), 1 + pick(3)); break;
            }
            CheckConsistent(seed, step);
            if (HasFatalFailure())
                return;
        }
        // The handler refers to this round's rng and pick, which end with the loop body, so it is
        // removed before they do.
        owner.handler = nullptr;
    }
}

} // namespace
} // namespace qm::datatable::testing
