#include "platform/Sync.h"

#include <chrono>
#include <utility>

namespace platform {

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_changed.notify_one();
}

bool AutoResetEvent::Wait(uint32_t timeoutMs) {
    std::unique_lock lock(m_mutex);
    // A poll answers at once: a wait with a zero time-out still sleeps for
    // the kernel's timer slack, which the virtual clock's driver pays per step.
    if (timeoutMs == 0) {
        return std::exchange(m_signalled, false);
    }
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [this] { return m_signalled; })) {
        return false;
    }
    m_signalled = false;
    return true;
}

} // namespace platform
