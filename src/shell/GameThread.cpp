#include "shell/GameThread.h"

#include "GSI/FullRedraw.h"
#include "GSI/dd/DisplayDevice.h"
#include "core/Settings.h"
#include "input/SystemCursor.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/OutsideInput.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Trace.h"
#include "play/PlayMode.h"
#include "shell/ExceptionGuard.h"
#include "shell/MultithreadGame.h"
#include "shell/ShellState.h"
#include "shell/TestMode.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr uint32_t kTickWaitMs = 4000;
constexpr uint32_t kRestorePauseMs = 1000;
constexpr uint32_t kThreadStopWaitMs = 1000;

// Lives as long as the process: a game thread let go at stop may still wait on it.
platform::AutoResetEvent s_tickEvent;
std::unique_ptr<platform::Thread> s_gameThread;
std::atomic<bool> s_timerRunsGame{false};
std::atomic<int32_t> s_timerGeneration{0};
std::atomic<bool> s_inTimer{false};
// While a game is recorded or replayed the timer only counts the sound
// services due, and the pass runs them, so they fall in the game's order.
std::atomic<uint32_t> s_servicesDue{0};
int32_t s_timerId = -1;

void OnGameThreadFault() {
    g_Shell.m_stopped = true;
    MultithreadGame::Pause();
}

// The game thread cannot be suspended here; the stopped flag already keeps
// it from further game work while the report ends the process.
void OnTimerFault() {
    OnGameThreadFault();
}

void StartTimer() {
    s_timerId = platform::StartPeriodicTimer(TimerPeriodMs(), TimeProc, ++s_timerGeneration);
}

void StopTimer() {
    if (s_timerId != -1) {
        platform::StopPeriodicTimer(s_timerId);
        s_timerId = -1;
    }
}

// Without a game thread the timer runs the passes, until the game is over.
void RunPassFromTimer() {
    if (!g_Shell.m_running) {
        return;
    }
    GamePass(false);
    RunDueScriptSteps();
    RunPlayStep();
    if (MultithreadGame::GameOver()) {
        g_Shell.m_running = false;
    }
}

} // namespace

uint32_t TimerPeriodMs() {
    return 1000u / uint32_t(std::max<int32_t>(g_GameFrequency, 1));
}

void TimerStep() {
    if (g_Shell.m_stopped) {
        return;
    }
    if (!IsQuitRequested()) {
        UpdateSounds();
    }
}

void TimeProc(int32_t userData) {
    const ExceptionGuard guard("Timer Exception", OnTimerFault);
    if (s_inTimer.exchange(true)) {
        return;
    }
    if (userData != s_timerGeneration) {
        Trace("TimeProc called by wrong timer! %d", userData);
    } else if (g_ThreadEnable) {
        if (platform::IsOutsideInputTapped()) {
            ++s_servicesDue;
        } else {
            TimerStep();
        }
        if (s_timerRunsGame) {
            RunPassFromTimer();
        } else {
            s_tickEvent.Set();
        }
    }
    s_inTimer = false;
}

uint32_t GamePass(bool waitForTick) {
    std::scoped_lock lock(g_Shell.m_DXResCritSec);
    platform::OutsidePass pass;
    const uint32_t deadline = g_Shell.m_restoreDeadline;
    if (g_Shell.m_restoreNeeded && deadline == 0) {
        GSI_DXRestore();
        HideSystemCursor();
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        g_Shell.m_restoreNeeded = false;
        // 0 means no deadline, so a deadline that wraps to 0 moves by 1 ms.
        g_Shell.m_restoreDeadline = std::max(timeGetTime() + kRestorePauseMs, 1u);
        return kRestorePauseMs;
    }
    if (deadline != 0) {
        const int32_t ahead = int32_t(deadline - timeGetTime());
        if (ahead < 0) {
            g_Shell.m_restoreDeadline = 0;
            return 0;
        }
        return uint32_t(ahead) + 1;
    }
    if (waitForTick && !platform::WaitFor(s_tickEvent, kTickWaitMs)) {
        Trace("No Timer event yet!");
    }
    pass.AfterWait();
    for (uint32_t n = pass.SoundServices(s_servicesDue.exchange(0)); n > 0; --n) {
        TimerStep();
    }
    HideSystemCursor();
    MultithreadGame::Tick();
    MultithreadGame::Frame();
    return 0;
}

int GameThreadMain() {
    platform::DriveVirtualTimeFromThisThread();
    const ExceptionGuard guard("Game Thread Exception", OnGameThreadFault);
    while (g_Shell.m_running) {
        const uint32_t restoreWaitMs = GamePass(true);
        RunDueScriptSteps();
        RunPlayStep();
        if (MultithreadGame::GameOver()) {
            g_Shell.m_running = false;
        } else if (restoreWaitMs != 0) {
            platform::SleepFor(restoreWaitMs);
        }
    }
    Trace("GameThread terminating code 2");
    return 2;
}

void StartGameThread() {
    g_Shell.m_running = true;
    s_timerRunsGame = g_TimerEnable;
    // The timer starts first so that, on the virtual clock, the game
    // thread's first wait already finds it.
    StartTimer();
    if (!g_TimerEnable) {
        s_gameThread = std::make_unique<platform::Thread>();
        if (!s_gameThread->Start(GameThreadMain)) {
            platform::ShowMessageBox("Creating game thread", "Error",
                                     platform::MessageBoxIcon::Error);
            s_gameThread.reset();
            s_timerRunsGame = true;
        }
    }
    if (s_timerRunsGame) {
        platform::DriveVirtualTimeFromThisThread();
    }
}

void StopGameThread() {
    g_Shell.m_running = false;
    if (s_gameThread) {
        if (!s_gameThread->Join(kThreadStopWaitMs)) {
            Trace("Terminating Game Thread");
        }
        s_gameThread.reset();
    }
    StopTimer();
}
