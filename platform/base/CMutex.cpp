/*
 * Lets one thread take a mutex repeatedly, with a bounded or endless wait, and lets a scoped lock
 * release in its destructor what it obtained.
 */
#include "platform/base/CMutex.h"

#include <chrono>

std::atomic<DWORD> CMutex::s_waitCapMs{0};

bool CMutex::Lock(DWORD timeoutMs)
{
    if (timeoutMs == INFINITE) {
        m_mutex.lock();
        return true;
    }
    const DWORD cap = s_waitCapMs.load();
    // The cap only shortens finite waits; INFINITE has already returned above.
    if (cap != 0 && timeoutMs > cap)
        timeoutMs = cap;
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeoutMs));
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
