// The accounting exchange with a large export: building the request text, answering it in the
// stand-in server and parsing the reply, for message sets of many time-tracking additions.
#include <benchmark/benchmark.h>

#include "platform/qbsdk/OleDate.h"
#include "platform/qbsdk/QBSessionManager.h"
#include "tools/ledgerhost/QbXmlProcessor.h"

namespace {

using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ListType;

// Times two steps of the accounting exchange on messages of many time-tracking additions. Export
// fills a request whose dates cycle through days 1 to 28 of one month and whose notes hold markup
// characters that XML text has to escape. The first benchmark times turning that request into
// text; the second has the server answer it once, before timing starts, and times the parsing of
// the reply.
std::shared_ptr<qbsdk::MsgSetRequest> Export(int records, const std::string& employee)
{
    auto request = std::make_shared<qbsdk::MsgSetRequest>(1, 0);
    request->Attributes.OnError.SetValue(qbsdk::roeContinue);
    for (int i = 0; i < records; ++i) {
        qbsdk::TimeTrackingAdd* add = request->AppendTimeTrackingAddRq();
        add->TxnDate.SetValue(qbsdk::CivilToOleDate(2026, 12, 1 + i % 28));
        add->EntityRef.ListID.SetValue(employee);
        add->Duration.SetValue(0, static_cast<WORD>(i % 1440), 0, FALSE);
        add->Notes.SetValue("Meeting with the client about the <next> release & its budget");
        add->IsBillable.SetValue(false);
    }
    return request;
}

void BM_BuildRequestText(benchmark::State& state)
{
    auto request = Export(static_cast<int>(state.range(0)), "80000001-1234567890");
    for (auto _ : state)
        benchmark::DoNotOptimize(request->ToXMLString());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRequestText)->Arg(1000)->Arg(10000);

void BM_ServerAndReplyParse(benchmark::State& state)
{
    CompanyData company;
    // The additions name an employee that exists in this company, so the server has an entry to
    // match the reference with.
    const std::string employee = company.AddEntry(ListType::Employee, "Ann").listID;
    const std::string xml = Export(static_cast<int>(state.range(0)), employee)->ToXMLString().str();
    std::string reply;
    {
        // The server works on a copy that ends with this block; the reply text is all the timed
        // loop needs.
        CompanyData copy = company;
        reply = qm::ledgerhost::ProcessMessageSet(copy, xml, {}).reply;
    }
    for (auto _ : state) {
        auto response = qbsdk::ParseMsgSetResponse(CString(reply));
        benchmark::DoNotOptimize(response->ResponseList()->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ServerAndReplyParse)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
