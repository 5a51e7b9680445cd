// The threaded run model: a periodic timer (sound service and the tick
// event) and a game thread that runs a tick and a frame for each tick event,
// with the one-second pause after a display restore.
#pragma once

#include <cstdint>

// Starts the timer and, unless "Timer Enable" is set, the game thread. When
// no game thread runs, the timer itself runs the ticks and frames.
void StartGameThread();
// Waits at most 1000 ms for the game thread, then stops the timer.
void StopGameThread();

// The timer's period for "Game Frequency" (integer division; a frequency
// below 1 counts as 1).
uint32_t TimerPeriodMs();
// The timer's callback; userData is the generation the timer was started with.
void TimeProc(int32_t userData);
// The sound service run by every timer call.
void TimerStep();

// One pass of the game thread's loop under m_DXResCritSec: a display
// restore, the wait after one, or (waiting for the tick event first when
// asked) a tick and a frame. Answers how long the restore wait still runs.
uint32_t GamePass(bool waitForTick);

// The game thread's body; answers its exit code, 2.
int GameThreadMain();
