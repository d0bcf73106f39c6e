/*
 * Keeps the rounding step and the two notations consistent while the user picks a step.
 * OnInitDialog copies m_roundingMode into m_incrementChoice, the value the radio buttons work on,
 * and OnOK copies it back, so the mode itself does not change before then. Each click handler
 * takes the controls' values, adjusts what the new step permits and writes the values back.
 */
#include "dialogs/CDocPrefTimeDisplay.h"

#include "platform/ui/DialogForms.h"
#include "resources/ids/CDocPrefTimeDisplay.h"
#include "ui_CDocPrefTimeDisplay.h"

QM_DIALOG_FORM(qm::idc::timedisplay::kTemplate, Ui::CDocPrefTimeDisplay);

namespace {
namespace ids = qm::idc::timedisplay;
} // namespace

CDocPrefTimeDisplay::CDocPrefTimeDisplay()
    : CPropertyPage(ids::kTemplate),
      m_roundingMode(1),
      m_decimalNotation(FALSE),
      m_customValue(5),
      m_pausedNotation(0),
      m_incrementChoice(-1)
{
    MapClicked(ids::kOneSecond, &CDocPrefTimeDisplay::OnWholeUnits);
    MapClicked(ids::kOneMinute, &CDocPrefTimeDisplay::OnWholeUnits);
    MapClicked(ids::kSixMinutes, &CDocPrefTimeDisplay::OnMinuteSteps);
    MapClicked(ids::kFifteenMinutes, &CDocPrefTimeDisplay::OnMinuteSteps);
    MapClicked(ids::kHundredths, &CDocPrefTimeDisplay::OnHundredths);
}

CDocPrefTimeDisplay::~CDocPrefTimeDisplay() = default;

void CDocPrefTimeDisplay::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kCustomValue, m_customEdit);
    DDX_Check(pDX, ids::kDecimalNotation, m_decimalNotation);
    DDX_Text(pDX, ids::kCustomValue, m_customValue);
    // The range is checked at each exchange that reads the controls, even when the custom edit is
    // disabled.
    DDV_MinMaxInt(pDX, m_customValue, 5, 100);
    DDX_Radio(pDX, ids::kPausedHoursMinutes, m_pausedNotation);
    DDX_Radio(pDX, ids::kOneSecond, m_incrementChoice);
}

void CDocPrefTimeDisplay::EnableNotations(BOOL decimal, BOOL custom)
{
    EnableDlgItem(ids::kDecimalNotation, decimal);
    EnableDlgItem(ids::kPausedDecimal, decimal);
    m_customEdit.EnableWindow(custom);
}

BOOL CDocPrefTimeDisplay::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_incrementChoice = m_roundingMode;
    switch (m_roundingMode) {
    case 2:
    case 3: EnableNotations(TRUE, FALSE); break;
    case 4: EnableNotations(TRUE, TRUE); break;
    case 0:
    case 1:
        // Decimal notation is not offered with these steps, so a stored setting is cleared before
        // the controls are filled.
        m_decimalNotation = FALSE;
        m_pausedNotation = 0;
        EnableNotations(FALSE, FALSE);
        break;
    // An unknown mode leaves the controls enabled or disabled as they were.
    default: break;
    }
    UpdateData(FALSE);
    return TRUE;
}

// Each increment handler first takes the values: when that fails (a custom step outside 5 to
// 100), the prompt is up and nothing else changes.
void CDocPrefTimeDisplay::OnWholeUnits()
{
    if (!UpdateData(TRUE))
        return;
    // These follow UpdateData(TRUE), which would otherwise overwrite them with the old state of
    // the controls.
    m_decimalNotation = FALSE;
    m_pausedNotation = 0;
    EnableNotations(FALSE, FALSE);
    UpdateData(FALSE);
}

void CDocPrefTimeDisplay::OnMinuteSteps()
{
    if (!UpdateData(TRUE))
        return;
    // The notations keep the user's choice; only the custom edit is closed.
    EnableNotations(TRUE, FALSE);
    UpdateData(FALSE);
}

void CDocPrefTimeDisplay::OnHundredths()
{
    if (!UpdateData(TRUE))
        return;
    EnableNotations(TRUE, TRUE);
    UpdateData(FALSE);
}

void CDocPrefTimeDisplay::OnOK()
{
    // The values were taken when the page was left for OK.
    if (m_incrementChoice >= 0)
        m_roundingMode = m_incrementChoice;
}
