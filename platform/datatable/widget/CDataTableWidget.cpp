/*
 * Paints a grid whose rows, selection, sort levels and edit state are asked of a CDataTableCore,
 * and turns Qt mouse and key events into that core's User calls. The core answers through the
 * IDataTableView callbacks, which repaint, mark the layout stale, scroll, or open and close the
 * in-place editor. DoLayout turns column widths in units into the pixel positions in m_columnX,
 * and painting, hit testing and editor placement all read those, so a pending layout has to run
 * before they do. The vertical scroll bar counts rows while the horizontal one counts pixels, and
 * each change of either is reported back to the core as its viewport.
 */
#include "platform/datatable/widget/CDataTableWidget.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolTip>

#include "platform/datatable/widget/DataTableAlignment.h"
#include "platform/datatable/widget/DataTableEditor.h"
#include "platform/datatable/widget/QtUiDispatcher.h"

namespace qm::datatable {

namespace {

// Pixels on either side of a column's right border in which a press resizes the column instead of
// clicking its header.
constexpr int kResizeGrip = 3;

// Only Shift and Control are passed on; other modifiers are dropped here, so a click with Alt
// reaches the core as a plain one.
UserModifiers ModifiersOf(Qt::KeyboardModifiers m)
{
    return {.shift = (m & Qt::ShiftModifier) != 0, .control = (m & Qt::ControlModifier) != 0};
}

} // namespace

CDataTableWidget::CDataTableWidget(QWidget* parent, IDataTableOwner* owner, UINT controlId)
    : QAbstractScrollArea(parent), m_core(std::make_unique<CDataTableCore>(owner, controlId))
{
    InstallQtUiDispatcher();
    m_core->SetView(this);
    setProperty("windowClass", QString::fromLatin1(kDataTableClassName));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change over a column border.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so paintEvent has to cover every pixel
    // itself; its first fill does that.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Gives m_columnX, the heights and the scroll ranges real values before the first event reads
    // them.
    DoLayout();
}

// The editor was built on the core and goes first, while the core still exists. Withdrawing the
// view last keeps the core from calling back into a widget that is being destroyed.
CDataTableWidget::~CDataTableWidget()
{
    delete m_editor;
    m_editor = nullptr;
    m_core->SetView(nullptr);
}

QWidget* CDataTableWidget::EditorWidget() const { return m_editor ? m_editor->Widget() : nullptr; }

// ---- Layout --------------------------------------------------------------------------------

void CDataTableWidget::UpdateMetrics()
{
    const QFontMetrics fm = fontMetrics();
    // The padding counts twice, above and below the text, and is at least one pixel each: a font
    // 16 pixels high with a value of 2 gives rows of 20.
    m_rowHeight = fm.height() + 2 * std::max(1, m_core->RowHeightValue());
    // The height for one line of titles; DoLayout replaces it once it knows whether a title needs
    // two.
    m_headerHeight = fm.height() + 10;
    // Width units are sized so that the default date column (33 units) shows a whole
    // "12/31/2003" with its margins, in the bold row too; about two and a half pixels at the
    // usual font size.
    QFont bold = font();
    bold.setBold(true);
    m_unit = std::max(1.0, (QFontMetrics(bold).horizontalAdvance(QStringLiteral("00/00/0000")) + 12) / 33.0);
    m_core->SetDefaultCellHeight(m_rowHeight);
}

// Every user of a column's width goes through this one rounding, so painting, hit testing and the
// positions in m_columnX agree to the pixel. With 2.5 pixels to the unit, 33 units give 82.5,
// rounded to 83; the floor of 4 keeps a very narrow column visible.
int CDataTableWidget::ColumnWidthPx(int column) const
{
    return std::max(4, static_cast<int>(std::lround(m_core->Column(column).width * m_unit)));
}

// The order matters: the metrics supply m_unit for the widths, the widths decide whether the
// header takes two lines, the header height decides how many rows fit, and the editor is placed
// last, from the finished positions.
void CDataTableWidget::DoLayout()
{
    // Cleared before the work, so that a LayoutChanged raised while it runs stays pending instead
    // of being wiped out at the end.
    m_layoutPending = false;
    UpdateMetrics();
    m_rowHeaderWidthPx = std::max(8, static_cast<int>(std::lround(m_core->RowHeaderWidth() * m_unit)));
    const int count = m_core->ColumnCount();
    // Hidden columns keep the -1, which readers test for. Widths of 50, hidden and 30 give {0, -1,
    // 50} and a content width of 80, counted from the right edge of the row headers before
    // scrolling.
    m_columnX.assign(static_cast<size_t>(count), -1);
    int x = 0;
    for (int n = 0; n < count; ++n) {
        if (m_core->Column(n).IsHidden())
            continue;
        m_columnX[static_cast<size_t>(n)] = x;
        x += ColumnWidthPx(n);
    }
    m_contentWidth = x;
    // A title too long for its column at the default widths ("Elapsed Time") takes a second
    // line rather than losing its end.
    const QFontMetrics fm = fontMetrics();
    bool twoLines = false;
    // The 8 pixels are the margins of 4 that PaintHeader leaves on both sides of a title. One
    // title that breaks is enough to raise the whole header, so the search stops there.
    for (int n = 0; n < count && !twoLines; ++n)
        if (m_columnX[static_cast<size_t>(n)] >= 0)
            twoLines = HeaderLines(QString::fromStdString(m_core->Column(n).title), ColumnWidthPx(n) - 8)
                           .contains(QLatin1Char('\n'));
    m_headerHeight = twoLines ? 2 * fm.height() + 8 : fm.height() + 10;
    UpdateScrollBars();
    PlaceEditor();
}

QString CDataTableWidget::HeaderLines(const QString& title, int width) const
{
    const QFontMetrics fm = fontMetrics();
    if (fm.horizontalAdvance(title) <= width)
        return title;
    // Break at the last blank that lets the first line fit, else at the first blank; each line
    // is cut with an ellipsis when it still does not fit.
    int cut = -1;
    // For "Net Amount Due" the cut starts at the first blank (3) and moves on to the second (10)
    // if "Net Amount" fits, leaving "Due" for the second line. The loop ends at -1 when no blank
    // is left; a title that begins with a blank is not broken at all.
    for (int at = title.indexOf(QLatin1Char(' ')); at > 0; at = title.indexOf(QLatin1Char(' '), at + 1)) {
        if (cut < 0 || fm.horizontalAdvance(title.left(at)) <= width)
            cut = at;
        else
            break;
    }
    const auto fit = [&](const QString& line) {
        return fm.horizontalAdvance(line) <= width ? line : fm.elidedText(line, Qt::ElideRight, width);
    };
    if (cut < 0)
        return fit(title);
    return fit(title.left(cut)) + QLatin1Char('\n') + fit(title.mid(cut + 1).trimmed());
}

// Counts whole rows only: a viewport of 220 pixels with a header of 26 and rows of 20 holds 194 /
// 20 = 9. The answer is at least 1 even when the header fills the window, so page steps and scroll
// arithmetic never work with zero.
int CDataTableWidget::VisibleRowCapacity() const
{
    return std::max(1, (viewport()->height() - m_headerHeight) / std::max(1, m_rowHeight));
}

int CDataTableWidget::ShownRowCapacity() const
{
    const int capacity = VisibleRowCapacity();
    // The visible region leaves out what parent widgets clip away, as when the grid sits in a
    // scrolled form. It is empty while the widget is not shown, and then the full capacity has to
    // serve.
    const QRect shown = viewport()->visibleRegion().boundingRect();
    if (shown.isEmpty())
        return capacity;
    // QRect::bottom() is the last pixel inside the rectangle, hence the + 1: a bottom of 119 with
    // a header of 26 and rows of 20 gives 94 / 20 = 4 rows.
    const int rows = (shown.bottom() + 1 - m_headerHeight) / std::max(1, m_rowHeight);
    return std::clamp(rows, 1, capacity);
}

void CDataTableWidget::UpdateScrollBars()
{
    const int rows = m_core->RowCount();
    const int capacity = VisibleRowCapacity();
    // The greatest value puts the last row at the bottom of the window: 25 rows with room for 9
    // scroll from 0 to 16. When all rows fit, the range is empty.
    verticalScrollBar()->setRange(0, std::max(0, rows - capacity));
    verticalScrollBar()->setPageStep(capacity);
    verticalScrollBar()->setSingleStep(1);
    // The row headers do not scroll sideways, so their width is not part of the room for columns.
    const int dataWidth = std::max(0, viewport()->width() - m_rowHeaderWidthPx);
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - dataWidth));
    horizontalScrollBar()->setPageStep(std::max(1, dataWidth));
    horizontalScrollBar()->setSingleStep(20);
    // scrollContentsBy reports only when a scroll value changes; a new height can change the
    // capacity alone, so it is reported here as well.
    ReportViewport();
}

void CDataTableWidget::ReportViewport() { m_core->SetViewport(verticalScrollBar()->value(), VisibleRowCapacity()); }

// Answers -1 for a hidden column, for one out of range, and for one added since the last layout,
// so callers need a single test.
int CDataTableWidget::ColumnX(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnX.size()) ? m_columnX[static_cast<size_t>(column)] : -1;
}

// The row is not checked: one scrolled out above gets a top smaller than the header height, which
// PlaceEditor relies on to hide the editor. With a header of 26, rows of 20 and the scroll value
// at 5, row 7 starts at 26 + 2 * 20 = 66. A hidden column gives an empty rectangle.
QRect CDataTableWidget::CellRect(int row, int column) const
{
    const int y = m_headerHeight + (row - verticalScrollBar()->value()) * m_rowHeight;
    if (column == kRowHeaderColumn)
        return QRect(0, y, m_rowHeaderWidthPx, m_rowHeight);
    const int x = ColumnX(column);
    if (x < 0)
        return {};
    return QRect(DataLeft() + x - horizontalScrollBar()->value(), y, ColumnWidthPx(column), m_rowHeight);
}

QRect CDataTableWidget::HeaderRect(int column) const
{
    if (column == kRowHeaderColumn)
        return QRect(0, 0, m_rowHeaderWidthPx, m_headerHeight);
    const int x = ColumnX(column);
    if (x < 0)
        return {};
    return QRect(DataLeft() + x - horizontalScrollBar()->value(), 0, ColumnWidthPx(column), m_headerHeight);
}

QRect CDataTableWidget::RowHeaderRect(int row) const { return CellRect(row, kRowHeaderColumn); }

// The row is worked out from the height alone and may lie past the last one, so callers compare it
// with RowCount. Both column results can be set at once: two pixels right of the border between
// columns 0 and 1, resizeColumn is 0 while column is 1.
CDataTableWidget::Hit CDataTableWidget::HitTest(const QPoint& pos) const
{
    Hit hit;
    if (pos.y() < m_headerHeight)
        hit.row = DT_HEADER_ROW;
    else
        hit.row = verticalScrollBar()->value() + (pos.y() - m_headerHeight) / std::max(1, m_rowHeight);
    // Leaving here keeps columns that have scrolled beneath the row headers from being hit through
    // them.
    if (pos.x() < m_rowHeaderWidthPx) {
        hit.column = kRowHeaderColumn;
        return hit;
    }
    const int cx = pos.x() - DataLeft() + horizontalScrollBar()->value();
    for (int n = 0; n < static_cast<int>(m_columnX.size()); ++n) {
        const int x = m_columnX[static_cast<size_t>(n)];
        if (x < 0)
            continue;
        const int w = ColumnWidthPx(n);
        if (hit.row == DT_HEADER_ROW && std::abs(cx - (x + w)) <= kResizeGrip)
            hit.resizeColumn = n;
        if (cx >= x && cx < x + w)
            hit.column = n;
    }
    return hit;
}

int CDataTableWidget::FirstVisibleColumn() const { return NextVisibleColumn(-1, 1); }

// The starting column is not tested itself, so -1 with step 1 finds the first shown column and the
// column count with step -1 finds the last. When there is none in that direction the start comes
// back unchanged, which makes Left and Right stop at the ends. A step of 0 would not end on a
// hidden column.
int CDataTableWidget::NextVisibleColumn(int column, int step) const
{
    const int count = m_core->ColumnCount();
    for (int n = column + step; n >= 0 && n < count; n += step)
        if (!m_core->Column(n).IsHidden())
            return n;
    return column;
}

// ---- IDataTableView ------------------------------------------------------------------------

void CDataTableWidget::Invalidate()
{
    viewport()->update();
    PlaceEditor();
}

void CDataTableWidget::LayoutChanged()
{
    m_layoutPending = true;
    viewport()->update();
    if (!m_layoutScheduled) {
        // Many rows added in a row lay out once.
        m_layoutScheduled = true;
        // The timer fires once control is back in the event loop. A paint or EnsureVisible that
        // comes earlier lays out by itself and clears m_layoutPending, so nothing is left to do
        // here. Passing this as the context drops the call if the widget is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_layoutScheduled = false;
            if (m_layoutPending)
                DoLayout();
        });
    }
}

void CDataTableWidget::EnsureVisible(int row, int column)
{
    // The scroll range must already cover rows that were just added; otherwise setValue would be
    // cut off at the old maximum and stop short of the row.
    if (m_layoutPending)
        DoLayout();
    QScrollBar* v = verticalScrollBar();
    // Rows below what the window shows count as out of view, so the grid scrolls them in itself
    // instead of leaving the form around it to scroll.
    const int capacity = ShownRowCapacity();
    if (row >= 0) {
        // Scrolls as little as possible: with 9 rows shown from row 5, a request for row 20 sets
        // 20 - 9 + 1 = 12, so rows 12 to 20 show. A row already in view moves nothing.
        if (row < v->value())
            v->setValue(row);
        else if (row >= v->value() + capacity)
            v->setValue(row - capacity + 1);
    }
    const int x = ColumnX(column);
    if (x >= 0) {
        // A column past the right edge is brought in just far enough: at x 300, 80 wide, in 200
        // pixels of room, the value becomes 180. One 250 wide cannot fit, and the minimum then
        // picks 300, so its beginning shows rather than its end.
        QScrollBar* h = horizontalScrollBar();
        const int w = ColumnWidthPx(column);
        const int dataWidth = viewport()->width() - m_rowHeaderWidthPx;
        if (x < h->value())
            h->setValue(x);
        else if (x + w > h->value() + dataWidth)
            h->setValue(std::min(x, x + w - dataWidth));
    }
    ReportViewport();
}

void CDataTableWidget::EditOpened()
{
    // An editor still open from an earlier edit is replaced; deleting a null pointer does nothing.
    delete m_editor;
    m_editor = new DataTableEditor(*m_core, viewport());
    // The focus is read when Tab is pressed, not when the edit opens. The move carries the same
    // modifier as the Left and Right keys, and past the last shown column it asks for the current
    // cell again.
    m_editor->SetTabHandler([this](int step) {
        const int column = NextVisibleColumn(m_core->FocusColumn(), step);
        if (m_core->FocusRow() >= 0)
            m_core->UserMoveFocus(m_core->FocusRow(), column, {.control = true});
    });
    if (m_layoutPending)
        DoLayout();
    // Scrolling comes before placing, because CellRect depends on the scroll values.
    EnsureVisible(m_core->EditRow(), m_core->EditColumn());
    PlaceEditor();
    m_editor->Focus();
}

void CDataTableWidget::EditClosed()
{
    if (!m_editor)
        return;
    QWidget* editorWidget = m_editor->Widget();
    // The focus has to be looked at before the editor is detached. Only an editor that held it
    // hands it back to the grid, so an edit closed because the user went to another control does
    // not pull the focus away from there.
    const bool hadFocus = editorWidget &&
                          (editorWidget->hasFocus() || editorWidget->isAncestorOf(QApplication::focusWidget()));
    m_editor->Detach();
    // Deletion waits for the event loop, so that an editor whose own key or focus event closed the
    // edit is not destroyed while that handler still runs. The member is cleared at once, so the
    // calls below already see no editor.
    m_editor->deleteLater();
    m_editor = nullptr;
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void CDataTableWidget::PlaceEditor()
{
    if (!m_editor)
        return;
    const int row = m_core->EditRow();
    const int column = m_core->EditColumn();
    if (row < 0 || column < 0)
        return;
    const QRect cell = CellRect(row, column);
    m_editor->Place(cell, m_core->CellHeightValue(row));
    // Scrolled under the header or the row headers, the editor hides until it comes back.
    if (QWidget* editor = m_editor->Widget()) {
        // A cell partly under the row headers keeps its editor, but one whose top is above the
        // header's lower edge does not: one row above the first shown, with a header of 26 and
        // rows of 20, the top is 6. A column hidden during the edit gives an empty rectangle with
        // top 0 and hides the editor too.
        const bool show = cell.top() >= m_headerHeight && cell.right() > DataLeft();
        if (show != editor->isVisible()) {
            editor->setVisible(show);
            // The editor takes the keys back only if the grid itself has the focus, so scrolling
            // does not take it from another control.
            if (show && hasFocus())
                m_editor->Focus();
        }
    }
}

// ---- Painting ------------------------------------------------------------------------------

void CDataTableWidget::paintEvent(QPaintEvent*)
{
    // The painters use positions from m_columnX as indexes into the core's columns, so the two
    // must match now and cannot wait for the timer.
    if (m_layoutPending)
        DoLayout();
    QPainter p(viewport());
    const QRect viewRect = viewport()->rect();
    p.fillRect(viewRect, palette().color(QPalette::Base));
    PaintRows(p, viewRect);
    PaintHeader(p, viewRect);
}

void CDataTableWidget::PaintRows(QPainter& p, const QRect& viewRect)
{
    const int rows = m_core->RowCount();
    const int first = verticalScrollBar()->value();
    // One row beyond the capacity is included for the part of a row that shows at the bottom edge.
    // An empty table gives -1, and the loop does not run.
    const int last = std::min(rows - 1, first + VisibleRowCapacity());
    const int focusRow = m_core->FocusRow();
    const int focusColumn = m_core->FocusColumn();
    QWidget* focused = QApplication::focusWidget();
    QWidget* editor = EditorWidget();
    // While a cell is edited the focus sits in the editor or a child of it; that counts as the
    // grid being active, or the selection would fade during typing.
    const bool active = hasFocus() || (editor && focused && (editor == focused || editor->isAncestorOf(focused)));
    const QColor grid = palette().color(QPalette::Mid).lighter(130);
    const QColor highlight = palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    const QColor highlightText =
        palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
    const QFont normalFont = font();
    QFont boldFont = normalFont;
    boldFont.setBold(true);
    const int scrollX = horizontalScrollBar()->value();
    const int columnCount = static_cast<int>(m_columnX.size());
    m_lastPaintedRows = 0;

    for (int row = first; row <= last; ++row) {
        const int y = m_headerHeight + (row - first) * m_rowHeight;
        if (y >= viewRect.bottom())
            break;
        ++m_lastPaintedRows;
        const bool selected = m_core->IsRowSelected(row);
        const LOGFONT* rowFont = m_core->RowFont(row);
        QFont cellFont = normalFont;
        if (rowFont) {
            // Only weight and slant are taken from the row's font. Face and size stay those of the
            // widget, because all rows share the one m_rowHeight.
            cellFont = rowFont->lfWeight >= 600 ? boldFont : normalFont;
            cellFont.setItalic(rowFont->lfItalic != 0);
        }
        const QColor rowBase = palette().color(row % 2 ? QPalette::AlternateBase : QPalette::Base);

        p.save();
        // Cells scrolled sideways would otherwise paint over the row headers. The clip is undone
        // before this row's own header is drawn, since that lies outside it.
        p.setClipRect(
            QRect(DataLeft(), m_headerHeight, viewRect.width() - DataLeft(), viewRect.height() - m_headerHeight));
        p.setFont(cellFont);
        for (int n = 0; n < columnCount; ++n) {
            const int cx = m_columnX[static_cast<size_t>(n)];
            if (cx < 0)
                continue;
            const int w = ColumnWidthPx(n);
            const int x = DataLeft() + cx - scrollX;
            if (x + w < DataLeft() || x > viewRect.right())
                continue;
            const QRect cell(x, y, w, m_rowHeight);
            // In a selected row the focus cell keeps the plain background, so that the cell the
            // keys and F2 act on stands out from the rest of the selection.
            const bool focusCell = row == focusRow && n == focusColumn && active;
            const bool highlighted = selected && !focusCell;
            p.fillRect(cell, highlighted ? highlight : rowBase);
            p.setPen(grid);
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            const DataTableColumn& column = m_core->Column(n);
            // Check columns draw a box for a number other than zero, key columns get only the
            // background and grid lines, and the rest draw their text.
            if (column.type == DT_TYPE_CHECK) {
                QStyleOptionButton box;
                box.initFrom(this);
                const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
                box.rect = QRect(0, 0, size, size);
                box.rect.moveCenter(cell.center());
                box.state = (m_core->CellNumber(row, n) ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
                style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
            } else if (column.type != DT_TYPE_KEY) {
                QString text = QString::fromStdString(m_core->CellText(row, n));
                // A cell is drawn on a single line, so a line break becomes one blank: "a\r\nb"
                // shows as "a b". The tooltip shows the text with its lines.
                text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
                const QRect textRect = cell.adjusted(4, 0, -4, 0);
                p.setPen(highlighted ? highlightText : palette().color(QPalette::Text));
                p.drawText(textRect, static_cast<int>(DataAlignment(column.attributes) | Qt::AlignVCenter),
                           p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
            }
            if (focusCell) {
                // A pen two pixels wide spreads around the line it follows, so the frame is drawn
                // one pixel in to keep it inside the cell.
                QPen pen(highlight);
                pen.setWidth(2);
                p.setPen(pen);
                p.drawRect(cell.adjusted(1, 1, -1, -1));
            }
        }
        p.restore();

        // The row header: a button face, tinted when the row is selected, an arrow at the focus
        // row.
        const QRect head(0, y, m_rowHeaderWidthPx, m_rowHeight);
        p.fillRect(head, palette().color(QPalette::Button));
        if (selected)
            p.fillRect(head, QColor(highlight.red(), highlight.green(), highlight.blue(), 110));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(head.topRight(), head.bottomRight());
        p.drawLine(head.bottomLeft(), head.bottomRight());
        if (row == focusRow) {
            const QPoint c = head.center();
            // The arrow scales with the smaller side: a header cell of 20 by 20 gives 5, and one 8
            // wide would give 2 and is raised to 3.
            const int s = std::max(3, std::min(head.width(), head.height()) / 4);
            QPolygon arrow;
            arrow << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() + s / 2 + 1, c.y())
                  << QPoint(c.x() - s / 2, c.y() + s);
            p.setPen(Qt::NoPen);
            p.setBrush(palette().color(QPalette::ButtonText));
            p.drawPolygon(arrow);
            p.setBrush(Qt::NoBrush);
        }
    }
}

void CDataTableWidget::PaintHeader(QPainter& p, const QRect& viewRect)
{
    const int scrollX = horizontalScrollBar()->value();
    const bool chevrons = m_core->ShowsChevrons();
    // Numbers beside the chevrons help only when there is an order among them, so one column at
    // level 2 or above turns them on for all sorted columns.
    bool severalLevels = false;
    for (int n = 0; n < static_cast<int>(m_columnX.size()); ++n)
        severalLevels |= m_core->SortLevelOf(n) >= 2;

    p.save();
    p.setFont(font());
    p.setClipRect(QRect(DataLeft(), 0, viewRect.width() - DataLeft(), m_headerHeight));
    for (int n = 0; n < static_cast<int>(m_columnX.size()); ++n) {
        const int cx = m_columnX[static_cast<size_t>(n)];
        if (cx < 0)
            continue;
        const int w = ColumnWidthPx(n);
        const int x = DataLeft() + cx - scrollX;
        if (x + w < DataLeft() || x > viewRect.right())
            continue;
        const DataTableColumn& column = m_core->Column(n);
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(x, 0, w, m_headerHeight);
        opt.orientation = Qt::Horizontal;
        opt.section = n;
        opt.state |= QStyle::State_Raised;
        if ((m_drag == Drag::HeaderPress || m_drag == Drag::MoveColumn) && m_dragColumn == n)
            opt.state |= QStyle::State_Sunken;
        // Section, label and arrow are drawn one by one instead of as a whole header, so that the
        // title can be given a rectangle that ends before the chevron.
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
        bool ascending = true;
        const int level = chevrons ? m_core->SortLevelOf(n, &ascending) : 0;
        // The chevron (and the level number when several levels sort) sit at the right; the
        // title keeps the rest of the section.
        const int arrowWidth = level > 0 ? std::min(14, w / 3) : 0;
        QStyleOptionHeader label = opt;
        label.rect = opt.rect.adjusted(4, 0, -4 - arrowWidth, 0);
        label.text = HeaderLines(QString::fromStdString(column.title), label.rect.width());
        label.textAlignment = HeaderAlignment(column.attributes) | Qt::AlignVCenter;
        p.save(); // styles may leave a bold font behind
        style()->drawControl(QStyle::CE_HeaderLabel, &label, &p, this);
        p.restore();
        if (level > 0) {
            QStyleOptionHeader arrow = opt;
            // With a chevron width of 14 and a header of 26 this is min(14, 13) - 4 = 9, centred
            // from pixel 8.
            const int size = std::max(4, std::min(arrowWidth, m_headerHeight / 2) - 4);
            arrow.rect = QRect(opt.rect.right() - arrowWidth - 1, (m_headerHeight - size) / 2, size + 2, size);
            // Qt's own header views also pair ascending order with SortDown; which way the arrow
            // points is left to the style.
            arrow.sortIndicator = ascending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, &p, this);
            if (severalLevels) {
                QFont small = font();
                small.setPointSizeF(std::max(5.0, small.pointSizeF() * 0.7));
                p.setFont(small);
                p.setPen(palette().color(QPalette::ButtonText));
                p.drawText(opt.rect.adjusted(0, 1, -2, 0), Qt::AlignRight | Qt::AlignTop, QString::number(level));
                p.setFont(font());
            }
        }
    }
    // MoveTarget answers a shown column or the column count. The count has no position of its own,
    // so the marker then stands at the end of the last column.
    if (m_drag == Drag::MoveColumn && m_dropColumn >= 0) {
        const int boundary = m_dropColumn < static_cast<int>(m_columnX.size()) && ColumnX(m_dropColumn) >= 0
                                 ? ColumnX(m_dropColumn)
                                 : m_contentWidth;
        const int x = DataLeft() + boundary - scrollX;
        p.fillRect(QRect(x - 1, 0, 3, viewRect.height()), palette().color(QPalette::Highlight));
    }
    p.restore();

    // The corner lies left of the clip used for the column titles, so it is drawn after that clip
    // is gone.
    QStyleOptionHeader corner;
    corner.initFrom(this);
    corner.rect = QRect(0, 0, m_rowHeaderWidthPx, m_headerHeight);
    corner.orientation = Qt::Horizontal;
    corner.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_Header, &corner, &p, this);
}

// ---- Input ---------------------------------------------------------------------------------

void CDataTableWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const Hit hit = HitTest(pos);
    m_pressPos = pos;
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint(), hit);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    if (hit.row == DT_HEADER_ROW) {
        // The border is tested before the column, because a pointer within the grip is usually
        // over a column as well and would otherwise count as a header click.
        if (hit.resizeColumn >= 0) {
            m_core->UserRequestCloseEdit();
            m_drag = Drag::ResizeColumn;
            m_dragColumn = hit.resizeColumn;
            m_dragStartWidth = ColumnWidthPx(hit.resizeColumn);
        } else if (hit.column >= 0) {
            m_drag = Drag::HeaderPress; // a click on release, a column move when dragged
            m_dragColumn = hit.column;
            viewport()->update();
        } else {
            m_core->UserClick(DT_HEADER_ROW, hit.column, ModifiersOf(event->modifiers()));
        }
        return;
    }
    // The owner may change the table while it handles the click's notifications, so the row count
    // is read again afterwards, before a drag selection may start.
    m_core->UserClick(hit.row, hit.column, ModifiersOf(event->modifiers()));
    m_drag = hit.row >= 0 && hit.row < m_core->RowCount() ? Drag::Select : Drag::None;
}

int CDataTableWidget::MoveTarget(int x) const
{
    // The column before which the dragged column would go (the column count: at the end).
    const int cx = x - DataLeft() + horizontalScrollBar()->value();
    // The search starts at 1 because column 0 keeps its place. The middle of each column divides
    // the targets: with columns starting at 0, 50 and 130, the second 80 wide, a pointer at 80
    // goes before column 1 and one at 100 before column 2. Hidden columns are no targets.
    for (int n = 1; n < static_cast<int>(m_columnX.size()); ++n) {
        const int left = m_columnX[static_cast<size_t>(n)];
        if (left >= 0 && cx < left + ColumnWidthPx(n) / 2)
            return n;
    }
    return static_cast<int>(m_columnX.size());
}

void CDataTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (m_drag) {
    case Drag::None: {
        const Hit hit = HitTest(pos);
        viewport()->setCursor(hit.resizeColumn >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
    }
    case Drag::Select: {
        // Dragging above the header asks for the row just before the first shown one, and dragging
        // below the table ends at its last row. Outside the columns the focus column is kept.
        Hit hit = HitTest(pos);
        const int rows = m_core->RowCount();
        if (rows == 0)
            break;
        if (pos.y() < m_headerHeight)
            hit.row = std::max(0, verticalScrollBar()->value() - 1);
        hit.row = std::clamp(hit.row, 0, rows - 1);
        const int column = hit.column >= 0 ? hit.column : m_core->FocusColumn();
        // Moves arrive for every few pixels; only those that reach another cell are passed on.
        if (hit.row != m_core->FocusRow() || column != m_core->FocusColumn())
            m_core->UserMoveFocus(hit.row, column, {.shift = true});
        break;
    }
    case Drag::HeaderPress:
        // A small slip of the hand stays a click, and column 0, which cannot be moved, stays one
        // however far the pointer goes.
        if (m_dragColumn > 0 && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_drag = Drag::MoveColumn;
            m_dropColumn = MoveTarget(pos.x());
            viewport()->update();
        }
        break;
    case Drag::MoveColumn:
        m_dropColumn = MoveTarget(pos.x());
        viewport()->update();
        break;
    case Drag::ResizeColumn: {
        // The width is worked out from the one at the press, so rounding to units does not add up
        // over many moves. Started at 83 pixels and dragged 20 to the right, at 2.5 pixels to the
        // unit, it is 103 / 2.5 = 41 units.
        const int px = std::max(8, m_dragStartWidth + pos.x() - m_pressPos.x());
        m_core->UserResizeColumn(m_dragColumn, std::max(1, static_cast<int>(std::lround(px / m_unit))));
        break;
    }
    }
}

void CDataTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = m_drag;
    // The drag ends before the core is called, so that mouse moves handled while the owner reacts
    // do not carry it on.
    m_drag = Drag::None;
    if (drag == Drag::HeaderPress) {
        m_core->UserClick(DT_HEADER_ROW, m_dragColumn, ModifiersOf(event->modifiers()));
    } else if (drag == Drag::MoveColumn) {
        const int from = m_dragColumn;
        // The target is a gap between columns, counted with the dragged column still in place. Of
        // three columns, column 1 dropped at the end has target 3 and goes to 2; with target 2 it
        // would go to 1, where it already is, and nothing is sent.
        int to = MoveTarget(event->position().toPoint().x());
        if (to > from)
            --to; // the column leaves its place first
        to = std::clamp(to, 1, m_core->ColumnCount() - 1);
        if (to != from)
            m_core->UserMoveColumn(from, to);
    }
    m_dragColumn = -1;
    m_dropColumn = -1;
    viewport()->update();
}

void CDataTableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = HitTest(event->position().toPoint());
    if (hit.row == DT_HEADER_ROW && hit.resizeColumn >= 0) {
        // The release that follows a double click must find no drag, or it would act as the end of
        // one.
        m_drag = Drag::None;
        FitColumn(hit.resizeColumn);
        return;
    }
    if (hit.row == DT_HEADER_ROW) {
        // The second press of a quick double click on a header is a click of its own.
        mousePressEvent(event);
        return;
    }
    if (hit.row >= 0 && hit.column >= 0)
        m_core->UserDoubleClick(hit.row, hit.column);
}

// Measures the title and only the rows now in view, so the cost does not grow with the table;
// longer texts further away may still be cut.
void CDataTableWidget::FitColumn(int column)
{
    if (column < 0 || column >= m_core->ColumnCount())
        return;
    const DataTableColumn& info = m_core->Column(column);
    const QFontMetrics fm = fontMetrics();
    // The 24 pixels cover the title's margins of 8 and a chevron of up to 14.
    int px = fm.horizontalAdvance(QString::fromStdString(info.title)) + 24;
    if (info.type == DT_TYPE_CHECK)
        px = std::max(px, style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 8);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int first = verticalScrollBar()->value();
    const int last = std::min(m_core->RowCount() - 1, first + VisibleRowCapacity());
    for (int row = first; row <= last; ++row) {
        QString text = QString::fromStdString(m_core->CellText(row, column));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // A row with a font of its own is measured in bold even if it is only slanted, which can
        // make the column a little wide but does not cut bold text.
        const QFontMetrics& metrics = m_core->RowFont(row) ? boldMetrics : fm;
        px = std::max(px, metrics.horizontalAdvance(text) + 10);
    }
    // Rounded up, because rounding down could cut the last character: 101 pixels at 2.5 to the
    // unit is 40.4, so 41 units, which ColumnWidthPx turns back into 103 pixels.
    m_core->UserResizeColumn(column, std::max(1, static_cast<int>(std::ceil(px / m_unit))));
}

bool CDataTableWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // A cell whose text does not fit shows it whole in a tip.
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = HitTest(help->pos());
        if (hit.row >= 0 && hit.row < m_core->RowCount() && hit.column >= 0) {
            const QString text = QString::fromStdString(m_core->CellText(hit.row, hit.column));
            const QRect cell = CellRect(hit.row, hit.column);
            // The 8 pixels are the text margins of PaintRows. A text with line breaks always gets
            // its tip, since the cell shows it flattened.
            if (!text.isEmpty() &&
                (fontMetrics().horizontalAdvance(text) > cell.width() - 8 || text.contains(QLatin1Char('\n')))) {
                QToolTip::showText(help->globalPos(), text, viewport(), cell);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CDataTableWidget::ShowContextMenu(const QPoint& globalPos, const Hit& hit)
{
    if (hit.row < 0 || hit.row >= m_core->RowCount())
        return;
    // The core hears of the click before its menu is read, so items that are set up during this
    // call are the ones shown. They are held by value and stay as they are while the menu runs its
    // own event loop.
    m_core->UserContextMenu(hit.row, hit.column);
    const std::vector<MenuItem> items = m_core->MenuItems();
    if (items.empty())
        return;
    // Zero means that nothing was chosen, so an item carrying command 0 would send nothing.
    UINT command = 0;
    if (m_menuRunner) {
        command = m_menuRunner(items, globalPos);
    } else {
        QMenu menu(this);
        for (const MenuItem& item : items)
            menu.addAction(QString::fromStdString(item.text))->setData(item.command);
        if (QAction* chosen = menu.exec(globalPos))
            command = chosen->data().toUInt();
    }
    if (command)
        m_core->UserChooseMenuCommand(command);
}

void CDataTableWidget::keyPressEvent(QKeyEvent* event)
{
    const int rows = m_core->RowCount();
    // With an edit open, keys that still reach the grid must not move the focus row beneath the
    // editor.
    if (rows == 0 || m_core->Edit()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int row = m_core->FocusRow();
    int column = m_core->FocusColumn();
    if (column < 0 || column >= m_core->ColumnCount() || m_core->Column(column).IsHidden())
        column = FirstVisibleColumn();
    // Without a focus row, Up and Down both go to the first row, while F2, Enter and typing start
    // no edit.
    const bool hadFocus = row >= 0;
    if (!hadFocus)
        row = 0;
    const UserModifiers mods = ModifiersOf(event->modifiers());
    const int page = VisibleRowCapacity();
    // Rows are passed on unclamped: Up on row 0 asks for -1, and PageDown near the end for a row
    // past the last. Keeping them in range is left to UserMoveFocus.
    auto move = [&](int r, int c, UserModifiers m) { m_core->UserMoveFocus(r, c, m); };

    if (event->matches(QKeySequence::SelectAll)) {
        m_core->UserSelectAll();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: move(hadFocus ? row - 1 : 0, column, mods); return;
    case Qt::Key_Down: move(hadFocus ? row + 1 : 0, column, mods); return;
    case Qt::Key_PageUp: move(row - page, column, mods); return;
    case Qt::Key_PageDown: move(row + page, column, mods); return;
    case Qt::Key_Home:
        // With Control, Home and End jump to the first or last row and pass on Shift alone, so
        // Control here chooses the jump and is not seen by the core. Without it they move along
        // the row as Left and Right do.
        if (mods.control)
            move(0, column, {.shift = mods.shift});
        else
            move(row, FirstVisibleColumn(), {.control = true});
        return;
    case Qt::Key_End:
        if (mods.control)
            move(rows - 1, column, {.shift = mods.shift});
        else
            move(row, NextVisibleColumn(m_core->ColumnCount(), -1), {.control = true});
        return;
    case Qt::Key_Left: move(row, NextVisibleColumn(column, -1), {.control = true}); return;
    case Qt::Key_Right: move(row, NextVisibleColumn(column, 1), {.control = true}); return;
    case Qt::Key_Space:
        // A plain space leaves the switch and reaches the typing test below, where it opens the
        // cell with a blank.
        if (mods.control) {
            m_core->UserToggleFocusRowSelection();
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hadFocus)
            m_core->UserBeginEdit();
        return;
    default: break;
    }
    // Keys such as Escape, Backspace and Delete also carry text, below 0x20 or equal to 0x7F, and
    // must not open an edit. Shift is allowed, as capitals need it. Converting to UCS-4 passes a
    // character beyond the basic plane whole instead of half of its surrogate pair.
    const QString text = event->text();
    if (hadFocus && !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Typing on a cell starts editing it with that character.
        m_core->UserBeginEdit(text.toUcs4().value(0));
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CDataTableWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    DoLayout();
}

// The distances are ignored and everything is repainted: the header and row headers stay still
// while the cells move, and the vertical distance is in rows, not pixels. The editor is a child of
// the viewport and has to follow its cell.
void CDataTableWidget::scrollContentsBy(int, int)
{
    viewport()->update();
    ReportViewport();
    PlaceEditor();
}

// The selection and focus frame are drawn in the active colours only while the grid has focus.
void CDataTableWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CDataTableWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CDataTableWidget::changeEvent(QEvent* event)
{
    // Row height, header height and the width unit all come from the font, so a new font or style
    // makes every stored position stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        LayoutChanged();
    QAbstractScrollArea::changeEvent(event);
}

} // namespace qm::datatable
