// The accounting operations of the integration settings (export, pending check, list query,
// company-file query) and the integration's dialogs, installed for the document's commands.
#pragma once

namespace qm::accounting {

// Installs them for the program's lifetime (idempotent).
void InstallQBOperations();

} // namespace qm::accounting
