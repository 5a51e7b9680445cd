// Periodic timers in the manner of the multimedia timer: each runs its
// callback every period on a timer thread of its own. On the virtual clock
// there is no timer thread: time moves only while the one driving thread
// waits (WaitFor, SleepFor, an idle pump), and the callbacks that fall due
// run on that thread, in order, so a run is the same every time.
#pragma once

#include "platform/Sync.h"

#include <cstdint>
#include <functional>

namespace platform {

using TimerCallback = std::function<void(int32_t userData)>;

// Answers the timer's id, or -1 when it could not be started.
int32_t StartPeriodicTimer(uint32_t periodMs, TimerCallback callback, int32_t userData);
// Waits for a running callback to finish, unless called from that callback.
void StopPeriodicTimer(int32_t id);

// On the virtual clock, the calling thread's waits move time from now on.
void DriveVirtualTimeFromThisThread();

// Waits for the event at most timeoutMs; answers false on time-out.
bool WaitFor(AutoResetEvent& event, uint32_t timeoutMs);
void SleepFor(uint32_t ms);

namespace detail {
// On the virtual clock and on the driving thread: moves time to the next due
// timer and runs it. Answers false (doing nothing) otherwise.
bool StepVirtualTimers();
} // namespace detail

} // namespace platform
