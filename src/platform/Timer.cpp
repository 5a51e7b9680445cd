/*
 * Runs periodic callbacks on one thread per timer or, under the virtual clock, inside the waits of
 * the driving thread. Both kinds live in one map guarded by s_mutex, while each entry's own mutex
 * guards its stop flag. A virtual wait keeps moving the clock to the earliest due entry and
 * running it, until the time is used up or the event is set. Callbacks run with neither mutex
 * held, so they may start and stop timers.
 */
#include "platform/Timer.h"

#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace platform {

namespace {

struct TimerEntry {
    uint32_t periodMs;
    TimerCallback callback;
    int32_t userData;
    uint32_t nextDueMs = 0; // virtual clock only
    std::thread thread;     // real clock only
    std::mutex mutex;
    std::condition_variable stopped;
    bool stop = false;
};

std::mutex s_mutex;
std::map<int32_t, std::shared_ptr<TimerEntry>> s_timers;
int32_t s_nextId = 1;
// The default id belongs to no thread, so there is no driver until one registers.
std::atomic<std::thread::id> s_driver{};

// A late timer does not queue callbacks: the next one is a period after now.
void RunRealTimer(const std::shared_ptr<TimerEntry>& entry) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(entry->periodMs);
    auto next = Clock::now() + period;
    std::unique_lock lock(entry->mutex);
    while (!entry->stopped.wait_until(lock, next, [&] { return entry->stop; })) {
        lock.unlock();
        entry->callback(entry->userData);
        lock.lock();
        next += period;
        // With a period of 10 ms, a callback due at 10 that ends at 25 would be due again at 20,
        // already past, so it moves to 35.
        if (const auto now = Clock::now(); next <= now) {
            next = now + period;
        }
    }
}

bool IsDriver() {
    return IsVirtualClock() &&
           s_driver.load(std::memory_order_acquire) == std::this_thread::get_id();
}

// Milliseconds from now to the earliest due virtual timer, and that timer.
std::optional<std::pair<uint32_t, std::shared_ptr<TimerEntry>>> NextDue() {
    std::lock_guard lock(s_mutex);
    const uint32_t now = HostClock();
    std::optional<std::pair<uint32_t, std::shared_ptr<TimerEntry>>> best;
    for (const auto& [id, entry] : s_timers) {
        // The signed difference survives the 32-bit wrap: due at 5 with now at 0xFFFFFFFB gives
        // 10. An overdue entry comes out negative and counts as 0.
        const int32_t ahead = static_cast<int32_t>(entry->nextDueMs - now);
        const uint32_t wait = ahead < 0 ? 0 : static_cast<uint32_t>(ahead);
        // Strictly less, so on a tie the lower id runs first.
        if (!best || wait < best->first) {
            best.emplace(wait, entry);
        }
    }
    return best;
}

// Lets ms of virtual time pass, running the timers that fall due; stops early
// when the event is signalled. Answers whether it was.
bool PassVirtualTime(uint32_t ms, AutoResetEvent* event) {
    const uint32_t start = HostClock();
    for (;;) {
        if (event && event->Wait(0)) {
            return true;
        }
        // With ms at 100 and a timer due in 30 and then every 50, callbacks run at 30 and 80, and
        // the last 20 just pass.
        const uint32_t left = ms - std::min(ms, HostClock() - start);
        const auto due = NextDue();
        if (!due || due->first > left) {
            AdvanceVirtualClock(left);
            return event && event->Wait(0);
        }
        detail::StepVirtualTimers();
    }
}

} // namespace

int32_t StartPeriodicTimer(uint32_t periodMs, TimerCallback callback, int32_t userData) {
    auto entry = std::make_shared<TimerEntry>();
    entry->periodMs = periodMs;
    entry->callback = std::move(callback);
    entry->userData = userData;
    std::lock_guard lock(s_mutex);
    if (IsVirtualClock()) {
        entry->nextDueMs = HostClock() + periodMs;
    } else {
        try {
            entry->thread = std::thread([entry] { RunRealTimer(entry); });
        } catch (const std::system_error&) {
            return -1;
        }
    }
    const int32_t id = s_nextId++;
    s_timers.emplace(id, std::move(entry));
    return id;
}

void StopPeriodicTimer(int32_t id) {
    std::shared_ptr<TimerEntry> entry;
    {
        // Released before the join below, which may wait for a callback that needs this mutex.
        std::lock_guard lock(s_mutex);
        const auto found = s_timers.find(id);
        if (found == s_timers.end()) {
            return;
        }
        entry = std::move(found->second);
        s_timers.erase(found);
    }
    {
        std::lock_guard lock(entry->mutex);
        entry->stop = true;
    }
    entry->stopped.notify_all();
    if (!entry->thread.joinable()) {
        return;
    }
    // A thread cannot join itself; its own reference keeps the entry alive after this call.
    if (entry->thread.get_id() == std::this_thread::get_id()) {
        entry->thread.detach();
    } else {
        entry->thread.join();
    }
}

void DriveVirtualTimeFromThisThread() {
    s_driver.store(std::this_thread::get_id(), std::memory_order_release);
}

bool WaitFor(AutoResetEvent& event, uint32_t timeoutMs) {
    return IsDriver() ? PassVirtualTime(timeoutMs, &event) : event.Wait(timeoutMs);
}

void SleepFor(uint32_t ms) {
    if (IsDriver()) {
        PassVirtualTime(ms, nullptr);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

namespace detail {

bool StepVirtualTimers() {
    if (!IsDriver()) {
        return false;
    }
    const auto due = NextDue();
    if (!due) {
        return false;
    }
    AdvanceVirtualClock(due->first);
    TimerEntry& entry = *due->second;
    {
        std::lock_guard lock(s_mutex);
        // Moved on before the callback runs, so a wait inside it does not run the same due time
        // again. Counting from the due time, not from now, avoids drift.
        entry.nextDueMs += entry.periodMs;
    }
    entry.callback(entry.userData);
    return true;
}

} // namespace detail

} // namespace platform
