// The keyboard in a document window: Tab and Shift+Tab on the Time Table, with no edit open, leave
// the focus on the grid (its only stop), so the arrow keys and typing still reach it.
#include <QApplication>
#include <QScrollBar>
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

    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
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

namespace {

// In a window smaller than the form, a click on a lower row of the Time Table, Down and Tab there
// leave the form in place, its totals and light in view: the grid scrolls its own rows.
TEST_F(FormFocusTest, ClickDownAndTabInALowerRowKeepTheFormInPlace)
{
    CFormDlg* view = NewDocument();
    ASSERT_NE(view, nullptr);
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int n = 0; n < 30; ++n) {
        POSITION pos;
        CTimeRec* record = doc->AddNewRecord(pos);
        view->UpdateTableRow(record, FALSE, pos, -2, FALSE);
    }
    QWidget* frame = Main()->MDIGetActive();
    ASSERT_NE(frame, nullptr);
    // A second window, and both tiled one above the other, so each is small.
    ASSERT_NE(NewDocument(), nullptr);
    Main()->OnWindowTileHorz();
    Settle();
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the form must be taller than its window";
    view->verticalScrollBar()->setValue(0);
    Settle();

    auto* grid = view->GridWidget();
    const int column = ColumnOf(view, "START_TIME");
    // The lowest row that shows in the window.
    int row = -1;
    const int bottom = view->viewport()->height();
    for (int r = 0; r < 30; ++r) {
        const QRect cell = grid->CellRect(r, column);
        if (cell.isValid() && grid->viewport()->mapTo(view->viewport(), cell.bottomLeft()).y() < bottom)
            row = r;
    }
    ASSERT_GT(row, 0);
    const QRect cell = grid->CellRect(row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Settle();
    EXPECT_EQ(Core(view).FocusRow(), row);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    for (int n = 0; n < 4; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Core(view).FocusRow(), row + 4);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "Down";
    // The grid brought the new row into the part of it the window shows.
    const QRect now = grid->CellRect(row + 4, column);
    ASSERT_TRUE(now.isValid());
    EXPECT_LT(grid->viewport()->mapTo(view->viewport(), now.bottomLeft()).y(), bottom);
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        Settle();
        EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "Tab, shift: " << (mods != Qt::NoModifier);
    }
}

} // namespace
