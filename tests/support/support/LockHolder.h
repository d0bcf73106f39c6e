// Holds a mutex on another thread for as long as the holder lives, so that a test can see what
// an operation does when it cannot get the lock (with CMutex::SetWaitCapForTesting shortening
// the wait).
#pragma once

#include <future>
#include <thread>

#include "platform/base/CMutex.h"

namespace qm::test {

class LockHolder {
public:
    explicit LockHolder(CMutex& mutex)
    {
        std::promise<void> locked;
        auto lockedFuture = locked.get_future();
        m_thread = std::thread([&mutex, &locked, release = m_release.get_future()]() mutable {
            mutex.Lock();
            locked.set_value();
            release.wait();
            mutex.Unlock();
        });
        lockedFuture.wait();
    }
    ~LockHolder()
    {
        m_release.set_value();
        m_thread.join();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::promise<void> m_release;
    std::thread m_thread;
};

} // namespace qm::test
