// Process-wide state of the shell: the flags other threads read without
// locks, the recorded game callbacks and the two shell
// locks (m_DXResCritSec, then the frame lock, always in that order).
#pragma once

#include "core/AppState.h"
#include "platform/Sync.h"

#include <atomic>
#include <cstdint>

// The four functions through which the shell drives the game.
struct GameCallbacks {
    void (*init)();
    void (*update)();
    void (*render)();
    void (*shutdown)();
};

struct ShellState {
    std::atomic<bool> m_stopped{false};   // an exception was caught: no more game work
    std::atomic<int32_t> m_pauseCount{0}; // ticks do no game work while above 0
    std::atomic<bool> m_focus{false};     // the window holds the keyboard focus
    std::atomic<bool> m_restoreNeeded{false};
    std::atomic<uint32_t> m_restoreDeadline{0}; // timeGetTime ms; 0 = none
    std::atomic<bool> m_running{false};         // the game thread loops while set
    GameCallbacks m_callbacks{};                // recorded at the shell start
    CCriticalSection m_DXResCritSec;            // a whole game-thread pass, or an activation
    CCriticalSection m_frameLock;               // one tick or one frame
};

extern ShellState g_Shell;
