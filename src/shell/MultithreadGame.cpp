/*
 * Runs the game's callbacks under a pause count, a frame lock and the quit flag. Tick and Frame
 * take the same m_frameLock, so an update and a render started here never overlap. Pauses nest:
 * ticks update again only when each Pause has been matched by a Resume.
 */
#include "shell/MultithreadGame.h"

#include "GSI/RenderList.h"
#include "core/Message.h"
#include "core/TickCounter.h"
#include "input/InputDevices.h"
#include "input/SystemCursor.h"
#include "platform/EventPump.h"
#include "platform/Trace.h"
#include "shell/ShellState.h"
#include "sound/SoundSystem.h"

#include <mutex>

MultithreadGame::~MultithreadGame() {
    ReleaseInput();
    ShutdownSound(); // stops every sound, then lets the device go before static destruction
}

void MultithreadGame::Initialise() {
    Pause();
    g_Shell.m_callbacks.init();
    Resume();
}

void MultithreadGame::Shutdown() {
    ShowSystemCursor();
    g_Shell.m_callbacks.shutdown();
}

void MultithreadGame::Pause() {
    Trace("MultithreadGame::Pause(%d)", ++g_Shell.m_pauseCount);
}

void MultithreadGame::Resume() {
    int32_t count = g_Shell.m_pauseCount.load();
    // A failed exchange reloads count, so the loop tries again with the fresh value and gives up
    // at 0, even when two threads resume at once.
    while (count > 0 && !g_Shell.m_pauseCount.compare_exchange_weak(count, count - 1)) {
    }
    Trace("MultithreadGame::Resume(%d)", count > 0 ? count - 1 : count);
}

bool MultithreadGame::GameOver() {
    if (!IsQuitRequested()) {
        return false;
    }
    Trace("WMultithreadGame::GameOver Quit message posted");
    platform::PostQuitMessage(0);
    platform::PostWakeUp();
    return true;
}

void MultithreadGame::Tick() {
    if (g_Shell.m_stopped) {
        return;
    }
    std::scoped_lock lock(g_Shell.m_frameLock);
    // Counted before the pause test, so a scripted "focus-gained" still comes due after
    // "focus-lost" has paused the game.
    AdvanceTickCounter();
    if (g_Shell.m_pauseCount != 0 || IsQuitRequested()) {
        return;
    }
    g_TickQueue.DeliverDue();
    if (g_AppActive) {
        g_Shell.m_callbacks.update();
    }
    PollInput(1);
}

void MultithreadGame::Frame() {
    if (g_Shell.m_stopped || !g_AppActive || !g_Shell.m_focus) {
        return;
    }
    std::scoped_lock lock(g_Shell.m_frameLock);
    GSI_RenderStep(g_Shell.m_callbacks.render);
}
