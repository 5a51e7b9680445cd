#include "shell/Shell.h"

#include "GSI/Splash.h"
#include "core/DataPath.h"
#include "core/FatalError.h"
#include "core/Settings.h"
#include "input/InputDevices.h"
#include "input/SystemCursor.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/HeapArenas.h"
#include "platform/InstanceLock.h"
#include "platform/OutsideInput.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "play/PlayMode.h"
#include "shell/ExceptionGuard.h"
#include "shell/GameThread.h"
#include "shell/Language.h"
#include "shell/MultithreadGame.h"
#include "shell/OsGate.h"
#include "shell/TestMode.h"
#include "shell/Win95DeskTop.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char kInstanceName[] = "Tollbury Tyk";

// The single-thread model: a timer step, a tick and a frame per turn. On the
// virtual clock each turn lasts one timer period, so game deadlines pass.
int RunSingleThreadLoop() {
    int quitCode = 0;
    while (PeekMessagePump(quitCode)) {
        {
            const platform::OutsidePass pass;
            TimerStep();
            MultithreadGame::Tick();
            MultithreadGame::Frame();
        }
        RunDueScriptSteps();
        RunPlayStep();
        if (platform::IsVirtualClock()) {
            platform::AdvanceVirtualClock(TimerPeriodMs());
        }
    }
    return quitCode;
}

void MakeInstallFolderCurrent() {
    std::error_code ignored;
    std::filesystem::current_path(g_InstallPath, ignored);
}

} // namespace

int GetMessagePump() {
    platform::Message message;
    while (platform::GetMessage(message)) {
        Win95DeskTop::WindowProc(message);
        if (IsQuitRequested()) {
            Trace("Main shell GetMessage():: Quit message posted");
            platform::PostQuitMessage(0);
        }
    }
    RequestQuit();
    return message.quitCode;
}

bool PeekMessagePump(int& quitCode) {
    while (platform::PeekMessage()) {
        if (IsQuitRequested()) {
            Trace("Main shell PeekMessage():: Quit message posted");
            platform::PostQuitMessage(0);
        }
        platform::Message message;
        if (!platform::GetMessage(message)) {
            RequestQuit();
            quitCode = message.quitCode;
            return false;
        }
        Win95DeskTop::WindowProc(message);
    }
    if (IsQuitRequested()) {
        platform::PostQuitMessage(0);
    }
    return true;
}

int RunGame(const GameCallbacks& callbacks) {
    auto* game = new MultithreadGame;
    game->AddRef();

    MultithreadGame::Pause();
    g_Shell.m_callbacks = callbacks;
    if (!Win95DeskTop::ForceMode(Win95DeskTop::kWindowWidth, Win95DeskTop::kWindowHeight, 16,
                                 false)) {
        WObject::Release(game);
        return 0;
    }
    // Shown until the game presents its first frame.
    GSI_ShowSplash();
    CreateInput();
    HideSystemCursor();
    MultithreadGame::Resume();

    game->Initialise();
    // A replay posts what the window did before the first tick.
    RunPlayStep();
    int quitCode = 0;
    if (g_ThreadEnable) {
        // Messages already waiting, the window's first activation among them,
        // are handled before the game starts, so that they fall on its first
        // tick in every run rather than wherever the main thread gets to them.
        if (PeekMessagePump(quitCode)) {
            StartGameThread();
            quitCode = GetMessagePump();
            StopGameThread();
        }
    } else {
        quitCode = RunSingleThreadLoop();
    }
    game->Shutdown();
    WObject::Release(game);
    return quitCode;
}

int TykeletMain(const GameCallbacks& callbacks) {
    platform::UseOneHeapArena();
    InstallExceptionReports();
    SetFatalErrorCloser([] { MultithreadGame::GameOver(); });
    if (!PassOsGate(HostOsVersion())) {
        return 0;
    }
    g_Shell.m_stopped = false;
    const auto instance =
        platform::InstanceLock::Acquire(kInstanceName, platform::RaiseMainWindowSoon);
    if (!instance) {
        platform::AskRunningInstanceToRaise(kInstanceName);
        return 0;
    }
    SetUpDataLocation(g_CDPath, (std::string(g_InstallPath) + "\\trie.dat").c_str());
    if (!SelectLanguage(g_Language)) {
        return 0;
    }
    MakeInstallFolderCurrent();
    const int result = RunGame(callbacks);
    Win95DeskTop::CloseMainWindow();
    return result;
}
