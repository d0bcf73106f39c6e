// ledgerhost answers request text that arrives over the network: any text must give a reply or a
// refusal, never a crash, and every reply it gives must parse as qbXML.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/qbsdk/MsgSetResponse.h"
#include "tools/ledgerhost/QbXmlProcessor.h"

using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;

namespace {

const CompanyData& Company()
{
    static const CompanyData company = [] {
        CompanyData c;
        c.AddEntry(ListType::Employee, "Ann");
        c.AddEntry(ListType::Customer, "Acme");
        c.AddEntry(ListType::Customer, "Site", true, "Acme");
        c.AddEntry(ListType::ItemService, "Work");
        c.AddEntry(ListType::Class, "Remote", false);
        c.AddEntry(ListType::PayrollItemWage, "Regular");
        return c;
    }();
    return company;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CompanyData company = Company();
    const std::string request(reinterpret_cast<const char*>(data), size);
    const qm::ledgerhost::ProcessResult result = qm::ledgerhost::ProcessMessageSet(company, request, {});
    if (result.hr == 0) {
        try {
            qbsdk::ParseMsgSetResponse(CString(result.reply));
        } catch (const _com_error&) {
            std::abort(); // the server wrote a reply its clients cannot read
        }
    }
    return 0;
}
