// CMutex and CSingleLock: a recursive mutex with timed waits, as each time record guards its
// fields with one.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/base/Win32Types.h"

class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // Waits at most timeoutMs (INFINITE waits for ever); true when obtained.
    bool Lock(DWORD timeoutMs = INFINITE);
    void Unlock();

    // Tests shorten every finite wait to at most this many milliseconds (0 restores full waits).
    static void SetWaitCapForTesting(DWORD capMs);

private:
    std::recursive_timed_mutex m_mutex;
    static std::atomic<DWORD> s_waitCapMs;
};

class CSingleLock {
public:
    explicit CSingleLock(CMutex* mutex, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeoutMs = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

private:
    CMutex* m_mutex;
    BOOL m_locked = FALSE;
};
