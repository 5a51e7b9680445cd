// The lock and event primitives every thread of the game shares: a re-entrant
// critical section and an auto-reset event.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// Re-entrant for the thread that holds it. Lock()/Unlock() keep the game's
// names; lock()/unlock() make it usable with std::scoped_lock.
class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::recursive_mutex m_mutex;
};

namespace platform {

// Auto-reset: a successful Wait consumes the signal; signals set while nobody
// waits merge into one.
class AutoResetEvent {
public:
    void Set();
    // Answers false on time-out.
    bool Wait(uint32_t timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

} // namespace platform
