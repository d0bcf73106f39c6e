// Reports as the console does and hands each measured run to a callback, for the benchmarks that
// print their goal's figure after the table. The aggregate rows (mean, median, ...) carry other
// numbers in the same fields, and failed runs none; both are left out.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace qm::bench {

class MeasuredRunReporter : public benchmark::ConsoleReporter {
public:
    using OnRun = std::function<void(const Run&)>;
    explicit MeasuredRunReporter(OnRun onRun) : m_onRun(std::move(onRun)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                m_onRun(run);
    }

private:
    OnRun m_onRun;
};

// Keeps the fastest of the repetitions of one case (0: none seen yet).
inline void KeepFastest(double& fastest, double time)
{
    if (fastest == 0 || time < fastest)
        fastest = time;
}

} // namespace qm::bench
