// The keyboard in a document window: Tab and Shift+Tab on the Time Table, with no edit open, leave
// the focus on the grid (its only stop), so the arrow keys and typing still reach it.
#include <QApplication>
#include <QTest>

#include "TimeTableFixture.h"

namespace {

class FormFocusTest : public TimeTableFixture {};

TEST_F(FormFocusTest, TabKeepsTheKeyboardOnTheTimeTable)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int n = 0; n < 2; ++n) {
        POSITION pos;
        CTimeRec* record = doc->AddNewRecord(pos);
        view->UpdateTableRow(record, FALSE, pos, -2, FALSE);
    }
    auto* grid = view->GridWidget();
    Core(view).UserClick(0, ColumnOf(view, "START_DATE"));
    grid->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), grid);

    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), grid) << "shift: " << (mods != Qt::NoModifier);
    }

    // The keys go on reaching the grid: Down moves its focus row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Core(view).FocusRow(), 1);
}

} // namespace
