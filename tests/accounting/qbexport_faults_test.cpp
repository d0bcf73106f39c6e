// Exports under random faults: replies dropped before processing, lost after it, delayed past the
// wait, refused items, the user's abort at any point, the server and the program restarted. After
// every operation each record is on the server at most once, and a record the server has is never
// "Not Exported"; once the faults stop, every record is on the server exactly once.
#include <map>
#include <random>

#include "ExportFixture.h"

namespace {

using qm::test::ExportFixture;

constexpr int kRounds = 24;
constexpr int kWaitMs = 250;

class ExportFaultTest : public ExportFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        StartServer(company, {}, {}, kWaitMs);
        docFile = m_dir.File("hours.qk");
    }

    // The server on the same data file, as after a restart of its computer.
    void RestartServer()
    {
        m_server->Stop();
        qm::ledgerhost::ServerOptions options;
        options.dataFile = m_dataFile;
        options.socketFolder = SocketFolder();
        m_server = std::make_unique<qm::ledgerhost::LedgerHostServer>(options);
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
    }

    // The program ends after its last save and opens the document again.
    void RestartProgram()
    {
        doc->RemoveView(&view);
        (void)doc.release();
        doc = std::make_unique<CLedgerlyDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(docFile.c_str()));
        doc->AddView(&view);
    }

    void Save() { ASSERT_TRUE(doc->OnSaveDocument(docFile.c_str())); }

    // The Export command: a pending export is settled first (the user keeps it when it cannot be
    // settled); then the records still "Not Exported" are sent.
    void ExportCommand()
    {
        if (Settings()->IsExportPending(doc.get())) {
            SettlePending();
            if (Settings()->IsExportPending(doc.get()))
                return;
        }
        const std::vector<CTimeRec*> records = NotExportedRecords();
        if (!records.empty())
            Export(records);
    }

    // Every record against the server's transactions, found by the record's notes.
    void CheckNothingLostOrTwice(bool settled)
    {
        std::map<std::string, std::vector<std::string>> txns;
        for (const auto& t : m_server->Data().transactions)
            txns[t.notes].push_back(t.txnID);
        for (const auto& [notes, ids] : txns)
            EXPECT_EQ(ids.size(), 1u) << notes << " is on the server " << ids.size() << " times";
        const std::vector<CString> pending = Settings()->GetPendingRecordIDs();
        const bool isPending = Settings()->IsExportPending(doc.get());
        for (POSITION pos = doc->GetFirstRecordPosition(); pos;) {
            const auto* r = static_cast<const CTimeRec*>(doc->GetRecords().GetNext(pos));
            const std::string notes = r->GetNotes().str();
            const auto found = txns.find(notes);
            const size_t onServer = found == txns.end() ? 0 : found->second.size();
            const std::string state = StateOf(r);
            SCOPED_TRACE(notes + " " + state);
            if (state == "Exported") {
                ASSERT_EQ(onServer, 1u);
                EXPECT_EQ(r->GetID().str(), found->second[0]);
            } else if (state == "Not Exported") {
                EXPECT_EQ(onServer, 0u) << "would be sent a second time";
            } else {
                EXPECT_EQ(state, "In Progress");
                EXPECT_FALSE(settled);
                EXPECT_TRUE(isPending) << "in progress without a pending export";
                EXPECT_NE(std::find(pending.begin(), pending.end(), r->GetID()), pending.end());
            }
        }
    }

    std::string docFile;
    int nextRecord = 1;
};

TEST_P(ExportFaultTest, EveryRecordEndsOnTheServerExactlyOnce)
{
    std::mt19937 random(GetParam());
    auto chance = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random) == 0; };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int add = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < add; ++i) {
            const int number = nextRecord++;
            AddRecord(CTimeSpan(60 * (1 + number % 90)), ("rec-" + std::to_string(number)).c_str());
        }

        qm::ledgerhost::Switches switches;
        switch (std::uniform_int_distribution<int>(0, 6)(random)) {
        case 0: switches.dropReplyAt = 1 + chance(2); break;
        case 1: switches.noReplyAt = 1 + chance(2); break;
        case 2:
            switches.delayReplyMs = 2 * kWaitMs;
            switches.delayReplyAt = 1 + chance(2);
            break;
        case 3: switches.process.errorItem = 1 + chance(2); break;
        default: break;
        }
        m_server->SetSwitches(switches);
        progress.abortTests = 0;
        const int abortAt = std::uniform_int_distribution<int>(1, 40)(random);
        progress.abortWhen = chance(3) ? std::function<bool(int)>([abortAt](int n) { return n >= abortAt; }) : nullptr;

        ExportCommand();
        progress.abortWhen = nullptr;
        // Let a delayed answer finish before the server may stop.
        if (switches.delayReplyMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(switches.delayReplyMs));
        CheckNothingLostOrTwice(false);
        if (HasFatalFailure())
            return;

        Save();
        if (chance(5))
            RestartServer();
        if (chance(5))
            RestartProgram();
    }

    // The faults stop: a few more exports settle everything.
    m_server->SetSwitches({});
    for (int i = 0; i < 4; ++i)
        ExportCommand();
    CheckNothingLostOrTwice(true);
    EXPECT_FALSE(Settings()->IsExportPending(doc.get()));
    EXPECT_EQ(m_server->Data().transactions.size(), static_cast<size_t>(nextRecord - 1));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExportFaultTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
