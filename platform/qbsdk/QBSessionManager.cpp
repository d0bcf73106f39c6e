/*
 * Creates session managers, which pass their work on to the request and reply code. A manager
 * holds no data; the one shared state is a process-wide failure code, atomic so that one thread
 * can set it while another creates a manager.
 */
#include "platform/qbsdk/QBSessionManager.h"

#include <atomic>

namespace qbsdk {
namespace {
std::atomic<HRESULT> g_creationFailure{S_OK};
} // namespace

std::shared_ptr<MsgSetRequest> QBSessionManager::CreateMsgSetRequest(short majorVersion, short minorVersion)
{
    if (majorVersion < 1)
        qm::ThrowComError(E_INVALIDARG, "Unsupported qbXML version.", "QBFC");
    return std::make_shared<MsgSetRequest>(majorVersion, minorVersion);
}

std::shared_ptr<MsgSetResponse> QBSessionManager::ToMsgSetResponse(const CString& xml, short, short)
{
    return ParseMsgSetResponse(xml);
}

HRESULT CreateQBSessionManager(std::shared_ptr<QBSessionManager>* out)
{
    if (!out)
        return E_POINTER;
    // Cleared before the failure test, so that the caller's old pointer does not survive a failed
    // call.
    out->reset();
    const HRESULT failure = g_creationFailure.load();
    if (FAILED(failure))
        return failure;
    *out = std::make_shared<QBSessionManager>();
    return S_OK;
}

void SetSessionManagerFailureForTesting(HRESULT hr) { g_creationFailure.store(hr); }

} // namespace qbsdk
