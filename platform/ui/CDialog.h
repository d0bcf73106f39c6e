// A modal dialog built from its template (a form registered under the template number, see
// DialogForms.h). The program's dialogs derive from it and override DoDataExchange, OnInitDialog,
// OnOK and OnCancel as needed; their controls are reached by resource id.
//
// DoModal builds the controls, runs OnInitDialog (the base moves the members into the controls),
// shows the dialog and answers what EndDialog was given (-1 when the template has no form). The
// controls are gone again once DoModal returns; the members keep the values taken.
// OK (id 1) runs OnOK, Cancel (id 2), Esc and the window's close button run OnCancel. Enter
// presses the default button. Buttons of a QDialogButtonBox get the ids of their role.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QDialog>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogControls.h"

// Notification codes a dialog's handlers can map, by kind of control.
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

class CDialog : public QDialog {
    Q_OBJECT
public:
    // parent: the owner window; none means the application's main window.
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Ends the modal run with result (also from OnInitDialog, before the dialog shows).
    virtual void EndDialog(int result);
    // The window goes once the modal run has ended (DoModal calls it); an override that stops
    // what the dialog started calls the base last.
    virtual BOOL DestroyWindow();
    // TRUE: take the values from the controls, with their checks; FALSE: show them.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_templateId; }
    // Non-null while the controls exist.
    QWidget* GetSafeHwnd() const { return m_formBuilt ? const_cast<CDialog*>(this) : nullptr; }

    // The control of id as the kind of control it is (CButton, CEdit, CComboBox, CListBox,
    // CDateTimeCtrl, CSpinButtonCtrl, CStatic), or nullptr while it does not exist.
    CWnd* GetDlgItem(UINT id);
    // The widget of a control, or nullptr.
    QWidget* Control(UINT id) const;

    void SetDlgItemText(UINT id, LPCTSTR text);
    int GetDlgItemText(UINT id, CString& text) const;
    UINT IsDlgButtonChecked(UINT id) const;
    void CheckDlgButton(UINT id, UINT check);
    // Checks check and clears the other radio buttons with ids from first to last.
    void CheckRadioButton(UINT firstId, UINT lastId, UINT checkId);
    // The id of the checked radio button among first to last, 0 for none.
    int GetCheckedRadioButton(UINT firstId, UINT lastId) const;
    BOOL EnableDlgItem(UINT id, BOOL enable = TRUE);
    BOOL ShowDlgItem(UINT id, BOOL show = TRUE);
    void GotoDlgCtrl(CWnd* control);
    void SetWindowText(LPCTSTR text);

    // What a handler reads while it runs: the control whose notification it handles.
    UINT CurrentNotifyId() const { return m_notifyId; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX) {}
    // Answer TRUE to have the focus put on the first control, FALSE when the dialog set it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The window's close button; by default as Cancel.
    virtual void OnClose() { OnCancel(); }

    // The message map: handler runs when control id sends code. A mapped OK or Cancel button runs
    // its handler instead of OnOK / OnCancel.
    void MapCommand(UINT id, UINT code, std::function<void()> handler);
    template <class D>
    void MapCommand(UINT id, UINT code, void (D::*handler)())
    {
        D* self = static_cast<D*>(this);
        MapCommand(id, code, [self, handler] { (self->*handler)(); });
    }
    template <class D>
    void MapClicked(UINT id, void (D::*handler)())
    {
        MapCommand(id, BN_CLICKED, handler);
    }

    // Creates the controls from the template, once per window; false without a form.
    bool CreateControls();
    void DestroyControls();
    // Every page and dialog runs the same start: OnInitDialog, then the first control's focus.
    void RunInitDialog();
    bool HasEnded() const { return m_ended; }
    int EndResult() const { return m_endResult; }

    void accept() override;
    void reject() override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireControl(QWidget* control);
    void Notify(UINT id, UINT code);
    void FocusFirstControl();

    UINT m_templateId;
    bool m_formBuilt = false;
    bool m_ended = false;
    bool m_running = false;
    int m_endResult = IDCANCEL;
    UINT m_notifyId = 0;
    std::map<UINT, std::unique_ptr<CWnd>> m_items;
    std::multimap<std::pair<UINT, UINT>, std::function<void()>> m_handlers;
};

namespace qm::ui {
// Runs each time a dialog or property sheet of the program shows (after OnInitDialog), once its
// modal loop runs; for tests, which script what the user does (DialogScript.h). Answers the
// previous hook.
using DialogShownHook = std::function<void(QDialog& dialog)>;
DialogShownHook SetDialogShownHook(DialogShownHook hook);
void RunDialogShownHook(QDialog& dialog);
// The parent a dialog without one gets: the running modal dialog, else the main window when it
// is shown, else the active window.
QWidget* DefaultDialogParent();
} // namespace qm::ui
