// String ids that several record and preference dialogs show (resources/strings/dialogs.inc).
#pragma once

namespace qm::ids {

constexpr unsigned kLowMemory = 113;       // "Low Memory.\nFree up more memory. ..."
constexpr unsigned kElapsedNotValid = 116; // "The Elapsed Time is not valid."

} // namespace qm::ids
