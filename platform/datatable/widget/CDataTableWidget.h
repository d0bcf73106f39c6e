// CDataTableWidget: the "DataTableDLL" grid window on Qt. It owns the grid core, draws it (the
// header row with titles, alignments and sort chevrons, the row-header column and corner, check
// boxes, bold rows) and turns the user's mouse and keyboard input into the core's user actions.
// Only the rows in view are drawn; rows have one height, so 100,000 rows scroll as fast as ten.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractScrollArea>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"

namespace qm::datatable {

class DataTableEditor;

class CDataTableWidget : public QAbstractScrollArea, public IDataTableView {
    Q_OBJECT
public:
    explicit CDataTableWidget(QWidget* parent = nullptr, IDataTableOwner* owner = nullptr, UINT controlId = 0);
    ~CDataTableWidget() override;

    // The window the owners send their messages to (attach a CDataTable to it).
    IDataTableWindow* TableWindow() { return m_core.get(); }
    CDataTableCore& Core() { return *m_core; }
    void SetOwner(IDataTableOwner* owner, UINT controlId) { m_core->SetOwner(owner, controlId); }

    // Geometry in viewport coordinates, for tests and tools; empty when not in view.
    QRect CellRect(int row, int column) const;
    QRect HeaderRect(int column) const;
    QRect RowHeaderRect(int row) const;
    int RowHeight() const { return m_rowHeight; }
    int HeaderHeight() const { return m_headerHeight; }
    // A column title as its header shows it in width pixels: one line, or two broken at a blank.
    QString HeaderLines(const QString& title, int width) const;
    // Pixels of one width unit of DTBM_SETCOLWIDTH.
    double PixelsPerUnit() const { return m_unit; }
    // How many rows the last paint drew.
    int LastPaintedRowCount() const { return m_lastPaintedRows; }
    QWidget* EditorWidget() const;

    // Shows the context menu and answers the chosen command (0: none); tests replace it.
    using MenuRunner = std::function<UINT(const std::vector<MenuItem>&, const QPoint& globalPos)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // IDataTableView
    void Invalidate() override;
    void LayoutChanged() override;
    void EnsureVisible(int row, int column) override;
    void EditOpened() override;
    void EditClosed() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Hit {
        int row = -3; // row number, DT_HEADER_ROW, or -3 below the rows
        int column = kNoCellColumn;
        int resizeColumn = -1; // a column whose right edge is under the pointer (header only)
    };
    enum class Drag { None, Select, HeaderPress, MoveColumn, ResizeColumn };

    void UpdateMetrics();
    void DoLayout();
    void UpdateScrollBars();
    void ReportViewport();
    void PlaceEditor();
    Hit HitTest(const QPoint& pos) const;
    int ColumnX(int column) const; // left edge in content coordinates, -1 when hidden
    int ColumnWidthPx(int column) const;
    int DataLeft() const { return m_rowHeaderWidthPx; }
    int VisibleRowCapacity() const;
    // The rows that show on screen: fewer than VisibleRowCapacity when a scrolled form around the
    // grid shows only its upper part.
    int ShownRowCapacity() const;
    int NextVisibleColumn(int column, int step) const;
    int FirstVisibleColumn() const;
    int MoveTarget(int x) const;
    void ShowContextMenu(const QPoint& pos, const Hit& hit);
    // Widens or narrows the column to its title and the texts in view.
    void FitColumn(int column);
    void PaintHeader(QPainter& p, const QRect& viewRect);
    void PaintRows(QPainter& p, const QRect& viewRect);

    std::unique_ptr<CDataTableCore> m_core;
    DataTableEditor* m_editor = nullptr; // deleted later: it may be inside its own event filter
    // Layout: x of each column number in content coordinates (-1 hidden) and the total width.
    std::vector<int> m_columnX;
    int m_contentWidth = 0;
    int m_rowHeight = 20;
    int m_headerHeight = 24;
    int m_rowHeaderWidthPx = 20;
    double m_unit = 2.0;
    bool m_layoutPending = true;
    bool m_layoutScheduled = false;
    int m_lastPaintedRows = 0;

    Drag m_drag = Drag::None;
    QPoint m_pressPos;
    int m_dragColumn = -1;
    int m_dragStartWidth = 0;
    int m_dropColumn = -1;
    MenuRunner m_menuRunner;
};

} // namespace qm::datatable
