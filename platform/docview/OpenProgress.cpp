/*
 * Forwards progress steps to one process-wide display that it does not own, and drops them while
 * none is set.
 */
#include "platform/docview/OpenProgress.h"

namespace qm {

namespace {
IOpenProgress* g_progress = nullptr;
} // namespace

IOpenProgress* SetOpenProgress(IOpenProgress* progress)
{
    IOpenProgress* previous = g_progress;
    g_progress = progress;
    return previous;
}

void ReportOpenProgress(OpenStage stage, std::uint64_t done, std::uint64_t total)
{
    if (g_progress)
        g_progress->Advanced(stage, done, total);
}

} // namespace qm
