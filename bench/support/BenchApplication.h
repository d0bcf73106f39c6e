// The program's Qt set-up for a benchmark of its windows and dialogs: the offscreen platform
// unless QT_QPA_PLATFORM says otherwise, and texts as a user in the United States sees them.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

namespace qm::bench {

class BenchApplication {
public:
    BenchApplication(int& argc, char** argv);

private:
    QApplication m_app;
};

// Initialises Google Benchmark from the command line, runs the registered benchmarks (through
// `reporter` when given) and shuts it down.
void RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);

} // namespace qm::bench
