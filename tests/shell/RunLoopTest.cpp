// The run loop: pauses, the timer's generation guard, the restore pause,
// activation, the window procedure and how quitting travels to the end of
// the run.
#include "GSI/FullRedraw.h"
#include "core/Settings.h"
#include "core/TickCounter.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Timer.h"
#include "platform/Trace.h"
#include "shell/ExceptionGuard.h"
#include "shell/GameThread.h"
#include "shell/MultithreadGame.h"
#include "shell/Shell.h"
#include "shell/Win95DeskTop.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <csignal>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// What the game saw of the shell.
struct GameLog {
    int inits = 0;
    int updates = 0;
    int renders = 0;
    int shutdowns = 0;
    int quitAtUpdate = 0; // 0: never
};
GameLog s_game;

const GameCallbacks kCountingGame{
    [] { ++s_game.inits; },
    [] {
        if (++s_game.updates == s_game.quitAtUpdate) {
            RequestQuit();
        }
    },
    [] { ++s_game.renders; },
    [] { ++s_game.shutdowns; },
};

// Position of a line in the trace, or npos.
size_t Position(const std::vector<std::string>& lines, std::string_view line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? std::string::npos : size_t(found - lines.begin());
}

// The shell's state as a fresh process has it.
void ResetShell() {
    ClearQuitRequest();
    g_AppActive = true;
    g_Shell.m_stopped = false;
    g_Shell.m_pauseCount = 0;
    g_Shell.m_focus = false;
    g_Shell.m_restoreNeeded = false;
    g_Shell.m_restoreDeadline = 0;
    g_Shell.m_running = false;
    g_Shell.m_callbacks = {};
    g_GSIFullRedrawCount = 0;
    platform::UseRealClock();
}

// Every case starts from a fresh process's state and leaves it so, since the
// program runs them one after another. The tick counter never goes back, so
// a case counts the ticks run since it started.
class RunLoop : public testing::Test {
protected:
    void SetUp() override {
        m_runModel = {g_ThreadEnable, g_TimerEnable};
        ResetShell();
        s_game = {};
        g_Shell.m_callbacks = kCountingGame;
        g_Shell.m_focus = true;
        m_ticksAtStart = GetTickCounter();
    }

    void TearDown() override {
        // The desk top remembers the last activation; a case may end switched away.
        Win95DeskTop::OnActivateApp(true);
        // A run may end with a second quit queued behind the one that ended it.
        // SDL ends each poll at a marker of its own, so a message posted after
        // the last poll shows only at the second look.
        for (platform::Message message; platform::PeekMessage() || platform::PeekMessage();) {
            platform::GetMessage(message);
        }
        std::tie(g_ThreadEnable, g_TimerEnable) = m_runModel;
        ResetShell();
    }

    uint32_t Ticks() const { return GetTickCounter() - m_ticksAtStart; }

private:
    std::tuple<bool, bool> m_runModel;
    uint32_t m_ticksAtStart = 0;
};

TEST_F(RunLoop, PausedTicksAreCountedButRunNoGame) {
    platform::TraceCapture trace;
    MultithreadGame::Pause();
    MultithreadGame::Pause();
    MultithreadGame::Tick();
    MultithreadGame::Resume();
    MultithreadGame::Tick();
    MultithreadGame::Resume();
    MultithreadGame::Resume();
    MultithreadGame::Tick();
    EXPECT_EQ(Ticks(), 3u);
    EXPECT_EQ(s_game.updates, 1);
    EXPECT_EQ(g_Shell.m_pauseCount, 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"MultithreadGame::Pause(1)", "MultithreadGame::Pause(2)",
                                        "MultithreadGame::Resume(1)", "MultithreadGame::Resume(0)",
                                        "MultithreadGame::Resume(0)"}));
}

TEST_F(RunLoop, FramesNeedTheActiveAndFocusFlags) {
    const struct {
        bool active, focus;
        int renders;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& entry : cases) {
        s_game.renders = 0;
        g_AppActive = entry.active;
        g_Shell.m_focus = entry.focus;
        MultithreadGame::Frame();
        EXPECT_EQ(s_game.renders, entry.renders) << entry.active << entry.focus;
    }
}

TEST_F(RunLoop, StaleTimerIsIgnoredAndTheCurrentOneTicks) {
    // Without a game thread the timer runs the ticks, so its effect is visible.
    platform::UseVirtualClock(0);
    g_TimerEnable = true;
    StartGameThread();
    platform::TraceCapture trace;
    TimeProc(0); // no timer is ever started with generation 0
    EXPECT_TRUE(trace.Contains("TimeProc called by wrong timer! 0"));
    EXPECT_EQ(Ticks(), 0u);
    // The running timer's first call, with the generation it was started with.
    platform::SleepFor(TimerPeriodMs());
    EXPECT_EQ(Ticks(), 1u);
    EXPECT_EQ(s_game.updates, 1);
    StopGameThread();
}

TEST_F(RunLoop, RestoreAsksForFullRedrawsAndIsFollowedByOneSecondWithoutGameWork) {
    platform::UseVirtualClock(5000);
    g_Shell.m_restoreNeeded = true;
    g_GSIFullRedrawCount = 0;
    EXPECT_EQ(GamePass(false), 1000u);
    EXPECT_FALSE(g_Shell.m_restoreNeeded);
    EXPECT_EQ(g_GSIFullRedrawCount, GSI_kFullRedrawFrames) << "the screen is rebuilt";
    // A new request during the pause waits for its end.
    g_Shell.m_restoreNeeded = true;
    for (uint32_t elapsed = 0; elapsed <= 1000; elapsed += 100) {
        EXPECT_GT(GamePass(false), 0u) << elapsed;
        platform::AdvanceVirtualClock(100);
    }
    EXPECT_EQ(Ticks(), 0u);
    EXPECT_EQ(GamePass(false), 0u); // the pause ends here
    EXPECT_EQ(GamePass(false), 1000u) << "the pending request restores next";
    EXPECT_EQ(Ticks(), 0u);
    platform::AdvanceVirtualClock(1001);
    GamePass(false);
    GamePass(false);
    EXPECT_EQ(Ticks(), 1u);
    EXPECT_EQ(s_game.renders, 1);
}

TEST_F(RunLoop, ActivationTwiceChangesNothingTheSecondTime) {
    Win95DeskTop::OnActivateApp(false);
    EXPECT_EQ(g_Shell.m_pauseCount, 1);
    EXPECT_FALSE(g_AppActive);
    EXPECT_FALSE(g_Shell.m_focus);
    Win95DeskTop::OnActivateApp(true);
    EXPECT_EQ(g_Shell.m_pauseCount, 0);
    EXPECT_TRUE(g_Shell.m_restoreNeeded);
    EXPECT_TRUE(g_Shell.m_focus);

    g_Shell.m_restoreNeeded = false;
    platform::TraceCapture trace;
    Win95DeskTop::OnActivateApp(true);
    EXPECT_EQ(g_Shell.m_pauseCount, 0);
    EXPECT_FALSE(g_Shell.m_restoreNeeded);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Win95DeskTop::OnActivateApp On"});
}

TEST_F(RunLoop, WindowProcedureKeepsFocusAndTakesCloseAsAQuitRequest) {
    using platform::WindowMessage;
    platform::TraceCapture trace;
    Win95DeskTop::WindowProc({WindowMessage::KillFocus, 0});
    EXPECT_FALSE(g_Shell.m_focus);
    Win95DeskTop::WindowProc({WindowMessage::SetFocus, 0});
    EXPECT_TRUE(g_Shell.m_focus);
    Win95DeskTop::WindowProc({WindowMessage::AltEnter, 0});
    EXPECT_FALSE(IsQuitRequested());
    Win95DeskTop::WindowProc({WindowMessage::DeactivateApp, 0});
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{
                  "WM_ACTIVATEAPP m_DXResCritSec.Lock()", "WM_ACTIVATEAPP Entered Critical Section",
                  "Win95DeskTop::OnActivateApp Off", "MultithreadGame::Pause()",
                  "MultithreadGame::Pause(1)", "WM_ACTIVATEAPP m_DXResCritSec.Unlock()"}));
    Win95DeskTop::WindowProc({WindowMessage::Close, 0});
    EXPECT_TRUE(IsQuitRequested());
}

TEST_F(RunLoop, TerminalStopRequestsAQuit) {
    InstallExceptionReports();
    std::raise(SIGTERM);
    EXPECT_TRUE(IsQuitRequested());
}

struct QuitCase {
    const char* name;
    bool threadEnable;
    bool timerEnable;
    bool virtualClock;
    const char* pumpTrace;
};

void PrintTo(const QuitCase& param, std::ostream* out) {
    *out << param.name;
}

class QuitTravel : public RunLoop, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTravel, QuitDuringATickEndsTheRunAfterShutdown) {
    const QuitCase& run = GetParam();
    g_ThreadEnable = run.threadEnable;
    g_TimerEnable = run.timerEnable;
    if (run.virtualClock) {
        platform::UseVirtualClock(0);
    }
    s_game.quitAtUpdate = 3;
    platform::TraceCapture trace;
    EXPECT_EQ(RunGame(kCountingGame), 0);
    EXPECT_EQ(s_game.inits, 1);
    EXPECT_EQ(s_game.updates, 3);
    EXPECT_EQ(s_game.shutdowns, 1);

    const auto lines = trace.Lines();
    const size_t pump = Position(lines, run.pumpTrace);
    ASSERT_NE(pump, std::string::npos);
    // Any message that reaches the pump after the quit request (a frame
    // shown, a window event) ends it as well, so the lines come in either order.
    if (run.threadEnable) {
        EXPECT_NE(Position(lines, "WMultithreadGame::GameOver Quit message posted"),
                  std::string::npos)
            << "the game's pass posts the wake-up that ends the pump";
    }
    if (run.threadEnable && !run.timerEnable) {
        EXPECT_NE(Position(lines, "GameThread terminating code 2"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, QuitTravel,
                         testing::Values(QuitCase{"GameThread", true, false, true,
                                                  "Main shell GetMessage():: Quit message posted"},
                                         QuitCase{"GameThreadRealClock", true, false, false,
                                                  "Main shell GetMessage():: Quit message posted"},
                                         QuitCase{"TimerRunsTheGame", true, true, false,
                                                  "Main shell GetMessage():: Quit message posted"},
                                         QuitCase{
                                             "SingleThread", false, false, true,
                                             "Main shell PeekMessage():: Quit message posted"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
