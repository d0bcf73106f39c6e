// The two request-processor server interfaces, reached over our own transport in place of DCOM.
//
// Every method answers S_OK or throws a `_com_error` carrying the failure HRESULT and, when the
// server gave one, its description. Transport failures keep the numbers DCOM gives:
//   server not reachable (refused, no such computer, connect time-out)  0x800706BA
//   the connection broke during a call (reply dropped)                  0x800706BE
//   no reply within the time-out                                        0x800705B4
//   a frame over the size cap, or a reply that is not our protocol      0x800706F7
//   a call after the connection was closed or Disconnect was called     0x80010108
// Activation answers E_ACCESSDENIED when the other computer and this one do not share the same
// secret (or none is set here), or when this computer's server runs as another user. Server
// answers (for example CO_E_RUNAS_LOGON_FAILURE, RPC_S_SERVER_TOO_BUSY 0x800706BB when it serves
// all the connections it takes, or the accounting program's own failure codes) come back
// unchanged.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/ComError.h"
#include "platform/base/Guid.h"

// Class contexts of the activation (recorded; the transport is the same for all).
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;

extern const GUID CLSID_LedgerHostIU; // {805B7A7A-7670-4FB3-BD6D-B088A0156F1D}
extern const GUID IID_IRPHostIU;      // {9FE8400D-3EC2-46E5-B68B-7820A1933B05}
extern const GUID CLSID_LedgerHostLU; // {D1B12A1E-027D-43A8-A9BF-A35E98F7846B}
extern const GUID IID_IRPHostLU;      // {D5BA4E26-5189-42D4-8B47-65105188C0C1}

class IRPHost {
public:
    virtual ~IRPHost() = default;
    virtual HRESULT OpenConnection(const CString& appID, const CString& appName) = 0;
    virtual HRESULT CloseConnection() = 0;
    // Opens a session on the company file ("" for the one the accounting program has open);
    // answers the session ticket.
    virtual CString BeginSession(const CString& companyFileName, int fileMode) = 0;
    virtual HRESULT EndSession(const CString& ticket) = 0;
    // Sends qbXML request text; answers the reply text.
    virtual CString ProcessRequest(const CString& ticket, const CString& requestXml) = 0;
    virtual CString GetCompanyFileName(const CString& ticket) = 0;

    // Not a server method: closes the transport, from any thread. A call in progress fails at
    // once and later calls fail with RPC_E_DISCONNECTED; the object must still be released.
    virtual void Disconnect() = 0;
};

class IRPHostIU : public IRPHost {};
class IRPHostLU : public IRPHost {};

enum class RPHostKind { IU, LU };

// Activation (CoCreateInstanceEx with one interface query): connects to the server of that kind
// on the named computer ("", "localhost" or this computer's name, in any letter case: this
// computer, over the user's own socket; any other name: TCP with TLS and the shared secret).
// S_OK with *out set, or the failure HRESULT with *out null; a failure leaves its description in
// the thread's error information (qm::GetThreadErrorInfo), success clears it.
HRESULT CreateLedgerHostIU(const CString& computerName, DWORD classContext, std::shared_ptr<IRPHostIU>* out);
HRESULT CreateLedgerHostLU(const CString& computerName, DWORD classContext, std::shared_ptr<IRPHostLU>* out);

namespace qm::rphost {

// Replaces activation for tests: the function answers an HRESULT and, on success, an object that
// must be an IRPHostIU or IRPHostLU as the kind says. Empty restores the transport.
using Activator = std::function<HRESULT(RPHostKind kind, const CString& computerName, DWORD classContext,
                                        std::shared_ptr<IRPHost>* out)>;
void SetActivatorForTesting(Activator activator);

} // namespace qm::rphost
