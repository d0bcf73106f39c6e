/*
 * Routes SetTimer, KillTimer and the destruction of a TimerOwner to the installed scheduler,
 * making a Qt-backed one on first need. Both schedulers key their entries by owner address and id,
 * so the same id in two owners means two timers. A tick comes back through the owner's OnTimer,
 * either from a QTimer's timeout or from ManualTimers::Fire. Entries hold bare addresses, which is
 * why the owner's destructor calls Forget.
 */
#include "platform/ui/Timers.h"

#include <QObject>
#include <QTimer>

namespace qm {
namespace {

class QtTimers final : public TimerScheduler {
public:
    ~QtTimers() override
    {
        for (auto& [key, timer] : m_timers)
            delete timer;
    }

    void Start(TimerOwner& owner, UINT id, UINT milliseconds) override
    {
        // A new key starts with a null pointer, so the timeout is connected once per timer; a
        // repeated Start only restarts the same QTimer with the new period.
        QTimer*& timer = m_timers[{&owner, id}];
        if (!timer) {
            timer = new QTimer;
            TimerOwner* target = &owner;
            QObject::connect(timer, &QTimer::timeout, [target, id] { target->OnTimer(id); });
        }
        timer->start(static_cast<int>(milliseconds));
    }

    bool Stop(TimerOwner& owner, UINT id) override
    {
        auto it = m_timers.find({&owner, id});
        if (it == m_timers.end())
            return false;
        const bool wasRunning = it->second->isActive();
        // Deleted later: Stop may be called from inside the timer's own tick.
        it->second->stop();
        it->second->deleteLater();
        m_timers.erase(it);
        return wasRunning;
    }

    void Forget(TimerOwner& owner) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if (it->first.first == &owner) {
                it->second->stop();
                it->second->deleteLater();
                it = m_timers.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    std::map<std::pair<const TimerOwner*, UINT>, QTimer*> m_timers;
};

std::shared_ptr<TimerScheduler>& Installed()
{
    static std::shared_ptr<TimerScheduler> scheduler;
    return scheduler;
}

} // namespace

std::shared_ptr<TimerScheduler> SetTimerScheduler(std::shared_ptr<TimerScheduler> scheduler)
{
    // After the swap the parameter holds the earlier scheduler, which is null if none had been
    // installed or made yet.
    std::swap(Installed(), scheduler);
    return scheduler;
}

TimerScheduler& CurrentTimerScheduler()
{
    if (!Installed())
        Installed() = std::make_shared<QtTimers>();
    return *Installed();
}

TimerOwner::~TimerOwner() { CurrentTimerScheduler().Forget(*this); }

UINT TimerOwner::SetTimer(UINT id, UINT milliseconds)
{
    CurrentTimerScheduler().Start(*this, id, milliseconds);
    return id;
}

BOOL TimerOwner::KillTimer(UINT id) { return CurrentTimerScheduler().Stop(*this, id) ? TRUE : FALSE; }

// Only the period is recorded, and a repeated Start overwrites it; no time is measured here.
void ManualTimers::Start(TimerOwner& owner, UINT id, UINT milliseconds) { m_running[{&owner, id}] = milliseconds; }

bool ManualTimers::Stop(TimerOwner& owner, UINT id) { return m_running.erase({&owner, id}) > 0; }

void ManualTimers::Forget(TimerOwner& owner)
{
    std::erase_if(m_running, [&owner](const auto& entry) { return entry.first.first == &owner; });
}

bool ManualTimers::IsRunning(const TimerOwner& owner, UINT id) const { return m_running.count({&owner, id}) > 0; }

UINT ManualTimers::Period(const TimerOwner& owner, UINT id) const
{
    auto it = m_running.find({&owner, id});
    return it == m_running.end() ? 0 : it->second;
}

bool ManualTimers::Fire(TimerOwner& owner, UINT id)
{
    if (!IsRunning(owner, id))
        return false;
    // The entry is not removed by a tick, so the timer counts as running until it is stopped, like
    // a repeating QTimer.
    owner.OnTimer(id);
    return true;
}

} // namespace qm
