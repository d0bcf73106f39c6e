#include "bench/support/BenchApplication.h"

#include <cstdlib>

#include "app/LocaleFormats.h"

namespace qm::bench {

namespace {

// QApplication picks its platform when it is made, so the choice comes first.
int& OffscreenUnlessSet(int& argc)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return argc;
}

} // namespace

BenchApplication::BenchApplication(int& argc, char** argv) : m_app(OffscreenUnlessSet(argc), argv)
{
    qm::LoadLocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates));
}

void RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    benchmark::Initialize(&argc, argv);
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace qm::bench
