// Ids the dialog framework itself uses: the standard buttons that dialogs and property sheets
// share, and the prompts of the data-exchange checks (texts in resources/strings/platform.inc).
#pragma once

namespace qm::ids {

// Buttons. OK and Cancel are IDOK and IDCANCEL (1 and 2).
constexpr unsigned kApplyNow = 12321;
constexpr unsigned kHelp = 9;

// Prompts of a failed value exchange.
constexpr unsigned kPromptParseInt = 61760;      // text that is not an integer
constexpr unsigned kPromptParseUInt = 61761;     // text that is not an unsigned integer
constexpr unsigned kPromptParseIntRange = 61762; // an integer outside its range: %1, %2
constexpr unsigned kPromptParseCurrency = 61763; // text that is not an amount

// The label of the computer picker's name box.
constexpr unsigned kComputerPickerLabel = 61780;

} // namespace qm::ids
