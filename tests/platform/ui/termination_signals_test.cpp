// Termination signals arrive as a call on this thread, once per signal, and the earlier handling
// is back when the catcher goes.
#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "platform/ui/TerminationSignals.h"

namespace {

TEST(TerminationSignalsTest, EachSignalBecomesACallOnTheEventLoopAndTheOldHandlingComesBack)
{
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    std::vector<int> received;
    {
        qm::TerminationSignals catcher([&received](int sig) { received.push_back(sig); });
        ASSERT_TRUE(catcher.IsInstalled());
        for (const int sig : {SIGTERM, SIGINT, SIGHUP})
            ASSERT_EQ(::raise(sig), 0); // the process lives on
        EXPECT_TRUE(received.empty());  // nothing runs inside the handler
        QElapsedTimer wait;
        wait.start();
        while (received.size() < 3 && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
