// The timer seam: tests fire ticks; an owner that goes stops its timers.
#include <gtest/gtest.h>

#include "platform/ui/Timers.h"

namespace {

// Stands for a window that owns timers; with stopOnTick set it kills the timer from inside its own
// tick.
class Counter : public qm::TimerOwner {
public:
    void OnTimer(UINT id) override
    {
        ++ticks;
        lastId = id;
        if (stopOnTick)
            KillTimer(id);
    }
    int ticks = 0;
    UINT lastId = 0;
    bool stopOnTick = false;
};

TEST(TimersTest, ManualTicksReachTheOwnerUntilTheTimerIsKilled)
{
    auto timers = std::make_shared<qm::ManualTimers>();
    // The scheduler is shared by the whole process, so the former one is kept and put back at the
    // end.
    auto previous = qm::SetTimerScheduler(timers);
    {
        Counter counter;
        EXPECT_EQ(counter.SetTimer(20, 60000), 20u);
        EXPECT_EQ(timers->Period(counter, 20), 60000u);
        EXPECT_TRUE(timers->Fire(counter, 20));
        EXPECT_EQ(counter.ticks, 1);
        EXPECT_EQ(counter.lastId, 20u);
        counter.stopOnTick = true;
        EXPECT_TRUE(timers->Fire(counter, 20));
        EXPECT_FALSE(timers->Fire(counter, 20));
        EXPECT_EQ(counter.ticks, 2);
        EXPECT_FALSE(counter.KillTimer(20));
        // Still running when counter is destroyed at the closing brace, while the manual scheduler
        // is in place.
        counter.SetTimer(10, 1000);
    }
    qm::SetTimerScheduler(previous);
}

} // namespace
