/*
 * Keeps one process-wide atomic count, so threads can raise and lower it without a lock.
 */
#include "platform/ui/WorkerThreads.h"

#include <atomic>

namespace qm::ui {

namespace {
std::atomic<int> g_running{0};
}

void NoteWorkerThreadStarted() { ++g_running; }

void NoteWorkerThreadEnded() { --g_running; }

int RunningWorkerThreads() { return g_running.load(); }

} // namespace qm::ui
