// A test hook that any thread may set or call: swapped and read under its own
// lock, and called outside it, so a hook may set another.
#pragma once

#include <mutex>
#include <utility>

namespace platform {

template <typename Hook>
class HookSlot {
public:
    // Returns the previous hook.
    Hook Swap(Hook hook) {
        std::lock_guard lock(m_mutex);
        std::swap(m_hook, hook);
        return hook;
    }
    Hook Current() const {
        std::lock_guard lock(m_mutex);
        return m_hook;
    }

private:
    mutable std::mutex m_mutex;
    Hook m_hook;
};

} // namespace platform
