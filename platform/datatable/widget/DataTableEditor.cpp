/*
 * Puts one Qt input widget over the cell being edited and keeps its text, caret and selection
 * equal to the core's open edit. The constructor picks the widget from the column and registers
 * itself as the edit's view. From then on widget signals go to the core through SyncToModel, and
 * changes in the core come back through EditModelChanged and SyncFromModel, with m_syncing
 * breaking the circle. Key presses and loss of focus are caught in eventFilter, which decides
 * whether the edit is accepted, cancelled or continued. The core may close or replace its edit at
 * such a call, so m_edit is compared with m_core.Edit() before it is used for input.
 */
#include "platform/datatable/widget/DataTableEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include "platform/datatable/widget/DataTableAlignment.h"

namespace qm::datatable {

namespace {

// The model counts bytes of UTF-8; the editors count UTF-16 units.
int ToQtPosition(const std::string& text, int bytes)
{
    // Decodes only the bytes before the position and counts the units they give: in "é1" byte 2
    // becomes position 1, as é takes two bytes but one unit. The clamp keeps a position outside
    // the text from reading past it.
    return static_cast<int>(
        QString::fromUtf8(text.data(), std::clamp<qsizetype>(bytes, 0, static_cast<qsizetype>(text.size()))).size());
}

// The way back: a character outside the basic plane takes two units and four bytes, so position 2
// behind it becomes byte 4.
int ToBytes(const QString& text, int position) { return static_cast<int>(text.left(position).toUtf8().size()); }

bool IsTypedText(const QKeyEvent* key)
{
    // Combinations with Ctrl, Alt or Meta are left to the widget, so its shortcuts go on working.
    if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Keys such as Backspace and Delete can carry a control character as their text; they edit and
    // do not type.
    for (QChar ch : key->text())
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

DataTableEditor::DataTableEditor(CDataTableCore& core, QWidget* parent)
    : QObject(parent), m_core(core), m_edit(core.Edit())
{
    const DataTableColumn* column = core.EditColumnInfo();
    // The multi-line style wins over choices when a column has both.
    if (column && column->IsMultiline()) {
        m_plain = new QPlainTextEdit(parent);
        m_plain->setTabChangesFocus(true);
        m_plain->setFrameShape(QFrame::Box);
        m_widget = m_plain;
        connect(m_plain, &QPlainTextEdit::textChanged, this, &DataTableEditor::SyncToModel);
        connect(m_plain, &QPlainTextEdit::cursorPositionChanged, this, &DataTableEditor::SyncToModel);
        connect(m_plain, &QPlainTextEdit::selectionChanged, this, &DataTableEditor::SyncToModel);
        m_plain->installEventFilter(this);
    } else if (column && !column->choices.empty()) {
        m_combo = new QComboBox(parent);
        m_combo->setEditable(true);
        // Typed text must not become a new entry of the list.
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& choice : column->choices)
            m_combo->addItem(QString::fromStdString(choice));
        // The list may be wider than its cell: a name is chosen by reading it whole.
        m_combo->view()->setMinimumWidth(m_combo->view()->sizeHintForColumn(0) + 2 * m_combo->view()->frameWidth() +
                                         m_combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // The list opens on the cell's own entry, as the drop-down of a choice does.
        if (m_edit)
            m_combo->setCurrentIndex(m_combo->findText(QString::fromStdString(m_edit->Text()), Qt::MatchExactly));
        // The combo box owns this line edit. With m_line set, a drop-down shares all the line edit
        // code below, and m_combo matters only for its popup and its height.
        m_line = m_combo->lineEdit();
        m_widget = m_combo;
        m_combo->installEventFilter(this);
    } else {
        m_line = new QLineEdit(parent);
        m_line->setFrame(false);
        m_widget = m_line;
    }
    if (m_line) {
        // Typed where the value is shown: right-aligned amounts and times stay on the right.
        if (column)
            m_line->setAlignment(DataAlignment(column->attributes) | Qt::AlignVCenter);
        m_line->installEventFilter(this);
        // Connected only after the choices were filled in, so the texts the combo box showed
        // meanwhile never reach the core. Caret and selection have signals of their own because
        // the model holds them too.
        connect(m_line, &QLineEdit::textChanged, this, &DataTableEditor::SyncToModel);
        connect(m_line, &QLineEdit::cursorPositionChanged, this, &DataTableEditor::SyncToModel);
        connect(m_line, &QLineEdit::selectionChanged, this, &DataTableEditor::SyncToModel);
    }
    m_widget->setObjectName(QStringLiteral("DataTableEditor"));
    if (m_edit)
        m_edit->AttachView(this);
    // Needed for the drop-down as well: a value that is not among the choices gave index -1 and an
    // empty line, and this puts the real text back.
    SyncFromModel();
    m_widget->show();
}

DataTableEditor::~DataTableEditor()
{
    // Takes the view away from the core before this object goes. The widget is deleted later
    // because one of its own events may still be running, and the QPointer is null if the parent
    // has already deleted it.
    Detach();
    if (m_widget)
        m_widget->deleteLater();
}

void DataTableEditor::Detach()
{
    // An edit the core no longer has open is not touched through the old pointer.
    if (m_edit && m_core.Edit() == m_edit)
        m_edit->AttachView(nullptr);
    // Cleared before the widget is hidden: hiding it can take its focus away, and with no edit the
    // event filter and both sync methods do nothing.
    m_edit = nullptr;
    if (m_widget) {
        m_widget->removeEventFilter(this);
        if (m_line)
            m_line->removeEventFilter(this);
        m_widget->hide();
    }
}

QLineEdit* DataTableEditor::Line() const { return m_line; }

void DataTableEditor::Place(const QRect& cellRect, int height)
{
    if (!m_widget)
        return;
    // Inset so that the grid's focus frame stays visible round the editor.
    QRect r = cellRect.adjusted(2, 2, -2, -2);
    // Grows downwards from the cell's top: a cell 24 high with a height of 60 asked for gives an
    // editor of 56. A drop-down is also never lower than its size hint.
    r.setHeight(std::max(height, cellRect.height()) - 4);
    if (m_combo)
        r.setHeight(std::max(r.height(), m_combo->sizeHint().height()));
    m_widget->setGeometry(r);
}

void DataTableEditor::Focus()
{
    if (m_widget)
        (m_line ? static_cast<QWidget*>(m_line) : m_widget.data())->setFocus(Qt::OtherFocusReason);
}

void DataTableEditor::SyncFromModel()
{
    if (!m_edit || !m_widget)
        return;
    // Setting the text or the caret emits the signals that call SyncToModel; without the flag the
    // core would receive the new text with a caret that is not yet placed.
    m_syncing = true;
    const std::string& text = m_edit->Text();
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const QString q = QString::fromStdString(text);
    const int a = ToQtPosition(text, start), b = ToQtPosition(text, end);
    if (m_plain) {
        // Replacing the text clears the widget's undo history, so equal text is left alone.
        if (m_plain->toPlainText() != q)
            m_plain->setPlainText(q);
        QTextCursor cursor = m_plain->textCursor();
        // The anchor goes first and the caret is then drawn to b, which keeps the direction of a
        // selection made backwards.
        cursor.setPosition(a);
        cursor.setPosition(b, QTextCursor::KeepAnchor);
        m_plain->setTextCursor(cursor);
    } else if (m_line) {
        if (m_line->text() != q)
            m_line->setText(q);
        // A backwards selection from 5 to 2 becomes start 5 with length -3, which leaves the caret
        // at 2.
        if (a == b)
            m_line->setCursorPosition(a);
        else
            m_line->setSelection(a, b - a);
    }
    m_syncing = false;
}

void DataTableEditor::SyncToModel()
{
    if (m_syncing || !m_edit || m_core.Edit() != m_edit)
        return;
    QString text;
    int anchor = 0, position = 0;
    if (m_plain) {
        text = m_plain->toPlainText();
        anchor = m_plain->textCursor().anchor();
        position = m_plain->textCursor().position();
    } else if (m_line) {
        text = m_line->text();
        position = m_line->cursorPosition();
        // A line edit tells the start of its selection but not its anchor, which is the end where
        // the caret is not. With units 1 to 4 selected, a caret at 1 gives anchor 4 and a caret at
        // 4 gives anchor 1.
        anchor = m_line->hasSelectedText() ? (m_line->selectionStart() == position
                                                  ? position + static_cast<int>(m_line->selectedText().size())
                                                  : m_line->selectionStart())
                                           : position;
    }
    m_core.UserEditChanged(text.toStdString(), ToBytes(text, anchor), ToBytes(text, position));
}

void DataTableEditor::EditModelChanged() { SyncFromModel(); }

void DataTableEditor::Cut()
{
    if (m_plain)
        m_plain->cut();
    else if (m_line)
        m_line->cut();
    SyncToModel();
}

void DataTableEditor::Copy()
{
    if (m_plain)
        m_plain->copy();
    else if (m_line)
        m_line->copy();
}

void DataTableEditor::Paste()
{
    if (m_plain)
        m_plain->paste();
    else if (m_line)
        m_line->paste();
    SyncToModel();
}

void DataTableEditor::Undo()
{
    if (m_plain)
        m_plain->undo();
    else if (m_line)
        m_line->undo();
    SyncToModel();
}

bool DataTableEditor::CanUndo() const
{
    if (m_plain)
        return m_plain->document()->isUndoAvailable();
    return m_line && m_line->isUndoAvailable();
}

bool DataTableEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_edit || m_core.Edit() != m_edit)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // While the list is open, Escape and Enter belong to it: they close it or choose an entry
        // and do not end the edit.
        const bool popupOpen = m_combo && m_combo->view() && m_combo->view()->isVisible();
        switch (key->key()) {
        case Qt::Key_Escape:
            if (popupOpen)
                return false;
            m_core.UserCancelEdit();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (popupOpen)
                return false;
            // Enter alone accepts even in a multi-line editor; with Shift or Ctrl it enters a line
            // break, which goes through the core like any typed character.
            if (m_plain && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
                SyncToModel();
                m_core.UserTypeCharacter(U'\n');
                return true;
            }
            SyncToModel();
            m_core.UserAcceptEdit();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            SyncToModel();
            const int step = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier) ? 1 : -1;
            // Copied first, since accepting the edit may do away with this editor; after that call
            // only the local values are used.
            auto onTab = m_onTab;
            m_core.UserAcceptEdit();
            if (onTab)
                onTab(step);
            return true;
        }
        default: break;
        }
        if (IsTypedText(key)) {
            // Each character goes to the owner before it is entered (it may replace it).
            SyncToModel();
            // Split by code point, so a character made of a surrogate pair reaches the core in one
            // call.
            for (char32_t ch : key->text().toUcs4()) {
                if (m_core.Edit() != m_edit)
                    break;
                m_core.UserTypeCharacter(ch);
            }
            // The key is used up here; if the widget saw it too, it would enter the character a
            // second time.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Opening a popup or changing to another window leaves the edit open.
        if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason)
            return false;
        // Leaving the editor accepts it, once the focus has settled (a drop-down's own popup
        // does not count as leaving).
        DataTableEdit* edit = m_edit;
        // With this as context the call is dropped if the editor is gone by then, and the captured
        // edit shows whether the core has since moved on to another one.
        QTimer::singleShot(0, this, [this, edit] {
            if (m_core.Edit() != edit || !m_widget || !m_widget->isVisible())
                return; // hidden while scrolled away: the edit stays open
            QWidget* now = QApplication::focusWidget();
            if (now && (now == m_widget || m_widget->isAncestorOf(now)))
                return;
            // The drop-down's list takes the focus while it is open: the user is still choosing.
            if (m_combo && m_combo->view() && m_combo->view()->isVisible())
                return;
            SyncToModel();
            m_core.UserAcceptEdit();
        });
    }
    (void)watched;
    return false;
}

} // namespace qm::datatable
