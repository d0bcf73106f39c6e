// The grid's in-place edit control as the owner sees it: a text with a selection, reached through
// the handle that DTBM_GETEDITWND answers. The widget shows it in a real editor and keeps both in
// step; the clipboard operations go to that editor, since only it can reach the clipboard.
#pragma once

#include <string>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// The few edit-control messages the owners send to the in-place edit.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_SETSEL = 0x00B1;

namespace qm::datatable {

// The editor that shows an edit (the widget's line or text editor).
class IEditView {
public:
    virtual ~IEditView() = default;
    // The model's text or selection changed from the program's side.
    virtual void EditModelChanged() = 0;
    // Clipboard operations on the shown editor; each updates the model afterwards.
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Undo() = 0;
    virtual bool CanUndo() const = 0;
};

class DataTableEdit {
public:
    DataTableEdit();
    ~DataTableEdit();
    DataTableEdit(const DataTableEdit&) = delete;
    DataTableEdit& operator=(const DataTableEdit&) = delete;

    // The handle DTBM_GETEDITWND answers; never 0.
    LONG Handle() const { return m_handle; }

    // Window functions of the owner.
    int GetWindowTextLength() const { return static_cast<int>(m_text.size()); }
    void GetWindowText(CString& text) const { text = CString(m_text); }
    // Copies at most maxCount - 1 bytes and a terminator; answers the bytes copied.
    int GetWindowText(char* buffer, int maxCount) const;
    void SetWindowText(const char* text);
    // Selection in bytes from start to end; -1 as the end means the end of the text.
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const
    {
        start = m_selStart;
        end = m_selEnd;
    }
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Model side used by the grid and its widget.
    const std::string& Text() const { return m_text; }
    // Sets text and selection as the user left them in the shown editor (no echo to the view).
    void SetFromView(std::string text, int selStart, int selEnd);
    // Replaces the selection by the text, when the result stays within the maximum length.
    bool ReplaceSelection(const std::string& text);
    void SetMaxLength(int bytes) { m_maxLength = bytes; }
    int MaxLength() const { return m_maxLength; }
    void AttachView(IEditView* view) { m_view = view; }

private:
    void Clamp();
    void Changed();

    LONG m_handle;
    std::string m_text;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_maxLength = 0; // 0: no limit
    IEditView* m_view = nullptr;
};

// The edit behind a handle, or nullptr when that edit is gone.
DataTableEdit* EditFromHandle(LONG handle);

} // namespace qm::datatable
