// The list queries against ledgerhost: paging by name range, active entries only, FullName as the
// name, the merge by list ID into the job lists, and the end of paging on a reply that does not
// move on.
#include <numeric>

#include "ExportFixture.h"
#include "FakeRPHost.h"

namespace {

using qm::ledgerhost::ListType;
using qm::test::ExportFixture;

class ListQueryTest : public ExportFixture {
protected:
    // Each call opens a session of its own. The bits choose the lists and may be combined; the
    // result is 0 or the number of the step that ended the query.
    int Query(long bits)
    {
        CQuillmarkQB session("", doc.get(), Settings(), &progress);
        return session.QueryLists(bits);
    }
    // The entries of a job list with a list ID.
    std::vector<const CProjectCost*> Entries(int list) const
    {
        std::vector<const CProjectCost*> found;
        for (int i = 0; i < doc->m_jobLists[list].GetSize(); ++i)
            if (const CProjectCost* e = doc->GetJobEntry(list, i); e && !e->m_listID.IsEmpty())
                found.push_back(e);
        return found;
    }
    const CProjectCost* ByName(int list, const char* name) const
    {
        // A negative index means that the name was not found; it becomes null, so tests can also
        // check that an entry is absent.
        const int i = doc->FindJobByName(CString(name), list);
        return i >= 0 ? doc->GetJobEntry(list, i) : nullptr;
    }
    std::vector<unsigned> Counts(int bit) const
    {
        // Holds one number for each page reported for that list, in order of arrival, so its size
        // is the number of pages.
        std::vector<unsigned> counts;
        for (const auto& [b, n] : progress.listCounts)
            if (b == bit)
                counts.push_back(n);
        return counts;
    }
};

TEST_F(ListQueryTest, ActiveCustomersArriveInPagesOfFiftyUnderTheirFullNames)
{
    // The fixture's own customers are removed here, and the document's entries below, so that the
    // totals count only what this test adds.
    company.List(ListType::Customer).clear();
    for (int i = 1; i <= 120; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Customer %03d", i);
        company.AddEntry(ListType::Customer, name);
    }
    for (int i = 1; i <= 5; ++i)
        company.AddEntry(ListType::Customer, "Closed " + std::to_string(i), false);
    // The parent's name becomes part of the full name, "Customer 120:Phase 2", which is the name
    // the entry must have in the document.
    company.AddEntry(ListType::Customer, "Phase 2", true, "Customer 120");
    StartServer(company);
    doc->DeleteContents();
    doc->EnsureDefaultEntries();

    EXPECT_EQ(Query(2), 0);

    const auto customers = Entries(JOB_CUSTOMER);
    EXPECT_EQ(customers.size(), 121u);
    EXPECT_EQ(ByName(JOB_CUSTOMER, "Closed 1"), nullptr);
    const CProjectCost* sub = ByName(JOB_CUSTOMER, "Customer 120:Phase 2");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->m_entityType, CProjectCost::ENTITY_CUSTOMER);
    EXPECT_TRUE(sub->m_inAccounting);
    EXPECT_EQ(sub->m_active, -1);
    // 121 entries: pages of 50, 50 (one repeated) and 23 (one repeated); each counted once.
    EXPECT_EQ(Counts(2), (std::vector<unsigned>{50, 49, 22}));
    EXPECT_EQ(progress.queryRows, std::vector<int>{2});
    EXPECT_EQ(progress.steps.back(), QBSTEP_DONE);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ListQueryTest, OneHundredTwentyActiveAndFiveInactiveGiveOneHundredTwentyEntries)
{
    company.List(ListType::Customer).clear();
    for (int i = 1; i <= 125; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Client %03d", i);
        // Every 25th entry is inactive: 25, 50, 75, 100 and 125. The 120 that remain come in three
        // pages, each later one repeating the last name before it: 50 + 49 + 21 new entries.
        company.AddEntry(ListType::Customer, name, i % 25 != 0);
    }
    StartServer(company);
    doc->DeleteContents();
    doc->EnsureDefaultEntries();

    EXPECT_EQ(Query(2), 0);

    EXPECT_EQ(Entries(JOB_CUSTOMER).size(), 120u);
    const auto counts = Counts(2);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0u), 120u);
    EXPECT_EQ(counts.size(), 3u);
}

TEST_F(ListQueryTest, NamesGoToTheEmployeeListWithTheirEntityTypesAndMergeByListID)
{
    company.AddEntry(ListType::OtherName, "Owner");
    StartServer(company);
    // The employee is known under an old name and a rate of its own.
    CProjectCost* pat = doc->GetJobEntry(JOB_EMPLOYEE, employee);
    // The list ID still matches the server's entry, so the merge must put the server's name back
    // in the same slot and leave the local rate alone. Matching by name would add a second entry
    // for the same person.
    pat->SetName("Old Name");
    pat->SetRate(40.0f);
    const int slotsBefore = doc->m_jobLists[JOB_EMPLOYEE].GetSize();

    EXPECT_EQ(Query(4 | 16 | 32 | 64), 0);

    EXPECT_EQ(doc->GetJobEntry(JOB_EMPLOYEE, employee)->m_name, "Pat Worker");
    EXPECT_FLOAT_EQ(doc->GetJobEntry(JOB_EMPLOYEE, employee)->m_rate, 40.0f);
    EXPECT_EQ(doc->GetJobEntry(JOB_EMPLOYEE, vendor)->m_entityType, CProjectCost::ENTITY_VENDOR);
    const CProjectCost* owner = ByName(JOB_EMPLOYEE, "Owner");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->m_entityType, CProjectCost::ENTITY_OTHER_NAME);
    // Only the owner is new to this list. Employee and vendor were matched to their slots, and the
    // wage item went to its own list.
    EXPECT_EQ(doc->m_jobLists[JOB_EMPLOYEE].GetSize(), slotsBefore + 1);
    EXPECT_NE(ByName(JOB_WAGE, "Hourly"), nullptr);
    EXPECT_EQ(progress.queryRows, (std::vector<int>{4, 16, 32, 64}));
}

TEST_F(ListQueryTest, NoBitsOpenAndCloseTheSessionOnly)
{
    StartServer(company);
    EXPECT_EQ(Query(0), 0);
    // The session opens and closes without a single request being processed.
    EXPECT_EQ(m_server->ProcessRequestCount(), 0);
    EXPECT_EQ(progress.steps.back(), QBSTEP_DONE);
}

TEST_F(ListQueryTest, AnAbortEndsTheQueryWithTheEntriesMergedSoFar)
{
    StartServer(company);
    // Stops at the first test inside the second list.
    int tests = 0;
    // The second query row marks the start of the second list. From then on the condition holds at
    // every test, because tests is raised before it is compared.
    progress.abortWhen = [&](int) { return progress.queryRows.size() >= 2 && ++tests > 0; };
    // 343 is the step whose text reports the user's abort. Ending this way must still close the
    // session, hence the final QBSTEP_DONE.
    EXPECT_EQ(Query(1 | 2), 343);
    EXPECT_NE(ByName(JOB_CLASS, "Office"), nullptr);
    EXPECT_EQ(progress.steps.back(), QBSTEP_DONE);
}

// A server whose every page holds the same 50 names: the paging must still end.
TEST_F(ListQueryTest, PagingEndsWhenTheLastNameDoesNotMoveOn)
{
    auto script = std::make_shared<FakeHostScript>();
    ScopedFakeActivation activation(script);
    std::string entries;
    // Fifty entries make a full page, which calls for another one. They share a name but have
    // different list IDs, so the next range would begin at the same name for ever.
    for (int i = 0; i < 50; ++i)
        entries += "<ClassRet><ListID>C-" + std::to_string(i) +
                   "</ListID><Name>Same</Name><FullName>Same</FullName>"
                   "<IsActive>true</IsActive></ClassRet>";
    script->reply = ("<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs><ClassQueryRs requestID=\"1\" statusCode=\"0\" "
                     "statusSeverity=\"Info\" statusMessage=\"Status OK\">" +
                     entries + "</ClassQueryRs></QBXMLMsgsRs></QBXML>")
                        .c_str();

    EXPECT_EQ(Query(1), 0);

    // A second request may be needed to see that the last name has not changed; a third would mean
    // that paging goes round in circles.
    EXPECT_LE(script->requests.size(), 2u);
    // Entries with equal names stay separate because the merge goes by list ID, and a repeated
    // page adds nothing.
    EXPECT_EQ(Entries(JOB_CLASS).size(), 51u); // the fixture's own class and the 50
}

} // namespace
