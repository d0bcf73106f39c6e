// The SDK's session manager, as the program uses it: it makes message-set requests and turns
// reply text into response objects.
#pragma once

#include <functional>
#include <memory>

#include "platform/qbsdk/MsgSetRequest.h"
#include "platform/qbsdk/MsgSetResponse.h"

namespace qbsdk {

class QBSessionManager {
public:
    // A new, empty message set for qbXML major.minor.
    std::shared_ptr<MsgSetRequest> CreateMsgSetRequest(short majorVersion, short minorVersion);
    // Parses reply text (see ParseMsgSetResponse); throws a `_com_error` for malformed text.
    std::shared_ptr<MsgSetResponse> ToMsgSetResponse(const CString& xml, short majorVersion, short minorVersion);
};

// Creates the session manager (in place of CoCreateInstance, OleRun and the interface query):
// S_OK with *out set, or a failure HRESULT with *out null.
HRESULT CreateQBSessionManager(std::shared_ptr<QBSessionManager>* out);

// Makes CreateQBSessionManager answer hr without creating anything (S_OK restores).
void SetSessionManagerFailureForTesting(HRESULT hr);

} // namespace qbsdk
