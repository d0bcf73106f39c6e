// Window timers (SetTimer / KillTimer / OnTimer), as a seam: the program's windows run them on Qt
// timers; tests install ManualTimers and fire ticks themselves.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/base/Win32Types.h"

namespace qm {

class TimerOwner;

class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    // Starts or re-arms timer id of owner with the period in milliseconds.
    virtual void Start(TimerOwner& owner, UINT id, UINT milliseconds) = 0;
    // Stops it; false when it was not running.
    virtual bool Stop(TimerOwner& owner, UINT id) = 0;
    // The owner goes: every timer of it stops.
    virtual void Forget(TimerOwner& owner) = 0;
};

// Installs the scheduler every window uses (nullptr: the Qt one); answers the previous one.
std::shared_ptr<TimerScheduler> SetTimerScheduler(std::shared_ptr<TimerScheduler> scheduler);
TimerScheduler& CurrentTimerScheduler();

// Base of every object that runs window timers.
class TimerOwner {
public:
    TimerOwner() = default;
    TimerOwner(const TimerOwner&) = delete;
    TimerOwner& operator=(const TimerOwner&) = delete;
    virtual ~TimerOwner();

    // Starts timer id (a running one is re-armed); answers id.
    UINT SetTimer(UINT id, UINT milliseconds);
    BOOL KillTimer(UINT id);
    // A tick of timer id.
    virtual void OnTimer(UINT id) {}
};

// A scheduler whose ticks the test fires.
class ManualTimers final : public TimerScheduler {
public:
    void Start(TimerOwner& owner, UINT id, UINT milliseconds) override;
    bool Stop(TimerOwner& owner, UINT id) override;
    void Forget(TimerOwner& owner) override;

    bool IsRunning(const TimerOwner& owner, UINT id) const;
    // The period of a running timer; 0 when it does not run.
    UINT Period(const TimerOwner& owner, UINT id) const;
    // One tick of a running timer; false when it does not run.
    bool Fire(TimerOwner& owner, UINT id);

private:
    std::map<std::pair<const TimerOwner*, UINT>, UINT> m_running;
};

} // namespace qm
