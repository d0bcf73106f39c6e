#include "platform/base/ComError.h"

namespace {

thread_local ComErrorInfoPtr t_errorInfo;

struct MessageRow {
    unsigned hr;
    const char* text;
};

// The messages Windows gives for the HRESULTs the program meets.
const MessageRow kMessages[] = {
    {0x80004001u, "Not implemented"},
    {0x80004003u, "Invalid pointer"},
    {0x80004005u, "Unspecified error"},
    {0x8000FFFFu, "Catastrophic failure"},
    {0x80070005u, "Access is denied."},
    {0x8007000Eu, "Not enough storage is available to complete this operation."},
    {0x80070057u, "The parameter is incorrect."},
    {0x80040154u, "Class not registered"},
    {0x80040155u, "Interface not registered"},
    {0x8000401Au, "The server process could not be started because the configured identity is incorrect. Check the username and password."},
    {0x80080005u, "Server execution failed"},
    {0x80010001u, "Call was rejected by callee."},
    {0x80010108u, "The object invoked has disconnected from its clients."},
    {0x800706BAu, "The RPC server is unavailable."},
    {0x800706BEu, "The remote procedure call failed."},
    {0x800705B4u, "This operation returned because the timeout period expired."},
    {0x8007274Du, "No connection could be made because the target machine actively refused it."},
};

} // namespace

void SetErrorInfo(ComErrorInfoPtr info)
{
    t_errorInfo = std::move(info);
}

ComErrorInfoPtr GetErrorInfo()
{
    ComErrorInfoPtr info = std::move(t_errorInfo);
    t_errorInfo.reset();
    return info;
}

CString qm::SystemMessageText(HRESULT hr)
{
    for (const MessageRow& row : kMessages) {
        if (row.hr == static_cast<unsigned>(hr))
            return row.text;
    }
    return CString();
}

CString _com_error::ErrorMessage() const
{
    CString text = qm::SystemMessageText(m_hr);
    if (!text.IsEmpty())
        return text;
    const unsigned u = static_cast<unsigned>(m_hr);
    if (u > 0x80040200u && u <= 0x8004FFFFu)
        text.Format("IDispatch error #%d", static_cast<int>(u - 0x80040200u));
    else
        text.Format("Unknown error 0x%0X", u);
    return text;
}

void ThrowComError(HRESULT hr, const char* description, const char* source)
{
    ComErrorInfoPtr info;
    if (description || source) {
        info = std::make_shared<ComErrorInfo>(ComErrorInfo{CString(description), CString(source)});
        SetErrorInfo(info);
    }
    throw _com_error(hr, info);
}
