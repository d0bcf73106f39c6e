// The shown in-place editor of the grid: a line edit, a multi-line text edit (columns with the
// multi-line edit style) or an editable drop-down (columns with choices), kept in step with the
// core's edit model. Typed characters go through the core first, so the owner can replace them.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "platform/datatable/DataTableCore.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qm::datatable {

class DataTableEditor : public QObject, public IEditView {
    Q_OBJECT
public:
    // Builds the editor for the core's open edit as a child of parent.
    DataTableEditor(CDataTableCore& core, QWidget* parent);
    ~DataTableEditor() override;

    QWidget* Widget() const { return m_widget; }
    void Place(const QRect& cellRect, int height);
    void Focus();
    // Called with +1 or -1 after Tab or Backtab accepted the edit.
    void SetTabHandler(std::function<void(int)> handler) { m_onTab = std::move(handler); }
    // The widget closes an editor it no longer shows without telling the core again.
    void Detach();

    void EditModelChanged() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Undo() override;
    bool CanUndo() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncToModel();
    void SyncFromModel();
    QLineEdit* Line() const;

    CDataTableCore& m_core;
    DataTableEdit* m_edit;
    QPointer<QWidget> m_widget;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_syncing = false;
    std::function<void(int)> m_onTab;
};

} // namespace qm::datatable
