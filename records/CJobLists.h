// The ten job lists of a document (0 Project ... 9 Wage) and their operations.
//
// Each list is an array of slots owning CProjectCost entries. Slot 0 is the default entry
// (name " "); a deleted entry leaves an empty slot, so the slot indexes that records, defaults,
// the template and the budget filter hold keep naming the same entries. Look-ups are linear
// scans in slot order; the first match wins.
//
// The document derives from this class, so the operations are the document's own. The ones that
// reach the document's records, defaults and template take them as arguments.
#pragma once

#include "platform/base/CObArray.h"
#include "platform/base/CObList.h"
#include "platform/base/CSortedListBox.h"
#include "platform/base/CString.h"
#include "records/CProjectCost.h"
#include "records/JobListNumbers.h"

class CTimeRec;

class CJobLists : public IJobIndexCheck {
public:
    CJobLists() = default;
    CJobLists(const CJobLists&) = delete;
    CJobLists& operator=(const CJobLists&) = delete;
    // Deletes every entry.
    virtual ~CJobLists();

    CObArray& GetProjectList() { return m_jobLists[JOB_PROJECT]; }
    CObArray& GetCategoryList() { return m_jobLists[JOB_CATEGORY]; }
    CObArray& GetClientList() { return m_jobLists[JOB_CLIENT]; }
    CObArray& GetExportedList() { return m_jobLists[JOB_EXPORTED]; }
    CObArray& GetBillableList() { return m_jobLists[JOB_BILLABLE]; }
    CObArray& GetClassList() { return m_jobLists[JOB_CLASS]; }
    CObArray& GetItemList() { return m_jobLists[JOB_ITEM]; }
    CObArray& GetCustomerList() { return m_jobLists[JOB_CUSTOMER]; }
    CObArray& GetEmployeeList() { return m_jobLists[JOB_EMPLOYEE]; }
    CObArray& GetWageList() { return m_jobLists[JOB_WAGE]; }

    // The entry in a slot, or nullptr for a bad list number, an index outside or an empty slot.
    CProjectCost* GetJobEntry(int list, int index) const;

    // A list number 0..9, 0 <= index < the list's size and the slot holds an entry.
    BOOL IsValidJobIndex(int list, int index) const override;
    // The entry's name, or " " for an empty slot; FALSE for a bad list number or index.
    BOOL GetJobName(int list, int index, CString& text) const;
    // The name, with the rate in brackets for the rate-source list when rates are shown;
    // FALSE for a bad list number or index, or an empty slot.
    BOOL GetJobDisplayText(int list, int index, CString& text) const;
    BOOL GetJobListID(int list, int index, CString& text) const;
    // The Employee entry at index is of the accounting program's Employee type.
    BOOL IsEmployeeTypeEntry(int index) const;

    // The drop-down choices of a list, TAB-separated in slot order; with "Always Sort Items" and a
    // list box, in the list box's sorted order. " " for a bad list number.
    CString BuildJobChoiceList(int list, CSortedListBox* sortedBox) const;

    // The first slot whose entry's name equals the name exactly; -1 when none.
    int FindJobByName(const CString& name, int list) const;
    // Stores a copy in the first empty slot from 1, else after the last; its index, or -1.
    int AddJobEntry(int list, const CProjectCost& entry);
    // A list query's item: renames the entry with the same list ID, or adds it. FALSE when
    // the list number is bad or adding failed.
    BOOL MergeJobEntryByID(const CProjectCost& entry, int list);
    // A status entry: updates the entry of the same name, or adds it; its slot, or -1.
    int MergeJobEntryByName(const CProjectCost& entry, int list);
    // Every list without slots gets a default entry in slot 0.
    void EnsureDefaultEntries();
    // Replaces the ten lists and the three list settings by copies of another's.
    void CopyAllJobLists(const CJobLists& source);

    // TRUE when some record holds that index for that list (records only).
    static BOOL IsJobEntryInUse(const CObList& records, int list, int index);
    // Sets to 0 every reference to slot `index` of list `list`: in the records (through their
    // locked setters), in the new-record defaults (defaultIndexes: ten values) and in the
    // template. Budget filters are the caller's.
    static void ResetJobReferences(int list, int index, CObList& records, WORD* defaultIndexes,
                                   CTimeRec* templateRecord);
    // The destination is cleared and then holds copies of the source's entries, slot by slot.
    static void CopyJobList(CObArray& destination, const CObArray& source);
    // Deletes every entry and leaves no slots.
    static void ClearJobList(CObArray& list);

    CObArray m_jobLists[JOB_LIST_COUNT];
    LONG m_rateSourceList = JOB_PROJECT; // whose entry rates serve records without their own
    BOOL m_ratesInMenu = FALSE;          // "Include rates in menu"
    BOOL m_alwaysSort = FALSE;           // "Always Sort Items"

private:
    static bool IsListNumber(int list) { return list >= 0 && list < JOB_LIST_COUNT; }
};
