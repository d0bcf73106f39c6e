// String ids that several record and preference dialogs show (resources/strings/dialogs.inc).
#pragma once

namespace qm::ids {

constexpr unsigned kLowMemory = 113;       // "Low Memory.\nFree up more memory. ..."
constexpr unsigned kElapsedNotValid = 116; // "The Elapsed Time is not valid."

constexpr unsigned kBudgetInitFailed = 153;                // "Error Initializing the Budget Dialog Box."
constexpr unsigned kStartInvalid = 6;                      // "The Start Date is not valid."
constexpr unsigned kStopInvalid = 7;                       // "The Stop Date is invalid."
constexpr unsigned kPausedInvalid = 85;                    // "The Pause time is not valid."
constexpr unsigned kEditTimeInitFailed = 114;              // "Error Initializing the Edit Time Dialog Box."
constexpr unsigned kMarkSpecialInitFailed = 175;           // "Error Initializing the Mark Special Dialog Box."
constexpr unsigned kTextFileFilter = 10;                   // "Text Files (*.txt)\n*.txt\nAll Files (*.*)\n*.*\n"
constexpr unsigned kJobName = 36016;                       // "Job Name"
constexpr unsigned kJobListImportTitle = 36017;            // "IMPORT"
constexpr unsigned kJobListExportTitle = 36018;            // "EXPORT AS"
constexpr unsigned kBold = 139;                            // "Bold"
constexpr unsigned kRegular = 140;                         // "Regular"
constexpr unsigned kBoldItalic = 141;                      // "Bold Italic"
constexpr unsigned kItalic = 142;                          // "Italic"
constexpr unsigned kDocumentPreferencesInitFailed = 36001; // "Error Initializing the Document Preferences Dialog Box."

} // namespace qm::ids
