// String ids of the application and its main window: file filters, web pages, help, the
// Documents menu and the link label's failures (resources/strings/app.inc).
#pragma once

namespace qm::ids {

constexpr unsigned kDocumentsMenuText = 33003; // "&Documents"
constexpr unsigned kUnableToOpen = 33100;      // "Unable to open hyperlink:\n\n"
constexpr unsigned kUnknownOpenError = 33114;  // "Unknown Error (%d) occurred."
constexpr unsigned kOpenFilter = 123;          // "Quillmark Files (*.qk) |*.qk| Quillmark Lite Files (*.qkl..."
constexpr unsigned kProductPageUrl = 33000;    // "https://www.kelworth.example/quillmark"
constexpr unsigned kSupportPageUrl = 33001;    // "https://www.kelworth.example/quillmark/support"
constexpr unsigned kCompanyPageUrl = 33115;    // "https://www.kelworth.example/"
constexpr unsigned kHelpNotOpened = 33116;     // "The help file could not be opened:\n%1"
constexpr unsigned kPreferencesCaption = 87;   // "Quillmark Preferences"

} // namespace qm::ids
