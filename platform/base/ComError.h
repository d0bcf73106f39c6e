// COM-style failures: the `_com_error` that SDK and server calls raise, the per-thread error
// information a failing call leaves behind, and the system texts of the HRESULTs we meet.
//
// HRESULT values keep their Windows numbers, so that callers can test and report them as before.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

constexpr HRESULT HResultOf(unsigned value) { return static_cast<HRESULT>(value); }

constexpr HRESULT E_ACCESSDENIED = HResultOf(0x80070005u);
constexpr HRESULT E_NOTIMPL = HResultOf(0x80004001u);
constexpr HRESULT REGDB_E_CLASSNOTREG = HResultOf(0x80040154u);
constexpr HRESULT REGDB_E_IIDNOTREG = HResultOf(0x80040155u);
constexpr HRESULT CO_E_RUNAS_LOGON_FAILURE = HResultOf(0x8000401Au);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = HResultOf(0x80080005u);
constexpr HRESULT RPC_E_CALL_REJECTED = HResultOf(0x80010001u);
constexpr HRESULT RPC_E_DISCONNECTED = HResultOf(0x80010108u);
constexpr HRESULT RPC_S_SERVER_UNAVAILABLE_HR = HResultOf(0x800706BAu); // HRESULT of RPC_S_SERVER_UNAVAILABLE
constexpr HRESULT RPC_S_CALL_FAILED_HR = HResultOf(0x800706BEu);        // HRESULT of RPC_S_CALL_FAILED
constexpr HRESULT HR_ERROR_TIMEOUT = HResultOf(0x800705B4u);            // HRESULT of ERROR_TIMEOUT
constexpr HRESULT HR_CONNECTION_REFUSED = HResultOf(0x8007274Du);       // HRESULT of WSAECONNREFUSED

// What IErrorInfo carried: the failing component's description of the failure and its name.
struct ComErrorInfo {
    CString description;
    CString source;
};
using ComErrorInfoPtr = std::shared_ptr<const ComErrorInfo>;

// The calling thread's current error information (SetErrorInfo/GetErrorInfo). Getting it takes
// it: the thread has none afterwards, as with COM.
void SetErrorInfo(ComErrorInfoPtr info);
ComErrorInfoPtr GetErrorInfo();

class _com_error {
public:
    explicit _com_error(HRESULT hr, ComErrorInfoPtr info = nullptr) : m_hr(hr), m_info(std::move(info)) {}

    HRESULT Error() const { return m_hr; }
    const ComErrorInfoPtr& ErrorInfo() const { return m_info; }
    // From the error information; "" when there is none.
    CString Description() const { return m_info ? m_info->description : CString(); }
    CString Source() const { return m_info ? m_info->source : CString(); }
    // The system's text of the HRESULT, else "IDispatch error #n" for the dispatch range, else
    // "Unknown error 0x...".
    CString ErrorMessage() const;

private:
    HRESULT m_hr;
    ComErrorInfoPtr m_info;
};

// Throws a _com_error; with a description, also sets it as the thread's error information.
[[noreturn]] void ThrowComError(HRESULT hr, const char* description = nullptr, const char* source = nullptr);

namespace qm {
// The system's message for an HRESULT, without a trailing line end; "" when it has none.
CString SystemMessageText(HRESULT hr);
} // namespace qm
