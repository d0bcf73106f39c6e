#include "dialogs/JobListBoxes.h"

namespace qm::dialogs {

BOOL ShowJobListBoxes(CDialog& dialog, BOOL sorted, const unsigned (&sortedIds)[JOB_LIST_COUNT],
                      const unsigned (&unsortedIds)[JOB_LIST_COUNT], CComboBox (&boxes)[JOB_LIST_COUNT])
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        auto* shown = dynamic_cast<CComboBox*>(dialog.GetDlgItem(sorted ? sortedIds[list] : unsortedIds[list]));
        CWnd* hidden = dialog.GetDlgItem(sorted ? unsortedIds[list] : sortedIds[list]);
        if (!shown || !hidden)
            return FALSE;
        shown->ShowWindow(SW_SHOW);
        hidden->ShowWindow(SW_HIDE);
        boxes[list].Attach(shown->Widget());
    }
    return TRUE;
}

} // namespace qm::dialogs
