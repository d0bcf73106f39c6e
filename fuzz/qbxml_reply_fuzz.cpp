// The qbXML reply parser takes text from another computer: it must answer a response or a
// `_com_error`, never crash, and every field it sets must read back.
#include <cstddef>
#include <cstdint>

#include "platform/qbsdk/MsgSetResponse.h"

using namespace qbsdk;

namespace {

template <typename Field>
void Touch(const Field& f)
{
    if (f.IsSet())
        (void)f.GetValue();
}

void Walk(const MsgSetResponse& r)
{
    if (const MsgSetResponseAttributes* a = r.Attributes()) {
        Touch(a->NewMessageSetID);
        Touch(a->MessageStatusCode);
    }
    const QBResponseList* list = r.ResponseList();
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        const QBResponse* item = list->GetAt(i);
        Touch(item->StatusCode);
        Touch(item->StatusSeverity);
        Touch(item->StatusMessage);
        Touch(item->Type);
        if (auto* txn = dynamic_cast<const TimeTrackingRet*>(item->Detail())) {
            Touch(txn->TxnID);
            if (txn->TxnDate.IsSet())
                (void)txn->TxnDate.GetText();
            if (txn->Duration.IsSet())
                (void)txn->Duration.GetText();
        } else if (auto* rets = dynamic_cast<const ListRetList*>(item->Detail())) {
            for (int j = 0; j < rets->GetCount(); ++j) {
                const ListRet* e = rets->GetAt(j);
                Touch(e->ListID);
                Touch(e->Name);
                Touch(e->FullName);
                Touch(e->IsActive);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        auto response = ParseMsgSetResponse(CString(std::string(reinterpret_cast<const char*>(data), size)));
        Walk(*response);
    } catch (const _com_error&) {
        // Refused as malformed: the expected answer to most inputs.
    }
    return 0;
}
