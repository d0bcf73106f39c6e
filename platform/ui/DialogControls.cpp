/*
 * Implements the MFC-style control methods on top of Qt widgets. Each call fetches the attached
 * widget, casts it to the Qt class it expects and translates indexes, texts and error codes; a
 * widget of another kind gives the error value or leaves the call without effect. The state is
 * kept in the widgets themselves: item data under a private role, and the sort flag and multi-line
 * text limit as dynamic properties. Text crosses between the two sides as UTF-8. Combo boxes and
 * list boxes share the search and sorted-insertion helpers.
 */
#include "platform/ui/DialogControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "platform/base/CSortedListBox.h"
#include "platform/ui/UpDownControl.h"

namespace {

// The role under which SetItemData stores and GetItemData reads the caller's value; both sides
// must use the same one.
constexpr int kItemDataRole = Qt::UserRole + 1;

// A null pointer counts as an empty text, so the callers below need not test for it.
QString FromText(LPCTSTR text) { return QString::fromUtf8(text ? text : ""); }
CString ToCString(const QString& text) { return CString(text.toUtf8().constData()); }

// A widget on which the property was never set counts as unsorted.
bool IsSortedWidget(const QWidget* widget) { return widget && widget->property("sorted").toBool(); }

// Where a sorted box puts text: after every item that does not sort after it.
template <class TextAt>
int SortedPlace(int count, const QString& text, TextAt textAt)
{
    const CString key = ToCString(text);
    int place = count;
    for (int i = 0; i < count; ++i) {
        if (qm::CollateNoCase(ToCString(textAt(i)), key) > 0) {
            place = i;
            break;
        }
    }
    return place;
}

// Searches circularly, beginning behind startAfter, and ignores case. With count 5 and startAfter
// 3 the order is 4, 0, 1, 2, 3, so the starting item itself is tried last. A negative or too large
// startAfter begins at 0. A miss gives CB_ERR for list boxes too, whose SelectString compares it
// with LB_ERR, so both constants must have the same value.
template <class TextAt>
int FindIn(int count, int startAfter, const QString& text, bool exact, TextAt textAt)
{
    if (count <= 0)
        return CB_ERR;
    const int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const QString item = textAt(i);
        const bool hit = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                               : item.startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return CB_ERR;
}

// Finds the line edit behind a CEdit: the widget itself or the one inside a spin box. Multi-line
// edits give null here and are handled separately by the callers.
QLineEdit* LineEditOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

// ---- CButton

int CButton::GetCheck() const
{
    // Check boxes are handled first because only they have a third state, and isChecked() alone
    // cannot tell a partial check from a full one.
    if (auto* check = qobject_cast<QCheckBox*>(Widget()))
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                           : (check->isChecked() ? BST_CHECKED : BST_UNCHECKED);
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(Widget())) {
        if (check == BST_INDETERMINATE) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else
            box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    if (!button)
        return;
    // A radio button can be cleared on its own, as the program's code expects.
    const bool exclusive = button->autoExclusive();
    // Qt ignores an attempt to uncheck the checked button of an auto-exclusive group, so the flag
    // is off during the change and put back afterwards. For the same reason, checking a button
    // this way does not clear its auto-exclusive siblings.
    button->setAutoExclusive(false);
    button->setChecked(check != BST_UNCHECKED);
    button->setAutoExclusive(exclusive);
}

// ---- CEdit

void CEdit::SetLimitText(UINT maxChars)
{
    // 0 stands for the largest limit. Capping before the cast keeps a large UINT from turning into
    // a negative int.
    const int limit = maxChars == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<UINT>(maxChars, 0x7FFFFFFE));
    if (auto* edit = LineEditOf(Widget()))
        edit->setMaxLength(limit);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) {
        // The handler below reads the limit from this property on every change, so a later call
        // only has to store a new number. Text already in the edit is not cut until its next
        // change.
        plain->setProperty("qmLimitText", limit);
        // Ensures that the handler is connected only once per widget, however often the limit is
        // set.
        if (!plain->property("qmLimitGuard").toBool()) {
            plain->setProperty("qmLimitGuard", true);
            // A multi-line edit has no length limit of its own: text beyond it is taken back.
            QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] {
                // Keeps the first max characters. With max 5, "abcdefg" and the cursor at 7, the
                // text becomes "abcde" and the cursor goes to 5. The position is taken beforehand
                // because setPlainText resets the cursor. That call also triggers this handler
                // again, but the text then fits and the nested run returns at once.
                const int max = plain->property("qmLimitText").toInt();
                const QString text = plain->toPlainText();
                if (text.size() <= max)
                    return;
                QTextCursor cursor = plain->textCursor();
                const int position = std::min<int>(cursor.position(), max);
                plain->setPlainText(text.left(max));
                cursor = plain->textCursor();
                cursor.setPosition(position);
                plain->setTextCursor(cursor);
            });
        }
    }
}

UINT CEdit::GetLimitText() const
{
    if (auto* edit = LineEditOf(Widget()))
        return static_cast<UINT>(edit->maxLength());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) {
        const QVariant limit = plain->property("qmLimitText");
        // With no limit set, this reports the same value that SetLimitText stores for 0.
        return limit.isValid() ? limit.toUInt() : 0x7FFFFFFE;
    }
    return 0;
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    if (auto* edit = LineEditOf(Widget())) {
        const int length = edit->text().size();
        if (start < 0) {
            edit->deselect();
            return;
        }
        // A negative or too large end means the end of the text. For a text of 5 characters, (0,
        // -1) selects all of it and (2, 4) becomes start 2, length 2. With start behind end the
        // length is negative, which Qt takes as a selection running to the left.
        const int stop = (end < 0 || end > length) ? length : end;
        edit->setSelection(std::min(start, length), stop - std::min(start, length));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) {
        QTextCursor cursor = plain->textCursor();
        // The count includes the document's final paragraph separator, which is not a valid cursor
        // position to go beyond, hence the -1.
        const int length = plain->document()->characterCount() - 1;
        cursor.setPosition(std::clamp(start < 0 ? 0 : start, 0, length));
        cursor.setPosition(std::clamp(end < 0 ? length : end, 0, length), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        if (!noScroll)
            plain->ensureCursorVisible();
    }
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (auto* edit = LineEditOf(Widget())) {
        edit->setReadOnly(readOnly != FALSE);
        return TRUE;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) {
        plain->setReadOnly(readOnly != FALSE);
        return TRUE;
    }
    return FALSE;
}

// ---- CComboBox

namespace {
// Gives null both without a widget and for one that is not a combo box, so one test in the callers
// covers both cases.
QComboBox* Combo(const CWnd& wnd) { return qobject_cast<QComboBox*>(wnd.Widget()); }
} // namespace

int CComboBox::GetCount() const { return Combo(*this) ? Combo(*this)->count() : CB_ERR; }
int CComboBox::GetCurSel() const { return Combo(*this) ? Combo(*this)->currentIndex() : CB_ERR; }

// An index out of range clears the selection and returns CB_ERR, so that result is also what a
// deliberate -1 gives.
int CComboBox::SetCurSel(int index)
{
    QComboBox* box = Combo(*this);
    if (!box)
        return CB_ERR;
    if (index < 0 || index >= box->count()) {
        box->setCurrentIndex(-1);
        return CB_ERR;
    }
    box->setCurrentIndex(index);
    return index;
}

int CComboBox::AddString(LPCTSTR text)
{
    QComboBox* box = Combo(*this);
    if (!box)
        return CB_ERR;
    const QString item = FromText(text);
    const int place = IsSorted() ? SortedPlace(box->count(), item, [box](int i) { return box->itemText(i); })
                                 : box->count();
    // Adding never changes what is selected (Qt would select the first item of an empty box).
    const int selected = box->currentIndex();
    box->insertItem(place, item);
    // An item inserted at or before the selected one pushes it down by one. With "A" and "C"
    // present and "C" selected at 1, adding "B" at place 1 moves the selection to 2.
    box->setCurrentIndex(selected < 0 ? -1 : (selected >= place ? selected + 1 : selected));
    return place;
}

// Puts the text exactly where asked, even in a sorted box; a negative index appends. The selection
// stays on the same item, as in AddString.
int CComboBox::InsertString(int index, LPCTSTR text)
{
    QComboBox* box = Combo(*this);
    if (!box || index > box->count())
        return CB_ERR;
    const int place = index < 0 ? box->count() : index;
    const int selected = box->currentIndex();
    box->insertItem(place, FromText(text));
    box->setCurrentIndex(selected < 0 ? -1 : (selected >= place ? selected + 1 : selected));
    return place;
}

int CComboBox::DeleteString(UINT index)
{
    QComboBox* box = Combo(*this);
    if (!box || static_cast<int>(index) >= box->count())
        return CB_ERR;
    box->removeItem(static_cast<int>(index));
    return box->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* box = Combo(*this))
        box->clear();
}

// An item that was never given data reads as 0. An invalid index gives CB_ERR converted to
// DWORD_PTR, which a caller cannot tell from the same value stored as data.
DWORD_PTR CComboBox::GetItemData(int index) const
{
    QComboBox* box = Combo(*this);
    if (!box || index < 0 || index >= box->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(box->itemData(index, kItemDataRole).toULongLong());
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    QComboBox* box = Combo(*this);
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    box->setItemData(index, QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

int CComboBox::GetLBText(int index, CString& text) const
{
    QComboBox* box = Combo(*this);
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    // The length returned is that of the converted CString, not of the QString. On failure text is
    // left as it was.
    text = ToCString(box->itemText(index));
    return text.GetLength();
}

// Goes through GetLBText so that both report the same length and the same error.
int CComboBox::GetLBTextLen(int index) const
{
    CString text;
    return GetLBText(index, text);
}

int CComboBox::FindString(int startAfter, LPCTSTR prefix) const
{
    QComboBox* box = Combo(*this);
    return box ? FindIn(box->count(), startAfter, FromText(prefix), false, [box](int i) { return box->itemText(i); })
               : CB_ERR;
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    QComboBox* box = Combo(*this);
    return box ? FindIn(box->count(), startAfter, FromText(text), true, [box](int i) { return box->itemText(i); })
               : CB_ERR;
}

// Selects the first match by prefix; if there is none, the current selection stays.
int CComboBox::SelectString(int startAfter, LPCTSTR prefix)
{
    const int index = FindString(startAfter, prefix);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

BOOL CComboBox::IsSorted() const { return IsSortedWidget(Widget()); }

// ---- CListBox

namespace {
QListWidget* List(const CWnd& wnd) { return qobject_cast<QListWidget*>(wnd.Widget()); }
// Tells whether several items can be selected at once. It dereferences list, so the caller tests
// for null first.
bool IsMultiple(const QListWidget* list)
{
    return list->selectionMode() == QAbstractItemView::MultiSelection ||
           list->selectionMode() == QAbstractItemView::ExtendedSelection;
}
} // namespace

int CListBox::GetCount() const { return List(*this) ? List(*this)->count() : LB_ERR; }

int CListBox::GetCurSel() const
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    // With multiple selection this is the current row, whether or not it is selected. With single
    // selection the selected item is asked instead, because a row can remain current after
    // SetCurSel has cleared the selection.
    if (IsMultiple(list))
        return list->currentRow();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index)
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return LB_ERR;
    }
    // ClearAndSelect makes the row both current and the only one selected, also in a list that
    // allows several.
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::AddString(LPCTSTR text)
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    const QString item = FromText(text);
    const int place = IsSorted() ? SortedPlace(list->count(), item, [list](int i) { return list->item(i)->text(); })
                                 : list->count();
    list->insertItem(place, item);
    // The place is the item's real index, which in a sorted list need not be the last, so callers
    // use it for a following SetItemData.
    return place;
}

int CListBox::InsertString(int index, LPCTSTR text)
{
    QListWidget* list = List(*this);
    if (!list || index > list->count())
        return LB_ERR;
    const int place = index < 0 ? list->count() : index;
    list->insertItem(place, FromText(text));
    return place;
}

int CListBox::DeleteString(UINT index)
{
    QListWidget* list = List(*this);
    if (!list || static_cast<int>(index) >= list->count())
        return LB_ERR;
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete list->takeItem(static_cast<int>(index));
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = List(*this))
        list->clear();
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    QListWidget* list = List(*this);
    if (!list || index < 0 || index >= list->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(list->item(index)->data(kItemDataRole).toULongLong());
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    QListWidget* list = List(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    // Stored as a 64-bit value, matching the toULongLong in GetItemData, so that pointer-sized
    // data survives the round trip.
    list->item(index)->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

int CListBox::GetText(int index, CString& text) const
{
    QListWidget* list = List(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = ToCString(list->item(index)->text());
    return text.GetLength();
}

int CListBox::GetTextLen(int index) const
{
    CString text;
    return GetText(index, text);
}

int CListBox::FindString(int startAfter, LPCTSTR prefix) const
{
    QListWidget* list = List(*this);
    return list ? FindIn(list->count(), startAfter, FromText(prefix), false,
                         [list](int i) { return list->item(i)->text(); })
                : LB_ERR;
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    QListWidget* list = List(*this);
    return list ? FindIn(list->count(), startAfter, FromText(text), true,
                         [list](int i) { return list->item(i)->text(); })
                : LB_ERR;
}

int CListBox::SelectString(int startAfter, LPCTSTR prefix)
{
    const int index = FindString(startAfter, prefix);
    if (index != LB_ERR)
        SetCurSel(index);
    return index;
}

// Three results: 1 for selected, 0 for not selected and LB_ERR for a bad index, so it must not be
// used as a plain boolean.
int CListBox::GetSel(int index) const
{
    QListWidget* list = List(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    // Index -1 addresses all items at once and succeeds even for an empty list.
    if (index == -1) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(select != FALSE);
        return 0;
    }
    if (index < 0 || index >= list->count())
        return LB_ERR;
    list->item(index)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = List(*this);
    return list ? static_cast<int>(list->selectedItems().size()) : LB_ERR;
}

// Fills indexes in ascending order and returns how many were written; the array must have room for
// maxItems. With rows 1, 3 and 4 selected and maxItems 2, it writes 1 and 3 and returns 2.
int CListBox::GetSelItems(int maxItems, int* indexes) const
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    int n = 0;
    for (int i = 0; i < list->count() && n < maxItems; ++i)
        if (list->item(i)->isSelected())
            indexes[n++] = i;
    return n;
}

int CListBox::GetTopIndex() const
{
    QListWidget* list = List(*this);
    if (!list)
        return LB_ERR;
    // Asks which item lies at the top left corner of the visible area. If there is none, as in an
    // empty list, the answer is 0 rather than an error.
    QListWidgetItem* top = list->itemAt(0, 0);
    return top ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int index)
{
    QListWidget* list = List(*this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    // Scrolls only as far as the list allows, so a row near the end may not reach the top and
    // GetTopIndex may then report a smaller index.
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

BOOL CListBox::IsSorted() const { return IsSortedWidget(Widget()); }

// ---- CDateTimeCtrl

BOOL CDateTimeCtrl::SetTime(const CTime& time)
{
    auto* picker = qobject_cast<QDateTimeEdit*>(Widget());
    if (!picker)
        return FALSE;
    const QDateTime value(QDate(time.GetYear(), time.GetMonth(), time.GetDay()),
                          QTime(time.GetHour(), time.GetMinute(), time.GetSecond()));
    picker->setDateTime(value);
    // Reading the value back detects a time the picker did not take as given, such as one outside
    // its permitted range.
    return picker->dateTime() == value;
}

DWORD CDateTimeCtrl::GetTime(CTime& time) const
{
    auto* picker = qobject_cast<QDateTimeEdit*>(Widget());
    if (!picker)
        return GDT_ERROR;
    const QDateTime value = picker->dateTime();
    time = CTime(value.date().year(), value.date().month(), value.date().day(), value.time().hour(),
                 value.time().minute(), value.time().second());
    return GDT_VALID;
}

// ---- CSpinButtonCtrl

namespace {
QSpinBox* Spin(const CWnd& wnd) { return qobject_cast<QSpinBox*>(wnd.Widget()); }
qm::ui::UpDownControl* UpDown(const CWnd& wnd) { return qobject_cast<qm::ui::UpDownControl*>(wnd.Widget()); }
} // namespace

// A QSpinBox needs its minimum first, so reversed bounds are swapped for it: (100, 0) becomes 0 to
// 100, and GetRange then returns them in that order. UpDownControl receives the bounds as given.
void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    if (qm::ui::UpDownControl* upDown = UpDown(*this))
        upDown->SetRange(lower, upper);
    else if (QSpinBox* spin = Spin(*this))
        spin->setRange(std::min(lower, upper), std::max(lower, upper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    if (qm::ui::UpDownControl* upDown = UpDown(*this)) {
        lower = upDown->Lower();
        upper = upDown->Upper();
        return;
    }
    QSpinBox* spin = Spin(*this);
    lower = spin ? spin->minimum() : 0;
    upper = spin ? spin->maximum() : 0;
}

int CSpinButtonCtrl::SetPos(int pos)
{
    // Read before the change, because the method returns the old position. A QSpinBox limits the
    // new one to its range.
    const int previous = GetPos();
    if (qm::ui::UpDownControl* upDown = UpDown(*this))
        upDown->SetPos(pos);
    else if (QSpinBox* spin = Spin(*this))
        spin->setValue(pos);
    return previous;
}

int CSpinButtonCtrl::GetPos() const
{
    if (qm::ui::UpDownControl* upDown = UpDown(*this))
        return upDown->Pos();
    QSpinBox* spin = Spin(*this);
    return spin ? spin->value() : 0;
}

namespace qm::ui {

// Lists the item texts in index order for a combo box or list widget; another kind of widget, or
// null, gives an empty list.
QStringList ControlItems(const QWidget* widget)
{
    QStringList items;
    if (auto* box = qobject_cast<const QComboBox*>(widget))
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
    else if (auto* list = qobject_cast<const QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    return items;
}

} // namespace qm::ui
