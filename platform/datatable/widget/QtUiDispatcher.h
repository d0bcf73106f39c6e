// The grid's user-interface dispatcher on Qt: a message sent from another thread runs on the
// application's thread through a blocking queued call, served by whatever event loop that thread
// is in (a modal progress dialog's included).
#pragma once

namespace qm::datatable {

// Installs the dispatcher once; safe to call again.
void InstallQtUiDispatcher();

} // namespace qm::datatable
