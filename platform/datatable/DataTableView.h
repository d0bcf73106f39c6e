// What the grid core tells the widget that shows it. All calls come on the user-interface thread.
#pragma once

namespace qm::datatable {

class IDataTableView {
public:
    virtual ~IDataTableView() = default;
    // Something shown changed (cells, selection, fonts, header): repaint.
    virtual void Invalidate() = 0;
    // Rows were added or removed, or columns changed (count, order, width, hidden): lay out again.
    virtual void LayoutChanged() = 0;
    // Scroll so that the cell is visible (column -1: only the row).
    virtual void EnsureVisible(int row, int column) = 0;
    // The in-place edit opened or closed; the widget creates or removes its editor.
    virtual void EditOpened() = 0;
    virtual void EditClosed() = 0;
};

} // namespace qm::datatable
