/*
 * Checks the job lists, arrays of entries addressed by slot number, and the rule most of the code
 * rests on: a slot number is a reference. Time records, new-record defaults and the template store
 * slot numbers, so deleting an entry leaves a null hole instead of moving later entries, and
 * look-ups, copies and choice lists must cope with holes. The fixture gives each test lists that
 * already hold a default entry named with one space in slot 0, so the first entry added lands in
 * slot 1. The later tests follow a number outward, into records that are reset after a deletion
 * and records built against the lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/CSortedListBox.h"
#include "records/CJobLists.h"
#include "records/CTimeRec.h"
#include "support/PinnedLocales.h"
#include "support/ScopedClock.h"

namespace {

// Builds an active entry that is not marked as in accounting, with entity type 0 and number 0, so
// that a test spells out only the name, rate and list ID it depends on.
CProjectCost Entry(const char* name, float rate = 0.0f, const char* listID = "")
{
    return CProjectCost(name, rate, TRUE, listID, FALSE, 0, 0);
}

class JobListsTest : public ::testing::Test {
protected:
    void SetUp() override { lists.EnsureDefaultEntries(); }

    // Deletes the entry in a slot, leaving the slot empty, as the Edit Job Lists dialog does.
    void DeleteEntry(int list, int index)
    {
        // The array holds plain pointers and its size must not change. Deleting without SetAt
        // would leave a dangling pointer in the slot, and removing the slot would shift later
        // entries away from the numbers that records store.
        delete lists.m_jobLists[list].GetAt(index);
        lists.m_jobLists[list].SetAt(index, nullptr);
    }

    // Members are constructed in this order, so the clock and the id sequence are in place before
    // the lists exist and outlive them.
    qm::test::ScopedClock clock{1709560800};
    qm::test::ScopedGuidSequence guids;
    CJobLists lists;
};

TEST(ProjectCostTest, SettersApplyTheirLimits)
{
    CProjectCost e;
    EXPECT_EQ(e.GetName(), CString(" "));
    EXPECT_TRUE(e.m_active);
    e.SetName(CString('n', 300));
    EXPECT_EQ(e.GetName().GetLength(), 254);
    e.SetName("");
    EXPECT_TRUE(e.GetName().IsEmpty());
    // An entity type outside the accepted range becomes 0 instead of being kept or clamped to the
    // nearest one: both 7 and -1 give 0, while 3 below is kept.
    for (int bad : {7, -1}) {
        e.SetEntityType(bad);
        EXPECT_EQ(e.m_entityType, 0);
    }
    e.SetEntityType(3);
    EXPECT_EQ(e.m_entityType, 3);

    // The constructor applies the same limits as the setters: 260 characters are cut to 254 and
    // entity type 9 becomes 0.
    const CProjectCost full(CString('x', 260), 12.5f, FALSE, "LID", TRUE, 9, 42);
    EXPECT_EQ(full.GetName().GetLength(), 254);
    EXPECT_EQ(full.m_entityType, 0);
    const CProjectCost copy(full);
    EXPECT_EQ(copy.m_number, 42);
    EXPECT_EQ(copy.GetListID(), CString("LID"));
    EXPECT_EQ(copy.m_rate, 12.5f);
    EXPECT_FALSE(copy.m_active);
    EXPECT_TRUE(copy.m_inAccounting);
    EXPECT_EQ(CRuntimeClass::FromName("CProjectCost"), RUNTIME_CLASS(CProjectCost));
}

TEST_F(JobListsTest, DeletedEntriesLeaveHolesThatTheNextEntryFills)
{
    ASSERT_EQ(lists.AddJobEntry(JOB_CLIENT, Entry("one")), 1);
    ASSERT_EQ(lists.AddJobEntry(JOB_CLIENT, Entry("two")), 2);
    ASSERT_EQ(lists.AddJobEntry(JOB_CLIENT, Entry("three")), 3);
    DeleteEntry(JOB_CLIENT, 2);

    CString name;
    // A hole inside the array and a slot past its end are told apart here. Slot 2 is a hole, so
    // GetJobName succeeds with a blank name; slot 4 does not exist yet, so the same call fails
    // further down.
    EXPECT_TRUE(lists.GetJobName(JOB_CLIENT, 2, name));
    EXPECT_EQ(name, CString(" "));
    EXPECT_FALSE(lists.IsValidJobIndex(JOB_CLIENT, 2));
    EXPECT_TRUE(lists.IsValidJobIndex(JOB_CLIENT, 3));
    // The display text is stricter than the name: a hole makes it fail, and it also clears the
    // blank that the previous call left in the string.
    EXPECT_FALSE(lists.GetJobDisplayText(JOB_CLIENT, 2, name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(lists.GetJobName(JOB_CLIENT, 4, name));
    EXPECT_FALSE(lists.GetJobName(10, 0, name));
    EXPECT_FALSE(lists.IsValidJobIndex(-1, 0));
    // The search must step over the null in slot 2 to reach slot 3.
    EXPECT_EQ(lists.FindJobByName("three", JOB_CLIENT), 3);

    // The lowest hole is used before the array grows: slot 2 is free, so "four" goes there. With
    // slots 0 to 3 then filled, "five" is appended as slot 4.
    EXPECT_EQ(lists.AddJobEntry(JOB_CLIENT, Entry("four")), 2);
    EXPECT_EQ(lists.AddJobEntry(JOB_CLIENT, Entry("five")), 4);
    EXPECT_EQ(lists.AddJobEntry(11, Entry("x")), -1);

    // A list without slots takes its first entry in slot 0.
    CJobLists::ClearJobList(lists.m_jobLists[JOB_WAGE]);
    EXPECT_EQ(lists.m_jobLists[JOB_WAGE].GetSize(), 0);
    EXPECT_EQ(lists.AddJobEntry(JOB_WAGE, Entry("w")), 0);
}

TEST_F(JobListsTest, FindIsExactAndCaseSensitive)
{
    lists.AddJobEntry(JOB_PROJECT, Entry("Alpha"));
    EXPECT_EQ(lists.FindJobByName("alpha", JOB_PROJECT), -1);
    EXPECT_EQ(lists.FindJobByName("Alpha", JOB_PROJECT), 1);
    // The default entry is found like any other, by its one-space name.
    EXPECT_EQ(lists.FindJobByName(" ", JOB_PROJECT), 0);
    EXPECT_EQ(lists.FindJobByName("Alpha", 12), -1);
}

TEST_F(JobListsTest, ChoiceListsSortedAndInSlotOrder)
{
    lists.AddJobEntry(JOB_CATEGORY, Entry("delta"));
    lists.AddJobEntry(JOB_CATEGORY, Entry("Alpha"));
    CSortedListBox box;
    // Sorting is off, so the texts come in slot order even though a list box is passed.
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_CATEGORY, &box), CString(" \tdelta\tAlpha"));
    lists.m_alwaysSort = TRUE;
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_CATEGORY, &box), CString(" \tAlpha\tdelta"));
    // The sorting is done by the list box. Without one the slot order stays, although m_alwaysSort
    // is still set.
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_CATEGORY, nullptr), CString(" \tdelta\tAlpha"));
    DeleteEntry(JOB_CATEGORY, 1);
    // A hole adds neither a text nor an extra tab, with sorting on or off. A position in the
    // choice list is therefore not a slot number: "Alpha" is second here but sits in slot 2.
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_CATEGORY, &box), CString(" \tAlpha"));
    lists.m_alwaysSort = FALSE;
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_CATEGORY, &box), CString(" \tAlpha"));
    // An unknown list still gives the blank choice, not an empty string.
    EXPECT_EQ(lists.BuildJobChoiceList(10, &box), CString(" "));
}

TEST_F(JobListsTest, DisplayTextsCarryTheRateOfTheRateSourceList)
{
    // The amount is formatted by the current locale, so it has to be pinned before any text with a
    // rate is compared.
    qm::test::ScopedLocale us("en_US");
    lists.AddJobEntry(JOB_PROJECT, Entry("Design", 75.0f));
    lists.AddJobEntry(JOB_CLIENT, Entry("Acme", 50.0f));
    CString text;
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_PROJECT, 1, text));
    EXPECT_EQ(text, CString("Design"));
    lists.m_ratesInMenu = TRUE;
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_PROJECT, 1, text));
    EXPECT_EQ(text, CString("Design ($75.00)"));
    // The default entry shows no rate, so the blank choice stays blank with rates turned on.
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_PROJECT, 0, text));
    EXPECT_EQ(text, CString(" "));
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_CLIENT, 1, text));
    EXPECT_EQ(text, CString("Acme"));
    EXPECT_EQ(lists.BuildJobChoiceList(JOB_PROJECT, nullptr), CString(" \tDesign ($75.00)"));
    // Only the list named as the rate source shows rates. "Acme" had a rate of 50 all along, but
    // it appears only after this switch.
    lists.m_rateSourceList = JOB_CLIENT;
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_CLIENT, 1, text));
    EXPECT_EQ(text, CString("Acme ($50.00)"));

    qm::test::ScopedLocale de("de_DE");
    ASSERT_TRUE(lists.GetJobDisplayText(JOB_CLIENT, 1, text));
    // The bytes E2 82 AC are the euro sign in UTF-8. This locale puts it after the amount and uses
    // a decimal comma.
    EXPECT_EQ(text, CString("Acme (50,00 \xE2\x82\xAC)"));
}

TEST_F(JobListsTest, MergeByIdRenamesWithoutMoving)
{
    lists.AddJobEntry(JOB_CUSTOMER, Entry("Old name", 40.0f, "LID-1"));
    lists.AddJobEntry(JOB_CUSTOMER, Entry("Other", 0.0f, "LID-2"));
    // The item differs from the stored entry in name, rate and active flag, so the checks below
    // show which side wins for each. Name, active flag and entity type come from the item, while
    // the entry keeps its own rate of 40.
    CProjectCost item("New name", 99.0f, FALSE, "LID-1", FALSE, CProjectCost::ENTITY_CUSTOMER, 0);
    EXPECT_TRUE(lists.MergeJobEntryByID(item, JOB_CUSTOMER));
    const CProjectCost* merged = lists.GetJobEntry(JOB_CUSTOMER, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetName(), CString("New name"));
    EXPECT_EQ(merged->m_rate, 40.0f);
    EXPECT_FALSE(merged->m_active);
    // The merge sets this flag itself; the item passed FALSE.
    EXPECT_TRUE(merged->m_inAccounting);
    EXPECT_EQ(merged->m_entityType, CProjectCost::ENTITY_CUSTOMER);
    EXPECT_EQ(lists.m_jobLists[JOB_CUSTOMER].GetSize(), 3);

    // An ID that no entry has adds a new entry: slots 0 to 2 are taken, so it becomes slot 3.
    EXPECT_TRUE(lists.MergeJobEntryByID(Entry("Third", 0.0f, "LID-3"), JOB_CUSTOMER));
    EXPECT_EQ(lists.FindJobByName("Third", JOB_CUSTOMER), 3);
    EXPECT_FALSE(lists.MergeJobEntryByID(item, -1));

    // An item without a list ID never renames the default entry.
    EXPECT_TRUE(lists.MergeJobEntryByID(Entry("No ID"), JOB_CUSTOMER));
    EXPECT_EQ(lists.GetJobEntry(JOB_CUSTOMER, 0)->GetName(), CString(" "));
    EXPECT_EQ(lists.FindJobByName("No ID", JOB_CUSTOMER), 4);
}

TEST_F(JobListsTest, MergeByNameUpdatesOrAdds)
{
    lists.AddJobEntry(JOB_EXPORTED, Entry("Not Exported", 1.0f));
    CProjectCost status("Not Exported", 0.0f, TRUE, "LID-9", FALSE, 0, 0);
    EXPECT_EQ(lists.MergeJobEntryByName(status, JOB_EXPORTED), 1);
    const CProjectCost* found = lists.GetJobEntry(JOB_EXPORTED, 1);
    EXPECT_EQ(found->GetListID(), CString("LID-9"));
    // Merging by name takes the item's rate, 1 becoming 0, whereas merging by ID keeps the stored
    // one.
    EXPECT_EQ(found->m_rate, 0.0f);
    EXPECT_TRUE(found->m_inAccounting);
    EXPECT_EQ(lists.MergeJobEntryByName(Entry("Exported"), JOB_EXPORTED), 2);
    EXPECT_EQ(lists.MergeJobEntryByName(Entry("Exported"), 10), -1);
}

TEST_F(JobListsTest, ResettingReferencesToADeletedEntry)
{
    lists.AddJobEntry(JOB_CLIENT, Entry("a"));
    lists.AddJobEntry(JOB_CLIENT, Entry("b"));
    // CObList does not delete what it points to, so this vector owns the records. It is declared
    // first and so destroyed after the list.
    std::vector<std::unique_ptr<CTimeRec>> owned;
    CObList records;
    for (int index : {2, 1, 2}) {
        owned.push_back(std::make_unique<CTimeRec>());
        owned.back()->SetClientIndex(index);
        // The same number 2 in another list shows that a reset matches the list as well as the
        // slot.
        owned.back()->SetProjectIndex(2);
        records.AddTail(owned.back().get());
    }
    WORD defaults[JOB_LIST_COUNT] = {};
    defaults[JOB_CLIENT] = 2;
    defaults[JOB_PROJECT] = 2;
    CTimeRec templ;
    templ.SetClientIndex(2);

    EXPECT_TRUE(CJobLists::IsJobEntryInUse(records, JOB_CLIENT, 2));
    DeleteEntry(JOB_CLIENT, 2);
    // The function is static and receives only the list and slot numbers, so it works after the
    // entry itself has been deleted. Matching references fall back to slot 0, the default entry.
    CJobLists::ResetJobReferences(JOB_CLIENT, 2, records, defaults, &templ);
    EXPECT_FALSE(CJobLists::IsJobEntryInUse(records, JOB_CLIENT, 2));
    EXPECT_EQ(owned[0]->m_jobIndex[JOB_CLIENT], 0);
    EXPECT_EQ(owned[1]->m_jobIndex[JOB_CLIENT], 1);
    EXPECT_EQ(owned[2]->m_jobIndex[JOB_CLIENT], 0);
    EXPECT_EQ(owned[0]->m_jobIndex[JOB_PROJECT], 2); // other lists untouched
    EXPECT_EQ(defaults[JOB_CLIENT], 0);
    EXPECT_EQ(defaults[JOB_PROJECT], 2);
    EXPECT_EQ(templ.m_jobIndex[JOB_CLIENT], 0);
    EXPECT_FALSE(CJobLists::IsJobEntryInUse(records, 10, 0));

    // Without records, the default is still reset.
    CObList none;
    defaults[JOB_CATEGORY] = 5;
    // A null template is accepted.
    CJobLists::ResetJobReferences(JOB_CATEGORY, 5, none, defaults, nullptr);
    EXPECT_EQ(defaults[JOB_CATEGORY], 0);
}

TEST_F(JobListsTest, CopyKeepsHolesAndClearEmpties)
{
    lists.AddJobEntry(JOB_ITEM, Entry("a", 1.0f, "A"));
    lists.AddJobEntry(JOB_ITEM, Entry("b", 2.0f, "B"));
    DeleteEntry(JOB_ITEM, 1);
    CObArray copy;
    copy.Add(new CProjectCost); // replaced (and freed) by the copy
    // The copy is deep: it has new entry objects, and the hole stays in slot 1 so that slot 2
    // keeps its number.
    CJobLists::CopyJobList(copy, lists.m_jobLists[JOB_ITEM]);
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_NE(copy.GetAt(0), nullptr);
    EXPECT_EQ(copy.GetAt(1), nullptr);
    ASSERT_NE(copy.GetAt(2), nullptr);
    EXPECT_NE(copy.GetAt(2), lists.m_jobLists[JOB_ITEM].GetAt(2));
    EXPECT_EQ(static_cast<CProjectCost*>(copy.GetAt(2))->GetListID(), CString("B"));
    // The copied entries belong to this array, and CObArray would not delete them by itself.
    CJobLists::ClearJobList(copy);
    EXPECT_EQ(copy.GetSize(), 0);

    CJobLists other;
    lists.m_ratesInMenu = TRUE;
    other.CopyAllJobLists(lists);
    EXPECT_TRUE(other.m_ratesInMenu);
    EXPECT_EQ(other.m_jobLists[JOB_ITEM].GetSize(), 3);
    EXPECT_FALSE(other.IsValidJobIndex(JOB_ITEM, 1));
}

TEST_F(JobListsTest, DefaultEntriesOnlyForListsWithoutSlots)
{
    CJobLists fresh;
    // EnsureDefaultEntries goes by the number of slots, not by usable entries, so this list keeps
    // its hole in slot 0 and gets no default.
    fresh.m_jobLists[JOB_CLASS].Add(nullptr); // has a slot, though empty
    fresh.EnsureDefaultEntries();
    for (int k = 0; k < JOB_LIST_COUNT; ++k) {
        ASSERT_EQ(fresh.m_jobLists[k].GetSize(), 1) << k;
        EXPECT_EQ(fresh.IsValidJobIndex(k, 0), k != JOB_CLASS) << k;
    }
    CString name;
    EXPECT_TRUE(fresh.GetJobName(JOB_PROJECT, 0, name));
    EXPECT_EQ(name, CString(" "));
}

TEST_F(JobListsTest, EmployeeTypeAndListIds)
{
    lists.AddJobEntry(JOB_EMPLOYEE, CProjectCost("Pat", 0.0f, TRUE, "E-1", TRUE, CProjectCost::ENTITY_EMPLOYEE, 0));
    lists.AddJobEntry(JOB_EMPLOYEE, CProjectCost("Vendor", 0.0f, TRUE, "V-1", TRUE, CProjectCost::ENTITY_VENDOR, 0));
    EXPECT_TRUE(lists.IsEmployeeTypeEntry(1));
    EXPECT_FALSE(lists.IsEmployeeTypeEntry(2));
    EXPECT_FALSE(lists.IsEmployeeTypeEntry(3));
    CString id;
    EXPECT_TRUE(lists.GetJobListID(JOB_EMPLOYEE, 2, id));
    EXPECT_EQ(id, CString("V-1"));
    // A failed look-up clears the string, which still held "V-1".
    EXPECT_FALSE(lists.GetJobListID(JOB_EMPLOYEE, 5, id));
    EXPECT_TRUE(id.IsEmpty());
}

TEST_F(JobListsTest, FileRecordsAskTheListsWhichIndexesAreValid)
{
    lists.AddJobEntry(JOB_CLIENT, Entry("a"));
    lists.AddJobEntry(JOB_CLIENT, Entry("b"));
    DeleteEntry(JOB_CLIENT, 1);
    // The third index belongs to the client list. Slot 1 is a hole there, so the constructor
    // replaces it with 0, while the filled slot 2 below is kept.
    const CTimeRec r(CTime(1709560800), CTimeSpan(60), CTimeSpan(0), JobIndexes{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0,
                     "", "id", lists);
    EXPECT_EQ(r.m_jobIndex[JOB_CLIENT], 0);
    const CTimeRec s(CTime(1709560800), CTimeSpan(60), CTimeSpan(0), JobIndexes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0,
                     "", "id", lists);
    EXPECT_EQ(s.m_jobIndex[JOB_CLIENT], 2);
}

TEST(SortedListBoxTest, SortsIgnoringCase)
{
    CSortedListBox box;
    box.AddString("delta");
    box.AddString("Alpha");
    box.AddString("beta");
    box.AddString(" ");
    EXPECT_EQ(box.GetCount(), 4);
    EXPECT_EQ(box.GetText(0), CString(" "));
    EXPECT_EQ(box.GetText(1), CString("Alpha"));
    EXPECT_EQ(box.GetText(2), CString("beta"));
    EXPECT_EQ(box.GetText(3), CString("delta"));
    EXPECT_TRUE(box.GetText(4).IsEmpty());
}

} // namespace
