/*
 * Chooses between two time sources, the steady clock and a counter moved by hand, and lets a
 * thread freeze its own reading on top of either. The source switch, the counter and the observer
 * are atomics shared by all threads, while the latch is thread-local and affects timeGetTime only.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace {

std::atomic<bool> s_virtual{false};
std::atomic<uint32_t> s_virtualNow{0};
std::atomic<platform::VirtualTimeObserver> s_observer{nullptr};
thread_local std::optional<uint32_t> t_latched;

uint32_t RealNow() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the reading wraps to 0 after 4294967295.
    return static_cast<uint32_t>(ms);
}

} // namespace

uint32_t timeGetTime() {
    return t_latched ? *t_latched : platform::HostClock();
}

namespace platform {

uint32_t HostClock() {
    return s_virtual.load(std::memory_order_acquire) ? s_virtualNow.load(std::memory_order_acquire)
                                                     : RealNow();
}

void LatchThreadClock(uint32_t ms) {
    t_latched = ms;
}

void UnlatchThreadClock() {
    t_latched.reset();
}

void UseVirtualClock(uint32_t startMs) {
    // The start is stored before the switch, so a thread that sees the virtual clock turned on
    // also sees its start and not an older count.
    s_virtualNow.store(startMs, std::memory_order_release);
    s_virtual.store(true, std::memory_order_release);
}

void UseRealClock() {
    s_virtual.store(false, std::memory_order_release);
}

bool IsVirtualClock() {
    return s_virtual.load(std::memory_order_acquire);
}

void AdvanceVirtualClock(uint32_t ms) {
    s_virtualNow.fetch_add(ms, std::memory_order_acq_rel);
    if (const VirtualTimeObserver observer = s_observer.load(std::memory_order_acquire)) {
        observer(ms);
    }
}

void SetVirtualTimeObserver(VirtualTimeObserver observer) {
    s_observer.store(observer, std::memory_order_release);
}

} // namespace platform
