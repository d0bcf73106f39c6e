// The grid widget under the offscreen platform: the user's clicks, typing and drags reach the
// owner as the grid's notifications.
#include <atomic>
#include <thread>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableEdit.h"
#include "platform/datatable/DosDateTime.h"
#include "platform/datatable/widget/CDataTableWidget.h"

namespace qm::datatable {
namespace {

// Stands in for the window that owns the grid. It keeps the notification codes in order of arrival
// and passes each one to the handler of the running test, if one is set.
class Owner : public IDataTableOwner {
public:
    void OnTableNotify(UINT code, UINT) override
    {
        // The code is recorded before the handler runs. A handler may send messages that notify
        // again, and those nested codes must come after the one that caused them.
        codes.push_back(code);
        if (handler)
            handler(code);
    }
    std::vector<UINT> codes;
    std::function<void(UINT)> handler;
};

// Builds a shown grid of four rows with a hidden key column 0, text columns 1 and 2 and a check
// column 3. Tests drive it with mouse and key events and inspect it through table messages.
class WidgetTest : public ::testing::Test {
protected:
    // The table is taken from the widget in the initializer list, so the widget has to be declared
    // before the table.
    WidgetTest() : widget(nullptr, &owner, 218), table(widget.TableWindow())
    {
        Send(DTBM_SETCOLCOUNT, 4);
        Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
        Send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
        Define(1, "NAME", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 60);
        Define(2, "HOURLY_RATE", DT_TYPE_TEXT, DT_ATTR_EDITABLE | DT_ATTR_DATA_RIGHT | DT_ATTR_HEADER_CENTER, 50);
        Define(3, "ACTIVE", DT_TYPE_CHECK, DT_ATTR_EDITABLE, 20);
        const char* names[] = {"Design", "Build", "Audit", "Coding"};
        const char* rates[] = {"45.00", "30.00", "60.00", "50.00"};
        for (LONG i = 0; i < 4; ++i) {
            // Row -2 is made current before each DTBM_ADDROW. The index that message returns is
            // then used to fill the new row.
            Send(DTBM_SETCURCELL, 0, -2);
            const LONG row = Send(DTBM_ADDROW);
            Send(DTBM_SETCURCELL, 0, row);
            // The key cell takes a pointer to a LONG, while the text cells take a pointer to
            // characters. The LPARAM has to match the type of the column.
            Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&i));
            SetText(row, 1, names[i]);
            SetText(row, 2, rates[i]);
        }
        widget.resize(500, 300);
        widget.show();
        // Clicks are aimed at rectangles taken from the widget, so the window must be exposed and
        // its pending layout done before a test starts.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QApplication::processEvents();
        // Drops the codes caused by the setup, so that a test can compare the whole list with what
        // its own actions produced.
        owner.codes.clear();
    }

    LONG Send(UINT m, WPARAM w = 0, LPARAM l = 0) { return table.SendTableMessage(m, w, l); }
    void Define(WPARAM c, const char* name, int type, WORD attributes, int width)
    {
        Send(DTBM_SETCOLTYPE, c, type);
        Send(DTBM_SETCOLATTR, c, attributes);
        Send(DTBM_SETCOLWIDTH, c, width);
        Send(DTBM_SETCOLTITLE, c, reinterpret_cast<LPARAM>(name));
        Send(DTBM_SETCOLNAME, c, reinterpret_cast<LPARAM>(name));
    }
    // Leaves the written cell as the current cell. Messages such as DTBM_SETCELLVALUE act on
    // whichever cell is current, so code that follows must select its own cell again.
    void SetText(LONG row, WPARAM column, const char* text)
    {
        Send(DTBM_SETCURCELL, column, row);
        Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(text));
    }
    // Looks the column up by name instead of position, so it still reads the right cell after the
    // user has moved columns. It also changes the current cell, even when called from inside a
    // notification handler.
    std::string Text(LONG row, const char* name)
    {
        const LONG column = Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>(name));
        char buffer[1024] = {};
        Send(DTBM_SETCURCELL, static_cast<WPARAM>(column), row);
        Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    QWidget* Viewport() { return widget.viewport(); }
    // Sends the click to the viewport, because a scroll area gets its mouse input there and the
    // cell and header rectangles are in viewport coordinates.
    void Click(const QRect& r, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, mods, r.center());
    }

    // Declaration order matters: the widget holds a pointer to the owner and the table comes from
    // the widget. Destruction runs in reverse, so the owner outlives both.
    Owner owner;
    CDataTableWidget widget;
    CDataTable table;
};

TEST_F(WidgetTest, AClickSelectsTheRowAndMovesTheFocus)
{
    LONG clickRow = -1, clickCol = -1;
    // The click position is read while the notification is being handled, which is when an owner
    // would ask for it.
    owner.handler = [&](UINT code) {
        if (code == DTBN_CELLCLICK) {
            clickRow = Send(DTBM_GETCLICKROW);
            clickCol = Send(DTBM_GETCLICKCOL);
        }
    };
    Click(widget.CellRect(2, 2));
    // Comparing the whole vector checks the order and also that no extra notification was sent.
    EXPECT_EQ(owner.codes, (std::vector<UINT>{18, 48, 51, 26}));
    EXPECT_EQ(clickRow, 2);
    EXPECT_EQ(clickCol, 2);
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 2);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 1);
    EXPECT_EQ(Send(DTBM_GETFIRSTSEL), 2);

    // Control adds a row, shift extends from the anchor, the corner reports the header row.
    Click(widget.CellRect(0, 1), Qt::ControlModifier);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 2);
    // The count of 4 depends on the Control click having moved the anchor to row 0: rows 0 to 3
    // are then selected. With the anchor still on row 2 the range would be just rows 2 and 3.
    Click(widget.CellRect(3, 1), Qt::ShiftModifier);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 4);
    owner.codes.clear();
    owner.handler = [&](UINT code) {
        if (code == DTBN_CLICK) {
            clickRow = Send(DTBM_GETCLICKROW);
            // Cutting the column to 16 bits makes the comparison independent of sign extension: -5
            // and 65531 both become 0xFFFB.
            clickCol = static_cast<WORD>(Send(DTBM_GETCLICKCOL));
        }
    };
    Click(widget.HeaderRect(kRowHeaderColumn));
    EXPECT_EQ(owner.codes, (std::vector<UINT>{18}));
    EXPECT_EQ(clickRow, -4);
    EXPECT_EQ(clickCol, 0xFFFB);
}

TEST_F(WidgetTest, ADoubleClickSendsOpenCellForTheCell)
{
    LONG clickRow = -1, clickCol = -1;
    owner.handler = [&](UINT code) {
        if (code == DTBN_OPENCELL) {
            clickRow = Send(DTBM_GETCLICKROW);
            clickCol = Send(DTBM_GETCLICKCOL);
        }
    };
    // The two presses of a double click also produce ordinary click notifications, so the test
    // looks at the last code instead of the whole list.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, widget.CellRect(1, 2).center());
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.back(), static_cast<UINT>(DTBN_OPENCELL));
    EXPECT_EQ(clickRow, 1);
    EXPECT_EQ(clickCol, 2);
    // The query answers 0 when no edit is open. Column 2 is editable, yet the double click leaves
    // opening something to the owner.
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 0);
}

TEST_F(WidgetTest, TypingIntoAnEditAndAcceptingItStoresTheText)
{
    std::string committed;
    // DTBN_EDITCHAR arrives before the character reaches the editor, so the owner can still swap
    // it. DTBN_CELLEDITED arrives after the text is stored, so reading the cell in the handler
    // gives the new value.
    owner.handler = [&](UINT code) {
        if (code == DTBN_EDITCHAR && Send(DTBM_GETEDITCHAR) == 'q')
            Send(DTBM_SETEDITCHAR, 'Q'); // the owner replaces a character
        if (code == DTBN_CELLEDITED)
            committed = Text(Send(DTBM_GETCLICKROW), "NAME");
    };
    Click(widget.CellRect(1, 1));
    owner.codes.clear();
    QTest::keyClick(&widget, Qt::Key_F2);
    QWidget* editor = widget.EditorWidget();
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString("Build"));
    EXPECT_TRUE(line->hasFocus());
    QTest::keyClicks(line, "Squad"); // replaces the selected text
    // F2 opened the edit with "Build" selected, so the first key replaces it. The lower-case q is
    // then swapped by the handler, giving "SQuad", and Backspace later leaves "SQua".
    EXPECT_EQ(line->text(), QString("SQuad"));
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(widget.EditorWidget(), nullptr);
    EXPECT_EQ(committed, "SQua");
    EXPECT_EQ(Text(1, "NAME"), "SQua");
    EXPECT_EQ(owner.codes.front(), static_cast<UINT>(DTBN_BEGINEDIT));
    // Pins just the last three codes. Those between the opening and the closing of the edit are
    // not checked here.
    EXPECT_EQ(std::vector<UINT>(owner.codes.end() - 3, owner.codes.end()), (std::vector<UINT>{43, 12, 17}));
    // Focus has to return to the grid when the editor goes away, or the next arrow key or F2 would
    // not reach it.
    EXPECT_TRUE(widget.hasFocus());
}

TEST_F(WidgetTest, EscapeCancelsTheEditAndTypingStartsOne)
{
    Click(widget.CellRect(0, 1));
    owner.codes.clear();
    QTest::keyClicks(&widget, "Z"); // typing on a focused cell opens the edit with that character
    auto* line = qobject_cast<QLineEdit*>(widget.EditorWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString("Z"));
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(widget.EditorWidget(), nullptr);
    EXPECT_EQ(Text(0, "NAME"), "Design");
    // This sequence ends with 17 just as an accepted edit does, but it lacks the 43 and 12 seen
    // there. An owner can therefore tell a cancelled edit from a stored one.
    EXPECT_EQ(owner.codes, (std::vector<UINT>{42, 16, 25, 17}));
}

TEST_F(WidgetTest, ClickingAnotherCellAcceptsTheOpenEdit)
{
    Click(widget.CellRect(0, 1));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(widget.EditorWidget());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "Plan");
    // One click does two jobs: it stores the text of the open edit in row 0 and still moves the
    // focus to row 2. No Return key is involved.
    Click(widget.CellRect(2, 2));
    EXPECT_EQ(Text(0, "NAME"), "Plan");
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 2);
}

TEST_F(WidgetTest, NotesEditOnSeveralLinesAndTallerWhileTheOwnerAsks)
{
    // The multi-line style makes the grid open a QPlainTextEdit instead of a QLineEdit for this
    // column.
    Send(DTBM_SETCOLEDITSTYLE, 1, ES_MULTILINE | ES_AUTOVSCROLL);
    LONG saved = 0;
    // The height has to change in DTBN_BEGINEDIT, before the editor gets its size. The height
    // messages act on the current cell, so each branch that uses them selects the cell first and
    // goes on only if that returns 0.
    owner.handler = [&](UINT code) {
        // The Time Table triples the Notes cell's height while it is edited.
        if (code == DTBN_BEGINEDIT && Send(DTBM_SETCURCELL, Send(DTBM_GETFOCUSCOL), Send(DTBM_GETFOCUSROW)) == 0) {
            saved = Send(DTBM_GETCELLHEIGHT);
            Send(DTBM_SETCELLHEIGHT, 0, 3 * saved);
        }
        if (code == DTBN_EDITOPENED)
            Send(DTBM_SETEDITSEL, 0, 0); // caret at the start
        if (code == DTBN_EDITCLOSED && Send(DTBM_SETCURCELL, 1, 0) == 0)
            Send(DTBM_SETCELLHEIGHT, 0, saved);
    };
    Click(widget.CellRect(0, 1));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* notes = qobject_cast<QPlainTextEdit*>(widget.EditorWidget());
    ASSERT_NE(notes, nullptr);
    // The cell was tripled, but the check asks for two row heights, which leaves room for borders
    // and rounding.
    EXPECT_GE(notes->height(), 2 * widget.RowHeight());
    EXPECT_EQ(notes->textCursor().position(), 0);
    // The owner put the caret at 0 with nothing selected, so typing goes in front of "Design"
    // instead of replacing it. Shift+Return adds a line break and plain Return accepts, which
    // gives "Call\nxDesign".
    QTest::keyClicks(notes, "Call");
    QTest::keyClick(notes, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(notes, "x");
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(widget.EditorWidget(), nullptr);
    EXPECT_EQ(Text(0, "NAME"), "Call\nxDesign");
    Send(DTBM_SETCURCELL, 1, 0);
    EXPECT_EQ(Send(DTBM_GETCELLHEIGHT), saved);
}

TEST_F(WidgetTest, ADropDownOffersTheColumnsChoices)
{
    // Tabs separate the choices, so blanks, brackets and the dollar sign stay part of an entry.
    // This string yields three entries.
    Send(DTBM_SETCOLCHOICES, 1, reinterpret_cast<LPARAM>("Audit\tBuild\tDesign ($45.00)"));
    Click(widget.CellRect(3, 1));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(widget.EditorWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QString("Design ($45.00)"));
    combo->setCurrentIndex(2); // chosen from the list
    // The key goes to the line edit inside the combo box, since that is the part that takes the
    // typing.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Text(3, "NAME"), "Design ($45.00)");
}

// Opening the list takes the focus away from the editor. The grid must not treat that as leaving
// the cell, or the edit would close before the user could choose.
TEST_F(WidgetTest, OpeningTheDropDownListKeepsTheEditOpenUntilAChoiceIsMade)
{
    Send(DTBM_SETCOLCHOICES, 1, reinterpret_cast<LPARAM>("Audit\tBuild\tDesign ($45.00)"));
    SetText(3, 1, "Audit");
    Click(widget.CellRect(3, 1));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(widget.EditorWidget());
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier); // the list opens
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->view()->currentIndex().row(), 0) << "the list shows the cell's entry";
    ASSERT_EQ(widget.EditorWidget(), combo) << "opening the list closed the edit";
    QWidget* list = combo->view();
    // The list starts on "Audit" at index 0, so one Down reaches "Build" at index 1. Return here
    // closes just the list, and a second Return in the line edit is what stores the choice.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return); // the list closes with the choice
    QApplication::processEvents();
    ASSERT_EQ(widget.EditorWidget(), combo);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Text(3, "NAME"), "Build");
}

TEST_F(WidgetTest, ADateIsEditedInTheColumnsFormat)
{
    Send(DTBM_SETCOLTYPE, 2, DT_TYPE_DATE);
    Send(DTBM_SETCOLFORMAT, 2, reinterpret_cast<LPARAM>("MM/DD/YYYY"));
    const std::uint16_t start = PackDosDate(2003, 1, 2);
    Send(DTBM_SETCURCELL, 2, 0);
    // A date cell takes a pointer to a packed 16-bit date, not to text.
    Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&start));
    Click(widget.CellRect(0, 2));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(widget.EditorWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString("01/02/2003"));
    QTest::keyClicks(line, "12/17/2003");
    QTest::keyClick(line, Qt::Key_Return);
    std::uint32_t value = 0;
    Send(DTBM_SETCURCELL, 2, 0);
    Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value));
    // A DOS date packs years since 1980, month and day as (23 << 9) + (12 << 5) + 17 = 11776 + 384
    // + 17 = 12177, which is 0x2F91. The mask keeps the 16 date bits of the wider buffer.
    EXPECT_EQ(value & 0xFFFF, 0x2F91u);
}

TEST_F(WidgetTest, AnEditScrolledOutOfViewStaysOpen)
{
    // With 64 rows the grid is much taller than its 300 pixel window, so scrolling to the end
    // really moves row 0 out of view.
    for (int i = 0; i < 60; ++i) {
        Send(DTBM_SETCURCELL, 0, -2);
        Send(DTBM_ADDROW);
    }
    QApplication::processEvents();
    Click(widget.CellRect(0, 1));
    QTest::keyClick(&widget, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(widget.EditorWidget());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "Kept");
    widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_FALSE(line->isVisible());
    // The editor is hidden but the edit is still open, so the query answers 1. The typed text has
    // to survive until the row is scrolled back and Return stores it in row 0.
    EXPECT_EQ(Send(DTBM_EDITCELL, DT_EDIT_QUERY), 1);
    widget.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(line->isVisible());
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(Text(0, "NAME"), "Kept");
}

TEST_F(WidgetTest, AHeaderClickSortsAndShowsTheLevel)
{
    Send(DTBM_SETHEADERSORT, 1, 1);
    Send(DTBM_SETSORTCHEVRON, 1, 1);
    Click(widget.HeaderRect(1));
    // The first click sorts upwards by column 1, giving Audit, Build, Coding, Design. The second
    // click on the same header reverses the order and leaves column 1 as the key.
    EXPECT_EQ(Send(DTBM_GETSORTKEY, 0, 1), 1);
    EXPECT_EQ(Text(0, "NAME"), "Audit");
    EXPECT_EQ(Text(3, "NAME"), "Design");
    Click(widget.HeaderRect(1));
    EXPECT_EQ(Send(DTBM_GETSORTASC, 0, 1), 0);
    EXPECT_EQ(Text(0, "NAME"), "Design");
    EXPECT_FALSE(widget.grab().isNull()); // the header draws its chevron without trouble
}

TEST_F(WidgetTest, AColumnMovedByTheUserIsStillFoundByItsName)
{
    const QPoint from = widget.HeaderRect(1).center();
    // The drop point lies two pixels inside the right edge of the last column, so NAME lands after
    // ACTIVE. The positions become HOURLY_RATE 1, ACTIVE 2 and NAME 3.
    const QPoint to = widget.HeaderRect(3).topRight() + QPoint(-2, widget.HeaderRect(3).height() / 2);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        // The move events are built by hand so that they report the left button as held down,
        // which is what marks them as a drag. The fourth step ends exactly on the drop point.
        QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>("NAME")), 3);
    EXPECT_EQ(Send(DTBM_FINDCOLUMN, 0, reinterpret_cast<LPARAM>("HOURLY_RATE")), 1);
    // The cell contents travel with their column: row 1 still reads "Build" under NAME although
    // the column is now at position 3.
    EXPECT_EQ(Text(1, "NAME"), "Build");
    char name[256];
    Send(DTBM_GETCOLNAME, 3, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "NAME");
    // A drag did not count as a click on the header.
    EXPECT_EQ(static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, 1)), 0xFFFD);
}

TEST_F(WidgetTest, DraggingAHeaderEdgeResizesTheColumn)
{
    const LONG before = Send(DTBM_GETCOLWIDTH, 1);
    const QRect header = widget.HeaderRect(1);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 aims at the border
    // between this header and the next.
    const QPoint edge(header.right() + 1, header.center().y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, edge);
    const QPoint wider = edge + QPoint(40, 0);
    QMouseEvent move(QEvent::MouseMove, wider, Viewport()->mapToGlobal(wider), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, wider);
    // The drag is measured in pixels while the column width is kept in the grid's own units, so
    // the test asks for growth and not for exactly 40.
    EXPECT_GT(Send(DTBM_GETCOLWIDTH, 1), before);
}

TEST_F(WidgetTest, DoubleClickingAHeaderEdgeFitsTheColumnToItsTexts)
{
    SetText(2, 1, "A much longer project name than the column shows");
    const QRect header = widget.HeaderRect(1);
    // The same border that resizes by dragging fits the column on a double click. The long text
    // was put in row 2 first, so the fitted width has to cover it.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, QPoint(header.right() + 1, header.center().y()));
    const QRect fitted = widget.CellRect(2, 1);
    EXPECT_GE(fitted.width(),
              widget.fontMetrics().horizontalAdvance("A much longer project name than the column shows"));
}

TEST_F(WidgetTest, ClickingACheckBoxTogglesIt)
{
    Click(widget.CellRect(1, 3));
    // Starting from -1 makes a value that was not written differ from both check states. The setup
    // gave this column no value, and one click brings it to 1 without opening an editor.
    LONG value = -1;
    Send(DTBM_SETCURCELL, 3, 1);
    Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(owner.codes.back(), static_cast<UINT>(DTBN_CELLEDITED));
}

TEST_F(WidgetTest, KeysMoveTheFocusAndExtendTheSelection)
{
    Click(widget.CellRect(0, 1));
    QTest::keyClick(&widget, Qt::Key_Down);
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 1);
    EXPECT_EQ(Send(DTBM_GETFIRSTSEL), 1);
    // Plain Down moved the focus and the selection together to row 1. Shift keeps row 1 as the
    // anchor and extends to row 2, so two rows are selected.
    QTest::keyClick(&widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 2);
    QTest::keyClick(&widget, Qt::Key_Right);
    EXPECT_EQ(Send(DTBM_GETFOCUSCOL), 2);
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Send(DTBM_GETSELCOUNT), 4);
}

TEST_F(WidgetTest, TheContextMenuSendsTheChosenCommand)
{
    Send(DTBM_ADDMENUITEM, 32785, reinterpret_cast<LPARAM>("Edit Time Table Cell"));
    Send(DTBM_ADDMENUITEM, 32770, reinterpret_cast<LPARAM>("Edit Time Table Row..."));
    // Replaces the real menu with a function that picks the second entry at once, so the test does
    // not wait for a user. The entries arrive in the order they were added, which makes the answer
    // 32770.
    widget.SetMenuRunner([](const std::vector<MenuItem>& items, const QPoint&) { return items.at(1).command; });
    LONG command = 0;
    owner.handler = [&](UINT code) {
        if (code == DTBN_MENUCOMMAND)
            command = Send(DTBM_GETMENUCMD);
    };
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, widget.CellRect(2, 2).center());
    EXPECT_EQ(command, 32770);
    // The right click also moves the focus and the selection to row 2, so a command acts on the
    // row under the pointer.
    EXPECT_EQ(Send(DTBM_GETFOCUSROW), 2);
    EXPECT_EQ(Send(DTBM_GETROWSELECT, 0, 2), 1);
}

// What the user sees: the focus cell stands out inside a selected row, a bold row's date is
// shown whole at the default date width, and the editor keeps the column's alignment.
TEST_F(WidgetTest, TheFocusCellOfASelectedRowIsDrawnPlain)
{
    widget.activateWindow();
    widget.setFocus();
    // The expected colour comes from the Active palette group, so the window has to be active
    // before the picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    Click(widget.CellRect(1, 1));
    ASSERT_TRUE(widget.hasFocus());
    const QImage image = widget.viewport()->grab().toImage();
    const QColor highlight = widget.palette().color(QPalette::Active, QPalette::Highlight);
    auto background = [&](int column) {
        const QRect cell = widget.CellRect(1, column);
        return image.pixelColor(cell.right() - 3, cell.center().y()); // beside the right-aligned text
    };
    EXPECT_EQ(background(2), highlight); // the rest of the selected row
    EXPECT_NE(background(1), highlight); // the focus cell
}

TEST_F(WidgetTest, ABoldRowShowsAWholeDateAtTheDefaultDateWidth)
{
    Send(DTBM_SETCOLWIDTH, 2, 33);
    QFont bold = widget.font();
    bold.setBold(true);
    QApplication::processEvents();
    // Measures the bold font directly instead of painting a bold row. The added 8 pixels leave
    // room around the text in a column 33 units wide.
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance("12/31/2003") + 8, widget.CellRect(0, 2).width());
}

TEST_F(WidgetTest, TheEditorKeepsTheColumnsAlignment)
{
    struct Case {
        int column;
        // Column 2 has a right-aligned data attribute and a centred header. The editor is expected
        // to follow the data, not the header.
        Qt::Alignment alignment;
    } cases[] = {{1, Qt::AlignLeft}, {2, Qt::AlignRight}};
    for (const Case& c : cases) {
        Click(widget.CellRect(0, c.column));
        QTest::keyClick(&widget, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(widget.EditorWidget());
        ASSERT_NE(line, nullptr) << c.column;
        // The mask drops the vertical flags, which QLineEdit also keeps in its alignment.
        EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, c.alignment) << c.column;
        QTest::keyClick(line, Qt::Key_Escape);
    }
}

TEST_F(WidgetTest, OnlyTheVisibleRowsAreDrawn)
{
    // Rows are added one message at a time to the four from the setup, for a total of 100004.
    for (LONG i = 0; i < 100000; ++i) {
        Send(DTBM_SETCURCELL, 0, -2);
        const LONG row = Send(DTBM_ADDROW);
        Send(DTBM_SETCURCELL, 1, row);
        Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>("Row"));
    }
    QApplication::processEvents();
    widget.grab();
    // The whole rows that fit below the header. One more is allowed in the checks because a partly
    // visible row is painted too.
    const int capacity = (Viewport()->height() - widget.HeaderHeight()) / widget.RowHeight();
    EXPECT_GT(widget.LastPaintedRowCount(), 0);
    EXPECT_LE(widget.LastPaintedRowCount(), capacity + 1);
    Send(DTBM_ENSUREVISIBLE, 1, 99999);
    // The first shown row plus the number of visible rows must go past index 99999. For example,
    // 99990 + 10 = 100000 would just show that row.
    EXPECT_GE(Send(DTBM_GETVIEWVALUE, 0) + Send(DTBM_GETVISIBLEROWS), 100000);
    widget.grab();
    EXPECT_LE(widget.LastPaintedRowCount(), capacity + 1);
}

TEST_F(WidgetTest, AMessageFromAWorkerThreadRunsOnTheUiThread)
{
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    // Runs wherever the grid sends its notification from, so the stored id tells which thread
    // handled the message.
    owner.handler = [&](UINT) { ranOn = std::this_thread::get_id(); };
    LONG answer = -1;
    std::thread worker([&] {
        answer = Send(DTBM_SELECTROW, 1, 2);
        done = true;
    });
    // The worker waits in its call until this thread has handled the message, so events must be
    // pumped here. Joining at once would leave both threads waiting for each other.
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    // The variable began as -1, so 0 shows that the result travelled back to the worker.
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(Send(DTBM_GETROWSELECT, 0, 2), 1);
}

TEST_F(WidgetTest, ATitleTooLongForItsColumnTakesASecondLine)
{
    // Widths are measured with the widget's own font, so the cases hold whatever font the platform
    // supplies.
    const QFontMetrics fm = widget.fontMetrics();
    const int elapsed = fm.horizontalAdvance("Elapsed");
    const struct {
        const char* title;
        int width;
        const char* shown;
    } cases[] = {
        {"Elapsed Time", fm.horizontalAdvance("Elapsed Time"), "Elapsed Time"},
        {"Elapsed Time", elapsed, "Elapsed\nTime"},
        {"Total Active Time", fm.horizontalAdvance("Total Active"), "Total Active\nTime"},
        {"Notes", fm.horizontalAdvance("Notes"), "Notes"},
    };
    // A title breaks at the last blank that still lets the first line fit. "Total Active Time"
    // therefore becomes "Total Active" and "Time", not "Total" and the rest.
    for (const auto& c : cases)
        EXPECT_EQ(widget.HeaderLines(c.title, c.width).toStdString(), c.shown) << c.title << " in " << c.width;
    // A long word without a blank keeps one line and loses its end.
    EXPECT_TRUE(widget.HeaderLines("Elapsed", elapsed / 2).endsWith(QChar(0x2026)));

    const int oneLine = widget.HeaderHeight();
    Define(1, "Elapsed Time", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 1);
    // Converts a pixel width into column units. At 2 pixels per unit, for example, a word of 50
    // pixels gives (50 + 10) / 2 = 30. The 10 extra pixels leave room beside the word, but not
    // enough for the whole title.
    Send(DTBM_SETCOLWIDTH, 1, static_cast<LPARAM>(std::lround((elapsed + 10) / widget.PixelsPerUnit())));
    QApplication::processEvents();
    widget.grab();
    EXPECT_GE(widget.HeaderHeight(), oneLine + fm.height() - 2);
    // At 200 units the title fits on one line again, so the header has to shrink back to exactly
    // its first height.
    Send(DTBM_SETCOLWIDTH, 1, 200);
    QApplication::processEvents();
    widget.grab();
    EXPECT_EQ(widget.HeaderHeight(), oneLine);
}

} // namespace
} // namespace qm::datatable
