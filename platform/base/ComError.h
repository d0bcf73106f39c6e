// COM-style failures: HRESULT values the program tests by number, the error information a failed
// call leaves behind, and the `_com_error` exception that carries both.
//
// The accounting SDK stand-in and the request-processor transport throw `_com_error` for every
// failed call, as the COM wrappers they replace did.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

constexpr HRESULT HRESULT_FROM_WIN32(DWORD code)
{
    return code == 0 ? 0 : static_cast<HRESULT>((code & 0x0000FFFFu) | 0x80070000u);
}

// Win32 codes that come back wrapped in HRESULTs.
constexpr DWORD ERROR_TIMEOUT = 1460;
constexpr DWORD RPC_S_SERVER_UNAVAILABLE = 1722;
constexpr DWORD RPC_S_SERVER_TOO_BUSY = 1723;
constexpr DWORD RPC_S_CALL_FAILED = 1726;
constexpr DWORD RPC_X_BAD_STUB_DATA = 1783;

constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT REGDB_E_IIDNOTREG = static_cast<HRESULT>(0x80040155u);
constexpr HRESULT CO_E_RUNAS_LOGON_FAILURE = static_cast<HRESULT>(0x8000401Au);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
constexpr HRESULT RPC_E_CALL_REJECTED = static_cast<HRESULT>(0x80010001u);
constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);

// The error information of a failed call (COM's IErrorInfo): a description and a source.
class ComErrorInfo {
public:
    ComErrorInfo(CString description, CString source)
        : m_description(std::move(description)), m_source(std::move(source))
    {}
    const CString& GetDescription() const { return m_description; }
    const CString& GetSource() const { return m_source; }

private:
    CString m_description;
    CString m_source;
};

class _com_error {
public:
    explicit _com_error(HRESULT hr, std::shared_ptr<const ComErrorInfo> info = nullptr)
        : m_hr(hr), m_info(std::move(info))
    {}

    HRESULT Error() const { return m_hr; }
    // The error information, or null when the failure carried none (a counted reference).
    const std::shared_ptr<const ComErrorInfo>& ErrorInfo() const { return m_info; }
    // "" without error information.
    CString Description() const { return m_info ? m_info->GetDescription() : CString(); }
    CString Source() const { return m_info ? m_info->GetSource() : CString(); }
    // The system's text for the HRESULT; without one "IDispatch error #n" for the dispatch range
    // 0x80040201..0x8004FFFF, else "Unknown error 0x%0lX".
    CString ErrorMessage() const;

private:
    HRESULT m_hr;
    std::shared_ptr<const ComErrorInfo> m_info;
};

namespace qm {

// The system's message text for an HRESULT (no trailing line end), or "" when it has none.
CString SystemMessageText(HRESULT hr);

// The calling thread's current error information (COM's SetErrorInfo/GetErrorInfo): per thread;
// Get leaves it in place, Set with null clears it.
void SetThreadErrorInfo(std::shared_ptr<const ComErrorInfo> info);
std::shared_ptr<const ComErrorInfo> GetThreadErrorInfo();

// Throws a `_com_error` for hr with error information made from description and source
// (none when both are empty).
[[noreturn]] void ThrowComError(HRESULT hr, const CString& description = {}, const CString& source = {});

} // namespace qm
