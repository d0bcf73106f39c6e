// The document's command table and its totals-mode and accounting commands.
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "resources/ids/commands.h"

const qm::CommandTableBase* CLedgerlyDoc::GetCommandTable() const
{
    static const auto table = qm::CommandTable<CLedgerlyDoc>()
                                  .On(qm::cmd::kBudget, &CLedgerlyDoc::OnBudget)
                                  .On(qm::cmd::kEditJob, &CLedgerlyDoc::OnEditJob)
                                  .On(qm::cmd::kEditTimeTableRow, &CLedgerlyDoc::OnEditTimeTableRow)
                                  .On(qm::cmd::kMarkAll, &CLedgerlyDoc::OnMarkAll)
                                  .On(qm::cmd::kMarkSpecial, &CLedgerlyDoc::OnMarkSpecial)
                                  .On(qm::cmd::kMarkUnmark, &CLedgerlyDoc::OnMarkUnmark)
                                  .OnUpdate(qm::cmd::kMarkUnmark, &CLedgerlyDoc::OnUpdateMarkUnmark)
                                  .On(qm::cmd::kSelectMarked, &CLedgerlyDoc::OnSelectMarked)
                                  .On(qm::cmd::kUnmarkAll, &CLedgerlyDoc::OnUnmarkAll)
                                  .On(qm::cmd::kSort, &CLedgerlyDoc::OnSort)
                                  .On(qm::cmd::kTotalAll, &CLedgerlyDoc::OnTotalAll)
                                  .On(qm::cmd::kTotalMarked, &CLedgerlyDoc::OnTotalMarked)
                                  .On(qm::cmd::kTotalActive, &CLedgerlyDoc::OnTotalActive)
                                  .OnUpdate(qm::cmd::kTotalAll, &CLedgerlyDoc::OnUpdateTotalAll)
                                  .OnUpdate(qm::cmd::kTotalMarked, &CLedgerlyDoc::OnUpdateTotalMarked)
                                  .OnUpdate(qm::cmd::kTotalActive, &CLedgerlyDoc::OnUpdateTotalActive)
                                  .On(qm::cmd::kExportToQuickBooks, &CLedgerlyDoc::OnExportToQB)
                                  .On(qm::cmd::kQuickBooksPreferences, &CLedgerlyDoc::OnQBPreferences)
                                  .On(qm::cmd::kUpdateQBColumns, &CLedgerlyDoc::OnUpdateQBColumns);
    return &table;
}

void CLedgerlyDoc::SetTotalsMode(int mode)
{
    // A mode other than 1 or 2 falls back to 0, so 3 or -1 selects the active totals.
    m_totalsMode = mode == 1 || mode == 2 ? mode : 0;
    // Without a view only the mode is stored.
    if (ILedgerlyView* view = GetLedgerlyView()) {
        view->UpdateTotalsLabels(m_totalsMode);
        view->UpdateTotalTime();
        view->UpdateTotalCharge();
        view->UpdateTotalExpense();
        view->UpdateBudgetDisplay();
    }
}

void CLedgerlyDoc::OnUpdateTotalAll(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_totalsMode == 1 ? 1 : 0);
}

void CLedgerlyDoc::OnUpdateTotalMarked(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_totalsMode == 2 ? 1 : 0);
}

void CLedgerlyDoc::OnUpdateTotalActive(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_totalsMode == 0 ? 1 : 0);
}

void CLedgerlyDoc::OnExportToQB() { m_pQBSettings->ExportToQB(this); }

void CLedgerlyDoc::OnQBPreferences()
{
    // When there is no operations object the command does nothing.
    if (IQBOperations* ops = qm::GetQBOperations())
        ops->EditQBPreferences(*m_pQBSettings, this);
}

void CLedgerlyDoc::OnUpdateQBColumns()
{
    if (IQBOperations* ops = qm::GetQBOperations())
        ops->UpdateQBColumns(*m_pQBSettings, this);
}
