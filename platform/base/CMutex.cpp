#include "platform/base/CMutex.h"

#include <chrono>
#include <thread>

std::atomic<DWORD> CMutex::s_waitCapMs{0};

bool CMutex::Lock(DWORD timeoutMs)
{
    if (timeoutMs == INFINITE) {
        m_mutex.lock();
        return true;
    }
    const DWORD cap = s_waitCapMs.load();
    if (cap != 0 && timeoutMs > cap)
        timeoutMs = cap;
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer does not see the clock-based lock that try_lock_for uses, and would report
    // every later unlock and every access it guards; under it the wait polls try_lock instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_mutex.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
#else
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeoutMs));
#endif
}

void CMutex::Unlock() { m_mutex.unlock(); }

void CMutex::SetWaitCapForTesting(DWORD capMs) { s_waitCapMs.store(capMs); }

CSingleLock::CSingleLock(CMutex* mutex, BOOL initialLock) : m_mutex(mutex)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeoutMs)
{
    if (!m_mutex)
        return FALSE;
    // A repeated Lock does not enter the recursive mutex again, so one Unlock balances it.
    if (m_locked)
        return TRUE;
    m_locked = m_mutex->Lock(timeoutMs) ? TRUE : FALSE;
    return m_locked;
}

BOOL CSingleLock::Unlock()
{
    if (m_locked && m_mutex) {
        m_mutex->Unlock();
        m_locked = FALSE;
    }
    return TRUE;
}
