// The millisecond clock every game timer, fade and deadline reads: unsigned
// 32-bit and wrapping, like the clock the game was written against. It runs
// in real time, or virtually (moved only by AdvanceVirtualClock) so tests and
// recorded runs are deterministic.
#pragma once

#include <cstdint>

// As the calling thread sees it: while the thread holds a latch, the
// latched reading.
uint32_t timeGetTime();

// How far the reading now lies past then, in milliseconds, across the 32-bit
// wrap (negative while now is before then): how deadlines are compared.
constexpr int32_t ClockSince(uint32_t now, uint32_t then) {
    return static_cast<int32_t>(now - then);
}

namespace platform {

void UseVirtualClock(uint32_t startMs = 0);
void UseRealClock();
bool IsVirtualClock();
void AdvanceVirtualClock(uint32_t ms);

// The clock itself, whatever the calling thread has latched: for the timers
// that move virtual time.
uint32_t HostClock();
// A recorded or replayed pass reads one time throughout (see OutsideInput).
void LatchThreadClock(uint32_t ms);
void UnlatchThreadClock();

// Told of every advance of the virtual clock, after it (the audio device
// plays its sound on that clock then, so a sound's end comes at the same
// tick in every run). None removes it.
using VirtualTimeObserver = void (*)(uint32_t ms);
void SetVirtualTimeObserver(VirtualTimeObserver observer);

} // namespace platform
