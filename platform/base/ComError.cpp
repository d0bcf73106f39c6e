/*
 * Turns HRESULTs into readable text and raises them as `_com_error`. SystemMessageText searches a
 * fixed table, and ErrorMessage falls back to a numbered text when that finds nothing.
 * ThrowComError packs description and source into the exception itself; the per-thread error
 * information is a separate slot that it neither reads nor sets.
 */
#include "platform/base/ComError.h"

namespace {

struct MessageText {
    HRESULT hr;
    const char* text;
};

// The texts Windows gives for the failures this program can meet.
const MessageText kMessages[] = {
    {E_FAIL, "Unspecified error"},
    {E_POINTER, "Invalid pointer"},
    {E_INVALIDARG, "The parameter is incorrect."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_ACCESSDENIED, "Access is denied."},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {REGDB_E_IIDNOTREG, "Interface not registered"},
    {CO_E_RUNAS_LOGON_FAILURE,
     "The server process could not be started because the configured identity is incorrect. Check the "
     "username and password."},
    {CO_E_SERVER_EXEC_FAILURE, "Server execution failed"},
    {RPC_E_CALL_REJECTED, "Call was rejected by callee."},
    {RPC_E_DISCONNECTED, "The object invoked has disconnected from its clients."},
    {HRESULT_FROM_WIN32(ERROR_TIMEOUT), "This operation returned because the timeout period expired."},
    {HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), "The RPC server is unavailable."},
    {HRESULT_FROM_WIN32(RPC_S_SERVER_TOO_BUSY), "The RPC server is too busy to complete this operation."},
    {HRESULT_FROM_WIN32(RPC_S_CALL_FAILED), "The remote procedure call failed."},
    {HRESULT_FROM_WIN32(RPC_X_BAD_STUB_DATA), "The stub received bad data."},
};

// One slot per thread, so a failure recorded on one thread is not seen on another. It starts out
// null.
thread_local std::shared_ptr<const ComErrorInfo> t_errorInfo;

} // namespace

CString _com_error::ErrorMessage() const
{
    // The table is asked first, so a listed code keeps its own text whatever range it lies in.
    CString text = qm::SystemMessageText(m_hr);
    if (!text.IsEmpty())
        return text;
    const auto code = static_cast<std::uint32_t>(m_hr);
    // The lower bound is exclusive, so numbering starts at 1: 0x80040205 gives "IDispatch error
    // #5", while 0x80040200 itself gets the "Unknown error" form.
    if (code > 0x80040200u && code <= 0x8004FFFFu)
        text.Format("IDispatch error #%d", static_cast<int>(code - 0x80040200u));
    else
        text.Format("Unknown error 0x%0lX", static_cast<unsigned long>(code));
    return text;
}

namespace qm {

CString SystemMessageText(HRESULT hr)
{
    for (const MessageText& m : kMessages)
        if (m.hr == hr)
            return m.text;
    return {};
}

void SetThreadErrorInfo(std::shared_ptr<const ComErrorInfo> info) { t_errorInfo = std::move(info); }

std::shared_ptr<const ComErrorInfo> GetThreadErrorInfo() { return t_errorInfo; }

void ThrowComError(HRESULT hr, const CString& description, const CString& source)
{
    // Stays null when both texts are empty, so that a catcher can tell "no information" from
    // information with one empty text.
    std::shared_ptr<const ComErrorInfo> info;
    if (!description.IsEmpty() || !source.IsEmpty())
        info = std::make_shared<ComErrorInfo>(description, source);
    throw _com_error(hr, std::move(info));
}

} // namespace qm
