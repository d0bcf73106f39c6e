#include "platform/base/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "platform/base/StringResource.h"

namespace qm {
namespace {

std::mutex g_handlerMutex;
MessageBoxHandler g_handler;

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    // After the swap the parameter holds the previous handler.
    std::swap(g_handler, handler);
    return handler;
}

int DefaultMessageBoxAnswer(UINT type)
{
    // clang-format off
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},    {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    // clang-format on
    const UINT buttons = type & MB_TYPEMASK;
    const UINT index = (type & MB_DEFMASK) >> 8;
    if (buttons > MB_RETRYCANCEL || index > 2)
        return IDOK;
    return kButtons[buttons][index];
}

int ShowMessageBox(const CString& text, const CString& caption, UINT type)
{
    MessageBoxHandler handler;
    {
        // Copied under the lock but called outside it, so a handler may itself show a box or
        // install another handler without deadlock.
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        return handler(text, caption, type);
    std::fprintf(stderr, "%s\n", text.GetString());
    return DefaultMessageBoxAnswer(type);
}

} // namespace qm

int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return qm::ShowMessageBox(CString(text), CString(), type); }

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    return qm::ShowMessageBox(qm::LoadStringResource(stringId), CString(), type);
}
