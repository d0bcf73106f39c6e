/*
 * Offers, for each of four edited times, a box with the other three values that can absorb the
 * change. The items carry the option number as item data, so the order and wording of the texts do
 * not matter to Select and Chosen. OnInitDialog fills the boxes and then selects from the members;
 * OnOK goes the other way and stores the choices before the base class call.
 */
#include "dialogs/CPrefAdjust.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/base/StringResource.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/PrefAdjust.h"
#include "ui_PrefAdjust.h"

QM_DIALOG_FORM(qm::idc::prefadjust::kTemplate, Ui::PrefAdjust);

using namespace qm::idc::prefadjust;

namespace {

// An item of a box: its text's string id and the value it stands for.
using Item = std::pair<UINT, int>;

// Stops at the first item that cannot be added or given its value, so a box may be left partly
// filled; OnInitDialog then ends the dialog.
bool Fill(CComboBox& box, std::initializer_list<Item> items)
{
    for (const Item& item : items) {
        const int index = box.AddString(qm::LoadStringResource(item.first).GetString());
        if (index < 0 || box.SetItemData(index, static_cast<DWORD_PTR>(item.second)) == CB_ERR)
            return false;
    }
    return true;
}

// Searches by item data. If no item carries the value, the selection stays as it was, and Chosen
// later returns the old value if nothing is selected.
void Select(CComboBox& box, int value)
{
    for (int i = 0; i < box.GetCount(); ++i) {
        if (box.GetItemData(i) == static_cast<DWORD_PTR>(value)) {
            box.SetCurSel(i);
            return;
        }
    }
}

// The selected item's value through the load rule of its option; no selection keeps value.
int Chosen(const CComboBox& box, int value, std::initializer_list<int> kept, int fallback)
{
    const int index = box.GetCurSel();
    if (index < 0)
        return value;
    const int chosen = static_cast<int>(box.GetItemData(index));
    // A value outside the kept ones becomes the fallback. For the elapsed box, kept 0 and 3 with
    // fallback 1, item 3 stays 3 and item 1 gives 1.
    return std::find(kept.begin(), kept.end(), chosen) != kept.end() ? chosen : fallback;
}

} // namespace

CPrefAdjust::CPrefAdjust() : CPropertyPage(kTemplate) { MapClicked(kRestoreDefaults, &CPrefAdjust::OnRestoreDefaults); }

CPrefAdjust::~CPrefAdjust() = default;

void CPrefAdjust::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kStopAdjust, m_stopBox);
    DDX_Control(pDX, kStartAdjust, m_startBox);
    DDX_Control(pDX, kPausedAdjust, m_pausedBox);
    DDX_Control(pDX, kElapsedAdjust, m_elapsedBox);
}

BOOL CPrefAdjust::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // No box offers its own time: the elapsed box, for example, has 0, 1 and 3 but not 2.
    const bool filled = Fill(m_elapsedBox, {{kStartDateText, 0}, {kStopDateText, 1}, {kPausedTimeText, 3}}) &&
                        Fill(m_pausedBox, {{kStartDateText, 0}, {kStopDateText, 1}, {kElapsedTimeText, 2}}) &&
                        Fill(m_startBox, {{kPausedTimeText, 3}, {kStopDateText, 1}, {kElapsedTimeText, 2}}) &&
                        Fill(m_stopBox, {{kPausedTimeText, 3}, {kStartDateText, 0}, {kElapsedTimeText, 2}});
    if (!filled) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SelectCurrentValues();
    return TRUE;
}

void CPrefAdjust::SelectCurrentValues()
{
    Select(m_elapsedBox, m_elapsedAdjust);
    Select(m_pausedBox, m_pausedAdjust);
    Select(m_startBox, m_startAdjust);
    Select(m_stopBox, m_stopAdjust);
}

// Changes the members at once, not on OK, and then makes the boxes follow; the numbers equal the
// initial values in the class.
void CPrefAdjust::OnRestoreDefaults()
{
    m_elapsedAdjust = 1;
    m_pausedAdjust = 2;
    m_startAdjust = 2;
    m_stopAdjust = 2;
    SelectCurrentValues();
}

void CPrefAdjust::OnOK()
{
    m_elapsedAdjust = Chosen(m_elapsedBox, m_elapsedAdjust, {0, 3}, 1);
    m_pausedAdjust = Chosen(m_pausedBox, m_pausedAdjust, {0, 1}, 2);
    m_startAdjust = Chosen(m_startBox, m_startAdjust, {1, 3}, 2);
    m_stopAdjust = Chosen(m_stopBox, m_stopAdjust, {0, 3}, 2);
    CPropertyPage::OnOK();
}
