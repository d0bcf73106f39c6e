/*
 * Keeps the text and selection of an in-place edit and lets owners reach them through a numeric
 * handle. The constructor enters the object in a map under a mutex and the destructor takes it
 * out, so EditFromHandle answers nullptr for a handle that is no longer listed. Changes from the
 * program's side end in Changed, which corrects the selection and then tells the attached view;
 * SetFromView corrects it without that call.
 */
#include "platform/datatable/DataTableEdit.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace qm::datatable {

namespace {

// Handles are small numbers looked up here, so a stale handle finds nothing instead of a freed
// object.
std::mutex g_handleMutex;
std::unordered_map<LONG, DataTableEdit*> g_edits;
LONG g_nextHandle = 0x5000;

} // namespace

DataTableEdit::DataTableEdit()
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    m_handle = g_nextHandle++;
    if (g_nextHandle <= 0)
        g_nextHandle = 0x5000;
    g_edits[m_handle] = this;
}

DataTableEdit::~DataTableEdit()
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    g_edits.erase(m_handle);
}

DataTableEdit* EditFromHandle(LONG handle)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_edits.find(handle);
    return it == g_edits.end() ? nullptr : it->second;
}

int DataTableEdit::GetWindowText(char* buffer, int maxCount) const
{
    if (!buffer || maxCount <= 0)
        return 0;
    size_t n = std::min(m_text.size(), static_cast<size_t>(maxCount - 1));
    // Moves the cut back to a character boundary, so a multi-byte character that does not fit is
    // dropped whole. With "abcdef" and maxCount 4, n is 3 and the buffer gets "abc" and the
    // terminator.
    n = qm::CharBoundaryAtOrBefore(m_text, n);
    std::memcpy(buffer, m_text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void DataTableEdit::SetWindowText(const char* text)
{
    m_text = text ? text : "";
    m_selStart = m_selEnd = 0;
    Changed();
}

void DataTableEdit::SetSel(int start, int end)
{
    m_selStart = start;
    m_selEnd = end < 0 ? static_cast<int>(m_text.size()) : end;
    Changed();
}

void DataTableEdit::SetFromView(std::string text, int selStart, int selEnd)
{
    m_text = std::move(text);
    m_selStart = selStart;
    m_selEnd = selEnd;
    Clamp();
}

bool DataTableEdit::ReplaceSelection(const std::string& text)
{
    Clamp();
    // The ends may come in either order. With "abcdef", a selection from 4 to 1 and the text "XY",
    // a is 1 and b is 4; the new length 6 - 3 + 2 = 5 is checked against the limit before the text
    // is touched, then it becomes "aXYef" with the caret at 3.
    const size_t a = static_cast<size_t>(std::min(m_selStart, m_selEnd));
    const size_t b = static_cast<size_t>(std::max(m_selStart, m_selEnd));
    if (m_maxLength > 0 && m_text.size() - (b - a) + text.size() > static_cast<size_t>(m_maxLength))
        return false;
    m_text.replace(a, b - a, text);
    m_selStart = m_selEnd = static_cast<int>(a + text.size());
    Changed();
    return true;
}

LRESULT DataTableEdit::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Without a view the selection is just deleted; nothing is put on a clipboard.
    case WM_CUT:
        if (m_view)
            m_view->Cut();
        else
            ReplaceSelection("");
        return 0;
    case WM_COPY:
        if (m_view)
            m_view->Copy();
        return 0;
    case WM_PASTE:
        if (m_view)
            m_view->Paste();
        return 0;
    case WM_CLEAR: ReplaceSelection(""); return 0;
    case WM_UNDO:
        if (m_view && m_view->CanUndo()) {
            m_view->Undo();
            return 1;
        }
        return 0;
    case EM_CANUNDO: return m_view && m_view->CanUndo() ? 1 : 0;
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    default: return 0;
    }
}

void DataTableEdit::Clamp()
{
    const int n = static_cast<int>(m_text.size());
    m_selStart = std::clamp(m_selStart, 0, n);
    m_selEnd = std::clamp(m_selEnd, 0, n);
    // The range must be right first: a negative offset cast to size_t would become a huge
    // position.
    m_selStart = static_cast<int>(qm::CharBoundaryAtOrBefore(m_text, static_cast<size_t>(m_selStart)));
    m_selEnd = static_cast<int>(qm::CharBoundaryAtOrBefore(m_text, static_cast<size_t>(m_selEnd)));
}

void DataTableEdit::Changed()
{
    Clamp();
    if (m_view)
        m_view->EditModelChanged();
}

} // namespace qm::datatable
