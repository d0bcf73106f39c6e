/*
 * Runs Win32-style dialogs on QDialog. A form is built from a template id, its Qt signals and
 * focus events become pairs of control id and notification code, and Notify passes each pair to
 * the handlers mapped for it or to the OK and Cancel defaults. DoModal builds the controls, lets
 * OnInitDialog fill them, runs the event loop and destroys the controls again, while EndDialog and
 * done record the result it answers. Controls can be reached only between CreateControls and
 * DestroyControls, so UpdateData has to run within that span.
 */
#include "platform/ui/CDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include "platform/base/LocaleFormatValues.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogForms.h"
#include "platform/ui/UpDownControl.h"
#include "resources/ids/framework.h"

namespace qm::ui {
namespace {

// One hook serves the whole program. As a local static it is constructed on first use, so it can
// be set even while other globals are being initialized.
DialogShownHook& ShownHook()
{
    static DialogShownHook hook;
    return hook;
}

// A Qt display format from the date editor's format of the locale ("%m/%d/%Y"), so a picker
// shows dates as the Time Table's cells do.
QString DatePickerFormat()
{
    QString pattern = QString::fromUtf8(qm::LocaleFormats().GetStrftimeDateFormat().GetString());
    pattern.replace("%m", "MM").replace("%d", "dd").replace("%Y", "yyyy");
    // "%d.%m.%Y" becomes "dd.MM.yyyy". A format without "%Y", such as "%m/%d/%y", would keep a
    // code Qt does not know, so the fixed format replaces it.
    return pattern.contains("yyyy") ? pattern : QStringLiteral("MM/dd/yyyy");
}

// Takes only the choice of a 12- or 24-hour clock from the locale: "h:mm tt" gives "h:mm:ss AP"
// and "HH:mm" gives "HH:mm:ss". The pattern's own order and separators are not carried over.
QString TimePickerFormat()
{
    const QString pattern = QString::fromUtf8(qm::LocaleFormats().m_timePattern.GetString());
    const bool twelveHour = pattern.contains("PM") || pattern.contains("AM") || pattern.contains('t');
    return twelveHour ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss");
}

// Close shares Cancel's id, so both end in OnCancel unless a handler is mapped. A button not
// listed gets 0, which counts as no id.
UINT StandardButtonId(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok: return IDOK;
    case QDialogButtonBox::Cancel: return IDCANCEL;
    case QDialogButtonBox::Close: return IDCANCEL;
    case QDialogButtonBox::Apply: return qm::ids::kApplyNow;
    case QDialogButtonBox::Help: return qm::ids::kHelp;
    case QDialogButtonBox::Yes: return IDYES;
    case QDialogButtonBox::No: return IDNO;
    default: return 0;
    }
}

} // namespace

// Answers the hook that was set before, so that a caller can put it back.
DialogShownHook SetDialogShownHook(DialogShownHook hook) { return std::exchange(ShownHook(), std::move(hook)); }

void RunDialogShownHook(QDialog& dialog)
{
    if (ShownHook()) {
        DialogShownHook hook = ShownHook(); // the hook may replace itself
        hook(dialog);
    }
}

QWidget* DefaultDialogParent()
{
    // A dialog opened from a running dialog stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd->isVisible())
        return app->m_pMainWnd;
    // May be null, and the dialog then has no parent.
    return QApplication::activeWindow();
}

// Gives the forms' standard buttons their ids and the pickers their locale formats; shared by
// dialogs and property pages.
void PrepareFormControls(QWidget& root)
{
    for (QDialogButtonBox* box : root.findChildren<QDialogButtonBox*>()) {
        // Buttons route by id; the box's own accept/reject signals would run OK twice.
        QObject::disconnect(box, &QDialogButtonBox::accepted, nullptr, nullptr);
        QObject::disconnect(box, &QDialogButtonBox::rejected, nullptr, nullptr);
        // An id the form gave a button itself wins over the standard one.
        for (QAbstractButton* button : box->buttons())
            if (ControlIdOf(button) == 0)
                button->setProperty("controlId", StandardButtonId(box->standardButton(button)));
    }
    // Pairs each up-down control with its edit: the one named by buddyControlId if it exists,
    // otherwise a neighbour.
    for (UpDownControl* spin : root.findChildren<UpDownControl*>()) {
        QLineEdit* buddy = qobject_cast<QLineEdit*>(FindControl(&root, spin->property("buddyControlId").toUInt()));
        if (!buddy && spin->parentWidget()) {
            // The edit just before it among its siblings.
            QLineEdit* previous = nullptr;
            // Children are walked in order and the walk stops at the spin control, so the last
            // edit met is the nearest one before it. With edit A, a label, edit B and the spin, B
            // is taken; without an edit ahead the buddy is null.
            for (QObject* sibling : spin->parentWidget()->children()) {
                if (sibling == spin)
                    break;
                if (auto* edit = qobject_cast<QLineEdit*>(sibling))
                    previous = edit;
            }
            buddy = previous;
        }
        spin->SetBuddy(buddy);
    }
    const QDateTime first(QDate(1902, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2038, 1, 17), QTime(23, 59, 59));
    for (QDateTimeEdit* picker : root.findChildren<QDateTimeEdit*>()) {
        const QString style = picker->property("pickerStyle").toString();
        if (style == "shortDate") {
            picker->setDisplayFormat(DatePickerFormat());
            picker->setCalendarPopup(true);
        } else if (style == "time")
            picker->setDisplayFormat(TimePickerFormat());
        // A picker holds what the program's times can hold.
        picker->setDateTimeRange(first, last);
        // Wide enough for its widest date, whatever it held when its size was first taken.
        const QString widest = QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)).toString(picker->displayFormat());
        const QSize text(picker->fontMetrics().horizontalAdvance(widest + QStringLiteral("  ")),
                         picker->fontMetrics().height());
        // Qt draws a picker with a calendar popup as a combo box and any other as a spin box, so
        // frame and arrow space are asked for by that type.
        if (picker->calendarPopup()) {
            QStyleOptionComboBox option;
            option.initFrom(picker);
            picker->setMinimumWidth(
                picker->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, picker).width());
        } else {
            QStyleOptionSpinBox option;
            option.initFrom(picker);
            picker->setMinimumWidth(
                picker->style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, picker).width());
        }
    }
}

} // namespace qm::ui

// Stores the template id only. Controls and GetDlgItem answer nothing until CreateControls has
// run.
CDialog::CDialog(UINT templateId, QWidget* parent)
    : QDialog(parent ? parent : qm::ui::DefaultDialogParent(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_templateId(templateId)
{}

CDialog::~CDialog() = default;

// May be called again while the form stands, and then does nothing. Answers false when the
// template has no form.
bool CDialog::CreateControls()
{
    if (m_formBuilt)
        return true;
    if (!qm::ui::BuildDialogForm(m_templateId, *this)) {
        qWarning("no form for dialog template %u", m_templateId);
        return false;
    }
    m_formBuilt = true;
    // Has to come before the wiring: it gives the standard buttons the ids that the loop below
    // tests and WireControl captures.
    qm::ui::PrepareFormControls(*this);
    for (QWidget* w : findChildren<QWidget*>())
        if (qm::ui::ControlIdOf(w) != 0 || w->property("spinControlId").toUInt() != 0)
            WireControl(w);
    // Dialogs keep their template's size; a property page takes its sheet's.
    if (!isWindow())
        ;
    else if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    else
        setFixedSize(size());
    return true;
}

// Takes the form down so that CreateControls can build it again. Mapped handlers stay and serve
// the next form too.
void CDialog::DestroyControls()
{
    if (!m_formBuilt)
        return;
    // Controls going away lose the focus: that is no move of the user's.
    m_formBuilt = false;
    // The wrappers go before the widgets they point to, so pointers from GetDlgItem are invalid
    // from here on.
    m_items.clear();
    // Works on a copy, because deleting a child takes it out of the dialog's own list.
    const QObjectList kids = children();
    for (QObject* child : kids)
        if (child->isWidgetType())
            delete child;
    // A widget accepts a new layout only once its old one is gone, so the next form needs this.
    delete layout();
}

// Connects one control's signals to Notify. The ids are captured now, so changing the properties
// later does not reroute anything. Focus codes do not come from here but from the event filter
// installed below.
void CDialog::WireControl(QWidget* control)
{
    const UINT id = qm::ui::ControlIdOf(control);
    const UINT spinId = control->property("spinControlId").toUInt();
    control->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, id] { Notify(id, BN_CLICKED); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // activated comes from the user's choices only, so a selection set by code does not
        // notify.
        connect(combo, &QComboBox::activated, this, [this, id, combo] {
            // Tells the delayed close-up check in eventFilter that the list closed on a choice and
            // was not cancelled.
            combo->setProperty("qmActivated", true);
            Notify(id, CBN_SELCHANGE);
            Notify(id, CBN_SELENDOK);
        });
        if (combo->isEditable() && combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id] { Notify(id, CBN_EDITCHANGE); });
        // The drop-down list is a widget of its own. Its show and hide events stand for opening
        // and closing, and qmComboId leads from it back to the box.
        combo->view()->installEventFilter(this);
        combo->view()->setProperty("qmComboId", id);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        // Only the user's changes notify, as with the system's list boxes.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
            if (list->hasFocus())
                Notify(id, LBN_SELCHANGE);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { Notify(id, LBN_DBLCLK); });
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        // dateTimeChanged also fires when code sets the picker, so the focus decides whether the
        // change is passed on.
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, id, picker] {
            if (picker->hasFocus())
                Notify(id, DTN_DATETIMECHANGE);
        });
    } else if (auto* upDown = qobject_cast<qm::ui::UpDownControl*>(control)) {
        connect(upDown, &qm::ui::UpDownControl::deltaPos, this, [this, id] { Notify(id, UDN_DELTAPOS); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // One spin box can stand for two Win32 controls: a step notifies under spinControlId as
        // the arrows, and a text change under the box's own id as the edit.
        connect(spin, &QSpinBox::valueChanged, this, [this, spinId, spin] {
            if (spinId && spin->hasFocus())
                Notify(spinId, UDN_DELTAPOS);
        });
        if (id)
            connect(spin, &QSpinBox::textChanged, this, [this, id] { Notify(id, EN_CHANGE); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textChanged fires for texts set by code as well, so a handler that fills another edit
        // triggers that edit's EN_CHANGE before it returns.
        connect(edit, &QLineEdit::textChanged, this, [this, id] { Notify(id, EN_CHANGE); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, id] { Notify(id, EN_CHANGE); });
    }
}

namespace {

// Answers the codes for gaining and losing the focus, in that order. Whatever matches no case,
// spin boxes included, is treated as an edit.
std::pair<UINT, UINT> FocusCodes(const QWidget* control)
{
    if (qobject_cast<const QAbstractButton*>(control))
        return {BN_SETFOCUS, BN_KILLFOCUS};
    if (qobject_cast<const QComboBox*>(control))
        return {CBN_SETFOCUS, CBN_KILLFOCUS};
    if (qobject_cast<const QListWidget*>(control))
        return {LBN_SETFOCUS, LBN_KILLFOCUS};
    if (qobject_cast<const QDateTimeEdit*>(control))
        return {NM_SETFOCUS, NM_KILLFOCUS};
    return {EN_SETFOCUS, EN_KILLFOCUS};
}

} // namespace

// Only observes: each event goes on to QDialog, so nothing is withheld from the controls.
bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus leaving for a popup, a menu or another window is no move between controls.
        const bool between = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                             reason != Qt::MenuBarFocusReason;
        const UINT id = qm::ui::ControlIdOf(widget);
        // Once the dialog has ended, or while its controls go, the focus moves are the window's.
        if (between && id != 0 && m_formBuilt && !m_ended) {
            const auto codes = FocusCodes(widget);
            Notify(id, event->type() == QEvent::FocusIn ? codes.first : codes.second);
        }
    } else if (widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Nonzero only for a combo box's drop-down list, which WireControl marked; the showing and
        // hiding of other controls is ignored.
        const UINT comboId = widget->property("qmComboId").toUInt();
        if (comboId != 0) {
            auto* combo = qobject_cast<QComboBox*>(Control(comboId));
            if (combo && event->type() == QEvent::Show) {
                combo->setProperty("qmActivated", false);
                Notify(comboId, CBN_DROPDOWN);
            } else if (combo) {
                // The box reports the chosen item after closing its list: look once it has.
                QPointer<QComboBox> guard(combo);
                // Choosing an item thus gives CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP. Closing
                // without a choice gives CBN_CLOSEUP, then CBN_SELENDCANCEL. The form may go
                // before the timer fires, hence the guarded pointer.
                QTimer::singleShot(0, this, [this, guard, comboId] {
                    if (!guard)
                        return;
                    Notify(comboId, CBN_CLOSEUP);
                    if (!guard->property("qmActivated").toBool())
                        Notify(comboId, CBN_SELENDCANCEL);
                });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialog::MapCommand(UINT id, UINT code, std::function<void()> handler)
{
    m_handlers.emplace(std::make_pair(id, code), std::move(handler));
}

// Mapped handlers replace the default: with one mapped for a click on IDOK, OnOK runs only if that
// handler calls it.
void CDialog::Notify(UINT id, UINT code)
{
    auto [first, last] = m_handlers.equal_range({id, code});
    if (first != last) {
        // Run from a copy, since a handler may map further commands and so change m_handlers
        // during the loop.
        std::vector<std::function<void()>> handlers;
        for (auto it = first; it != last; ++it)
            handlers.push_back(it->second);
        // Holds the id being handled. The old one is put back afterwards because notifications
        // nest, as when a click handler changes an edit.
        const UINT previous = std::exchange(m_notifyId, id);
        for (auto& handler : handlers)
            handler();
        m_notifyId = previous;
        return;
    }
    if (code == BN_CLICKED && id == IDOK)
        OnOK();
    else if (code == BN_CLICKED && id == IDCANCEL)
        OnCancel();
}

// Answers the result given to EndDialog or done, or -1 when there is no form.
INT_PTR CDialog::DoModal()
{
    // Reset on each run, so one object can be shown several times.
    m_ended = false;
    m_endResult = IDCANCEL;
    if (!CreateControls())
        return -1;
    RunInitDialog();
    // OnInitDialog may already have ended the dialog; it is then never shown.
    if (m_ended) {
        DestroyWindow();
        return m_endResult;
    }
    // Tells EndDialog that there is an event loop to leave.
    m_running = true;
    const int answer = exec();
    m_running = false;
    // The controls are gone when DoModal returns, so callers read the exchanged variables instead.
    DestroyWindow();
    // The answer of exec counts only if the loop stopped without EndDialog or done having run.
    return m_ended ? m_endResult : answer;
}

BOOL CDialog::DestroyWindow()
{
    DestroyControls();
    return TRUE;
}

void CDialog::RunInitDialog()
{
    const BOOL focusFirst = OnInitDialog();
    // FALSE from OnInitDialog means it has placed the focus itself.
    if (focusFirst && !m_ended)
        FocusFirstControl();
}

void CDialog::FocusFirstControl()
{
    // The focus chain is a ring, so the walk ends on coming back to the dialog. isVisibleTo is
    // asked because nothing is really visible before the dialog is shown, and controls that hand
    // their focus to another are passed over.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Before the loop runs this only records the result, which DoModal then picks up. Setting m_ended
// also silences the focus notifications of the closing window.
void CDialog::EndDialog(int result)
{
    m_ended = true;
    m_endResult = result;
    if (m_running)
        QDialog::done(result);
}

// Records the result for code that ends the dialog through Qt's own call.
void CDialog::done(int result)
{
    m_ended = true;
    m_endResult = result;
    QDialog::done(result);
}

// Answers FALSE when an exchange failed, with the prompt already shown. Other exceptions pass
// through.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const qm::ui::DataExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

// Also binds the DDX_Control members, so an override must call this before it uses them.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus on the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// Ends without an exchange, so the variables keep their values from before.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Qt calls these itself, for instance reject on Escape; sending them on lets overrides of OnOK and
// OnCancel see such closings too.
void CDialog::accept() { OnOK(); }
void CDialog::reject() { OnCancel(); }

void CDialog::closeEvent(QCloseEvent* event)
{
    // Ignored so that Qt does not close the window by itself; OnClose decides.
    event->ignore();
    OnClose();
}

void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!isWindow())
        return;
    QPointer<CDialog> self(this);
    // Delayed until the event loop runs again, after the show event has been dealt with. By then
    // the dialog may be deleted or hidden, and both are checked.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            qm::ui::RunDialogShownHook(*self);
    });
}

QWidget* CDialog::Control(UINT id) const { return m_formBuilt ? qm::ui::FindControl(this, id) : nullptr; }

// Answers a wrapper the dialog owns, made on first request and kept under the id. Callers must not
// delete it.
CWnd* CDialog::GetDlgItem(UINT id)
{
    QWidget* widget = Control(id);
    if (!widget)
        return nullptr;
    auto it = m_items.find(id);
    // Reused only while it still wraps the widget that now has this id.
    if (it != m_items.end() && it->second->Widget() == widget)
        return it->second.get();
    std::unique_ptr<CWnd> item;
    // Tested first, because the QSpinBox case below would make an edit of it. A spin box reached
    // by an id other than its own is meant as its arrows; under its own id it becomes a CEdit.
    if (qm::ui::ControlIdOf(widget) != id || qobject_cast<qm::ui::UpDownControl*>(widget))
        item = std::make_unique<CSpinButtonCtrl>(widget);
    else if (qobject_cast<QAbstractButton*>(widget))
        item = std::make_unique<CButton>(widget);
    else if (qobject_cast<QComboBox*>(widget))
        item = std::make_unique<CComboBox>(widget);
    else if (qobject_cast<QListWidget*>(widget))
        item = std::make_unique<CListBox>(widget);
    else if (qobject_cast<QDateTimeEdit*>(widget))
        item = std::make_unique<CDateTimeCtrl>(widget);
    else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
             qobject_cast<QSpinBox*>(widget))
        item = std::make_unique<CEdit>(widget);
    else
        item = std::make_unique<CStatic>(widget);
    CWnd* raw = item.get();
    m_items[id] = std::move(item);
    return raw;
}

void CDialog::SetDlgItemText(UINT id, LPCTSTR text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CDialog::GetDlgItemText(UINT id, CString& text) const
{
    text = CString(qm::ui::ControlText(Control(id)).toUtf8().constData());
    return text.GetLength();
}

UINT CDialog::IsDlgButtonChecked(UINT id) const { return static_cast<UINT>(CButton(Control(id)).GetCheck()); }

void CDialog::CheckDlgButton(UINT id, UINT check) { CButton(Control(id)).SetCheck(static_cast<int>(check)); }

void CDialog::CheckRadioButton(UINT firstId, UINT lastId, UINT checkId)
{
    // Both ends are included, and ids without a control are skipped, so the range may have gaps.
    for (UINT id = firstId; id <= lastId; ++id)
        if (QWidget* w = Control(id))
            CButton(w).SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(UINT firstId, UINT lastId) const
{
    for (UINT id = firstId; id <= lastId; ++id)
        if (QWidget* w = Control(id); w && CButton(w).GetCheck() == BST_CHECKED)
            return static_cast<int>(id);
    // No button in the range is checked.
    return 0;
}

BOOL CDialog::EnableDlgItem(UINT id, BOOL enable)
{
    QWidget* w = Control(id);
    if (!w)
        return FALSE;
    w->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL CDialog::ShowDlgItem(UINT id, BOOL show)
{
    QWidget* w = Control(id);
    if (!w)
        return FALSE;
    w->setVisible(show != FALSE);
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->Widget())
        return;
    control->SetFocus();
    // The whole text is selected, so typing replaces it.
    if (qobject_cast<QLineEdit*>(control->Widget()))
        CEdit(control->Widget()).SetSel(0, -1);
}

void CDialog::SetWindowText(LPCTSTR text) { setWindowTitle(QString::fromUtf8(text ? text : "")); }
