// How many worker threads of the program are running. A thread that uses documents or windows
// counts itself here for its lifetime, so that the program's exit waits for it instead of freeing
// what it uses.
#pragma once

namespace qm::ui {

void NoteWorkerThreadStarted();
void NoteWorkerThreadEnded();
int RunningWorkerThreads();

} // namespace qm::ui
