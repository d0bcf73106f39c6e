/*
 * Prepares the job list combo boxes of a dialog: one function chooses and attaches the visible box
 * of each list, another fills a box, and the last finds an item again by its slot. The slot in the
 * item data links them, since an item's index may differ from it.
 */
#include "dialogs/JobListBoxes.h"

#include "records/CJobLists.h"

namespace qm::dialogs {

BOOL ShowJobListBoxes(CDialog& dialog, BOOL sorted, const unsigned (&sortedIds)[JOB_LIST_COUNT],
                      const unsigned (&unsortedIds)[JOB_LIST_COUNT], CComboBox (&boxes)[JOB_LIST_COUNT])
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        auto* shown = dynamic_cast<CComboBox*>(dialog.GetDlgItem(sorted ? sortedIds[list] : unsortedIds[list]));
        CWnd* hidden = dialog.GetDlgItem(sorted ? unsortedIds[list] : sortedIds[list]);
        // A control that is not a combo box counts as missing too. Lists handled before the
        // failure stay switched and attached.
        if (!shown || !hidden)
            return FALSE;
        shown->ShowWindow(SW_SHOW);
        hidden->ShowWindow(SW_HIDE);
        boxes[list].Attach(shown->Widget());
    }
    return TRUE;
}

int FillJobListBox(CComboBox& box, const CJobLists& lists, int list)
{
    box.ResetContent();
    const int slotCount = lists.m_jobLists[list].GetSize();
    for (int slot = 0; slot < slotCount; ++slot) {
        CString text;
        if (!lists.GetJobDisplayText(list, slot, text))
            continue; // an empty slot
        // With slot 1 of three empty, the box gets two items, carrying slots 0 and 2.
        const int index = box.AddString(text.GetString());
        if (index < 0)
            return index == CB_ERRSPACE ? CB_ERRSPACE : CB_ERR;
        if (box.SetItemData(index, static_cast<DWORD_PTR>(slot)) == CB_ERR)
            return CB_ERR;
    }
    return 0;
}

int FindJobSlotItem(const CComboBox& box, int slot)
{
    for (int index = 0; index < box.GetCount(); ++index)
        if (box.GetItemData(index) == static_cast<DWORD_PTR>(slot))
            return index;
    return CB_ERR;
}

} // namespace qm::dialogs
