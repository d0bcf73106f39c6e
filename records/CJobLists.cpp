/*
 * Keeps a fixed set of job lists, each an array that owns its CProjectCost entries, with lookup,
 * display texts, merging and copying over them. Time records refer to an entry by its index, so
 * indexes must stay put: a slot may be null, and AddJobEntry fills such a slot before it appends.
 * Index 0 belongs to the default entry, which EnsureDefaultEntries creates and to which
 * ResetJobReferences sends records back. GetJobEntry answers null for a bad list, a bad index or
 * an empty slot alike, and its callers build on that.
 */
#include "records/CJobLists.h"

#include <new>

#include "platform/base/StringResource.h"
#include "records/CTimeRec.h"
#include "records/TimeMoneyText.h"
#include "resources/ids/document.h"

CJobLists::~CJobLists()
{
    for (CObArray& list : m_jobLists)
        ClearJobList(list);
}

CProjectCost* CJobLists::GetJobEntry(int list, int index) const
{
    if (!IsListNumber(list) || index < 0 || index >= m_jobLists[list].GetSize())
        return nullptr;
    return static_cast<CProjectCost*>(m_jobLists[list].GetAt(index));
}

BOOL CJobLists::IsValidJobIndex(int list, int index) const { return GetJobEntry(list, index) != nullptr; }

BOOL CJobLists::GetJobName(int list, int index, CString& text) const
{
    text.Empty();
    // The range is checked here as well because an empty slot still succeeds, with a single space
    // as its name, whereas GetJobDisplayText and GetJobListID answer FALSE for one.
    if (!IsListNumber(list) || index < 0 || index >= m_jobLists[list].GetSize())
        return FALSE;
    const CProjectCost* entry = GetJobEntry(list, index);
    // Copied straight from the entry: export lines ask for every list of every record.
    if (entry)
        text = entry->m_name;
    else
        text = CString(" "); // (assigning the literal itself draws a false -Wrestrict from gcc 12 at -O2)
    return TRUE;
}

namespace {

CString StringOr(UINT id, const char* fallback)
{
    const CString text = qm::LoadStringResource(id);
    return text.IsEmpty() ? CString(fallback) : text;
}
} // namespace

BOOL CJobLists::GetJobDisplayText(int list, int index, CString& text) const
{
    text.Empty();
    const CProjectCost* entry = GetJobEntry(list, index);
    if (!entry)
        return FALSE;
    text = entry->GetName();
    // Only the list that supplies rates shows them, and not for the default entry at index 0. With
    // the fallback brackets, an entry named Survey reads as Survey, a space and its formatted rate
    // in parentheses.
    if (list == m_rateSourceList && m_ratesInMenu && index != 0)
        text += " " + StringOr(qm::ids::kJobRateOpen, "(") + CTimeMoneyText::FormatCurrency(entry->m_rate) +
                StringOr(qm::ids::kJobRateClose, ")");
    return TRUE;
}

BOOL CJobLists::GetJobListID(int list, int index, CString& text) const
{
    text.Empty();
    const CProjectCost* entry = GetJobEntry(list, index);
    if (!entry)
        return FALSE;
    text = entry->GetListID();
    return TRUE;
}

BOOL CJobLists::IsEmployeeTypeEntry(int index) const
{
    const CProjectCost* entry = GetJobEntry(JOB_EMPLOYEE, index);
    return entry && entry->m_entityType == CProjectCost::ENTITY_EMPLOYEE;
}

CString CJobLists::BuildJobChoiceList(int list, CSortedListBox* sortedBox) const
{
    if (!IsListNumber(list))
        return CString(" ");
    if (sortedBox)
        sortedBox->ResetContent();
    // Sorting is left to the list box: the texts go in one by one and are read back in its order,
    // so a position in the result need not be the entry's index. Without m_alwaysSort a given box
    // is emptied and stays empty.
    const bool sorted = m_alwaysSort && sortedBox;
    CString result;
    CString text;
    for (int i = 0; i < m_jobLists[list].GetSize(); ++i) {
        if (!GetJobDisplayText(list, i, text))
            continue;
        if (sorted) {
            sortedBox->AddString(text);
        } else {
            if (i != 0)
                result += '\t';
            result += text;
        }
    }
    if (sorted) {
        result.Empty();
        for (int i = 0; i < sortedBox->GetCount(); ++i) {
            if (i != 0)
                result += '\t';
            result += sortedBox->GetText(i);
        }
    }
    return result;
}

int CJobLists::FindJobByName(const CString& name, int list) const
{
    if (!IsListNumber(list))
        return -1;
    for (int i = 0; i < m_jobLists[list].GetSize(); ++i) {
        const CProjectCost* entry = GetJobEntry(list, i);
        // The first match wins, and null slots are passed over.
        if (entry && entry->m_name == name)
            return i;
    }
    return -1;
}

int CJobLists::AddJobEntry(int list, const CProjectCost& entry)
{
    if (!IsListNumber(list))
        return -1;
    CProjectCost* copy = nullptr;
    try {
        copy = new CProjectCost(entry);
        CObArray& slots = m_jobLists[list];
        // The search starts at 1 because slot 0 is the default entry's. With a default entry, a
        // null and a third entry, the copy lands at index 1 and the third entry keeps index 2.
        for (int i = 1; i < slots.GetSize(); ++i) {
            if (!slots.GetAt(i)) {
                slots.SetAt(i, copy);
                return i;
            }
        }
        return slots.Add(copy);
    } catch (const std::bad_alloc&) {
        // If the allocation of the copy itself failed, the pointer is still null and the delete
        // does nothing.
        delete copy;
        return -1;
    }
}

BOOL CJobLists::MergeJobEntryByID(const CProjectCost& entry, int list)
{
    if (!IsListNumber(list))
        return FALSE;
    // An item without a list ID must not match the default entry, which has none.
    if (!entry.m_listID.IsEmpty()) {
        for (int i = 0; i < m_jobLists[list].GetSize(); ++i) {
            CProjectCost* found = GetJobEntry(list, i);
            if (found && found->m_listID == entry.m_listID) {
                // Updating the entry in place lets a renamed item keep its index, so records that
                // refer to it show the new name.
                found->SetName(entry.m_name);
                found->SetEntityType(entry.m_entityType);
                found->SetActive(entry.m_active);
                found->SetInAccounting(TRUE);
                return TRUE;
            }
        }
    }
    return AddJobEntry(list, entry) != -1;
}

int CJobLists::MergeJobEntryByName(const CProjectCost& entry, int list)
{
    if (!IsListNumber(list))
        return -1;
    const int i = FindJobByName(entry.m_name, list);
    if (i < 0)
        return AddJobEntry(list, entry);
    // Cannot be null, since FindJobByName only returns the index of a slot that holds an entry.
    CProjectCost* found = GetJobEntry(list, i);
    found->SetListID(entry.m_listID);
    found->SetRate(entry.m_rate);
    found->SetEntityType(entry.m_entityType);
    found->SetActive(entry.m_active);
    found->SetInAccounting(TRUE);
    return i;
}

void CJobLists::EnsureDefaultEntries()
{
    // A list with at least one slot is left alone, whatever that slot holds.
    for (CObArray& list : m_jobLists)
        if (list.GetSize() == 0)
            list.Add(new CProjectCost);
}

void CJobLists::CopyAllJobLists(const CJobLists& source)
{
    if (&source == this)
        return;
    for (int k = 0; k < JOB_LIST_COUNT; ++k)
        CopyJobList(m_jobLists[k], source.m_jobLists[k]);
    m_rateSourceList = source.m_rateSourceList;
    m_ratesInMenu = source.m_ratesInMenu;
    m_alwaysSort = source.m_alwaysSort;
}

BOOL CJobLists::IsJobEntryInUse(const CObList& records, int list, int index)
{
    if (!IsListNumber(list))
        return FALSE;
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const auto* record = static_cast<const CTimeRec*>(records.GetNext(pos));
        if (record && record->m_jobIndex[list] == index)
            return TRUE;
    }
    return FALSE;
}

// Moves all references to the entry back to index 0: in the records, in the default indexes and in
// the template record. The last two may be null and are then skipped.
void CJobLists::ResetJobReferences(int list, int index, CObList& records, WORD* defaultIndexes,
                                   CTimeRec* templateRecord)
{
    if (!IsListNumber(list))
        return;
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        auto* record = static_cast<CTimeRec*>(records.GetNext(pos));
        if (record && record->m_jobIndex[list] == index)
            record->SetJobIndex(list, 0);
    }
    if (defaultIndexes && defaultIndexes[list] == index)
        defaultIndexes[list] = 0;
    if (templateRecord && templateRecord->m_jobIndex[list] == index)
        templateRecord->SetJobIndex(list, 0);
}

void CJobLists::CopyJobList(CObArray& destination, const CObArray& source)
{
    if (&destination == &source)
        return;
    ClearJobList(destination);
    // The array gets its full size first and null source slots are not filled, so each entry keeps
    // its index in the copy.
    destination.SetSize(source.GetSize());
    for (int i = 0; i < source.GetSize(); ++i)
        if (const auto* entry = static_cast<const CProjectCost*>(source.GetAt(i)))
            destination.SetAt(i, new CProjectCost(*entry));
}

void CJobLists::ClearJobList(CObArray& list)
{
    // Runs from the end so that a removal does not shift slots still to be visited. The slot is
    // removed before its entry is deleted, so the array does not hold a freed pointer.
    for (int i = list.GetUpperBound(); i >= 0; --i) {
        CObject* entry = list.GetAt(i);
        list.RemoveAt(i);
        delete entry;
    }
}
