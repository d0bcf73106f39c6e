// The document's Budget, Document Preferences and Edit Job Lists commands: each runs its dialog on
// copies of the document's values and, on OK, brings back what changed and has the view show it.
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"
#include "records/SettingsDialogs.h"
#include "resources/ids/document.h"

namespace {

// Stores value when it differs; answers whether it did.
template <class T, class U>
bool StoreIfChanged(T& stored, const U& value)
{
    // The comparison is made after conversion to the stored type, so a difference lost in the
    // conversion is no change: 0.5 offered to an int holding 0 answers false.
    if (stored == static_cast<T>(value))
        return false;
    stored = static_cast<T>(value);
    return true;
}

} // namespace

void CLedgerlyDoc::OnBudget()
{
    ILedgerlyView* view = GetLedgerlyView();
    if (!view)
        return;
    BudgetChoice choice;
    choice.chargeBudget = m_chargeBudget;
    choice.timeBudget = m_timeBudget;
    choice.filter = m_budgetFilter;
    choice.remaining = m_budgetRemaining;
    choice.expenses = m_budgetExpenses;
    choice.show = m_budgetShow;
    choice.entry = m_budgetEntry;
    {
        // The dialog works on copies; they go when the command ends.
        CJobLists copies;
        copies.CopyAllJobLists(*this);
        // Cancelling returns before any member is written, so the budget settings and the modified
        // flag stay as they were.
        if (!qm::RunBudgetDialog(*this, copies, choice))
            return;
    }
    m_chargeBudget = choice.chargeBudget;
    m_timeBudget = choice.timeBudget;
    m_budgetFilter = choice.filter;
    m_budgetRemaining = choice.remaining;
    m_budgetExpenses = choice.expenses;
    m_budgetShow = choice.show;
    m_budgetEntry = choice.entry;
    // Must follow the assignments, since it reads the captions' wording and the area's visibility
    // from the members.
    ShowBudgetSettings(*view);
    // OK counts as a change even when nothing differs.
    SetModifiedFlag(TRUE);
}

void CLedgerlyDoc::ShowBudgetSettings(ILedgerlyView& view)
{
    // One flag picks both captions, so the time and the charge budget are always worded alike,
    // either as remaining or as spent.
    const BOOL remaining = m_budgetRemaining;
    view.SetBudgetCaptions(
        qm::LoadStringResource(remaining ? qm::ids::kTimeBudgetRemaining : qm::ids::kTimeBudgetSpent),
        qm::LoadStringResource(remaining ? qm::ids::kChargeBudgetRemaining : qm::ids::kChargeBudgetSpent));
    view.ShowBudgetArea(m_budgetShow);
    view.UpdateBudgetDisplay();
}

void CLedgerlyDoc::EditDocumentPreferences()
{
    DocumentPreferencesChoice choice;
    choice.roundingMode = m_roundingMode;
    choice.elapsedDecimal = m_elapsedDecimal;
    choice.customStep = m_customStep;
    choice.pausedDecimal = m_pausedDecimal;
    choice.hidden = m_columnHidden;
    choice.dataAlign = m_columnDataAlign;
    choice.headerAlign = m_columnHeaderAlign;
    choice.title = m_columnTitle;
    choice.defaultsSource = m_defaultsSource;
    choice.defaultMark = m_defaultMark;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const auto i = static_cast<size_t>(list);
        choice.defaultEntry[i] = m_defaultIndex[i];
        // The sizes go along with the default entries, which are indexes into these lists.
        choice.listSize[i] = m_jobLists[list].GetSize();
    }
    const CString caption = qm::LoadStringResource(qm::ids::kDocumentPreferencesCaption) + GetTitle();
    if (!qm::RunDocumentPreferences(*this, caption, choice))
        return;

    bool modified = false;
    // The |= operator evaluates its right side every time. A short-circuiting || would skip the
    // remaining stores after the first difference.
    modified |= StoreIfChanged(m_defaultsSource, choice.defaultsSource);
    modified |= StoreIfChanged(m_defaultMark, choice.defaultMark);
    for (size_t i = 0; i < JOB_LIST_COUNT; ++i)
        modified |= StoreIfChanged(m_defaultIndex[i], choice.defaultEntry[i]);

    ILedgerlyView* view = GetLedgerlyView();
    // The rounding settings are handled as a group: a difference in one of the four stores them
    // all and refreshes the rows, totals, titles and form once. Without a view the group is not
    // stored, whereas the defaults above are.
    if (view && (m_roundingMode != choice.roundingMode || m_elapsedDecimal != choice.elapsedDecimal ||
                 m_customStep != choice.customStep || m_pausedDecimal != choice.pausedDecimal)) {
        // The members are set before the refresh calls, so the document already holds the new
        // rounding when the view redraws.
        m_roundingMode = choice.roundingMode;
        m_elapsedDecimal = choice.elapsedDecimal;
        m_customStep = choice.customStep;
        m_pausedDecimal = choice.pausedDecimal;
        modified = true;
        view->RefreshAllRows();
        view->UpdateTotalTime();
        view->UpdateTotalCharge();
        view->UpdateBudgetDisplay();
        view->UpdateTitles();
        view->UpdateFormFields();
    }
    // The view is part of the loop condition, so without one no column setting is stored. Each
    // property is compared separately, and the view is told only of those that differ.
    for (int column = 0; view && column < DOC_COLUMN_COUNT; ++column) {
        const auto i = static_cast<size_t>(column);
        if (StoreIfChanged(m_columnHidden[i], choice.hidden[i])) {
            view->SetColumnHidden(column, m_columnHidden[i]);
            modified = true;
        }
        if (StoreIfChanged(m_columnDataAlign[i], choice.dataAlign[i])) {
            view->SetColumnDataAlign(column, m_columnDataAlign[i]);
            modified = true;
        }
        if (StoreIfChanged(m_columnHeaderAlign[i], choice.headerAlign[i])) {
            view->SetColumnHeaderAlign(column, m_columnHeaderAlign[i]);
            modified = true;
        }
        if (m_columnTitle[i].Compare(choice.title[i]) != 0) {
            m_columnTitle[i] = choice.title[i];
            view->SetColumnTitle(column, m_columnTitle[i]);
            modified = true;
        }
    }
    if (modified)
        SetModifiedFlag(TRUE);
}

BOOL CLedgerlyDoc::EditJobLists(int list)
{
    {
        CJobLists copies;
        copies.CopyAllJobLists(*this);
        if (!qm::RunJobListsDialog(*this, copies, list))
            return FALSE;
        // Has to happen inside this block, because the edited copies are destroyed at its closing
        // brace.
        CopyAllJobLists(copies);
    }
    bool budgetChanged = false;
    for (int k = 0; k < JOB_LIST_COUNT; ++k) {
        // Checks the slots of every list, not just the one the dialog was opened on. An empty slot
        // still counts in GetSize, so the entries after it keep their indexes.
        for (int slot = 0; slot < m_jobLists[k].GetSize(); ++slot) {
            if (m_jobLists[k].GetAt(slot))
                continue;
            // Records and settings refer to entries by slot number, so an emptied slot must not
            // stay referenced.
            ResetJobReferences(k, slot);
            // The budget's choice of entry is kept per list. If slot 4 of list 2 is empty and
            // m_budgetEntry[2] is 4, it becomes 0, and a budget filter on that list then matches
            // records with index 0.
            if (m_budgetEntry[static_cast<size_t>(k)] == slot) {
                m_budgetEntry[static_cast<size_t>(k)] = 0;
                budgetChanged = true;
            }
        }
    }
    // Comes after the cleanup loop, so lists and rows are redrawn from the corrected references.
    // The budget display is updated only when a budget entry was reset.
    if (ILedgerlyView* view = GetLedgerlyView()) {
        view->UpdateDropDownLists();
        view->RefreshAllRows();
        if (budgetChanged)
            view->UpdateBudgetDisplay();
    }
    // Set after every OK, with or without a view and even if the lists came back unchanged.
    SetModifiedFlag(TRUE);
    return TRUE;
}
