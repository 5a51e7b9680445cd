/*
 * Owns the window's state and turns window messages into changes of the focus, active, pause and
 * quit flags that the rest of the shell reads. ForceMode sets up the window, the display and the
 * sound in that order, with the game inactive meanwhile. WindowProc then routes each message.
 * Activation takes m_DXResCritSec, which GamePass holds for a whole pass, so it cannot land in the
 * middle of one; the restore it asks for is carried out by a later GamePass.
 */
#include "shell/Win95DeskTop.h"

#include "GSI/dd/DisplayDevice.h"
#include "platform/OutsideInput.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "shell/ExceptionGuard.h"
#include "shell/Language.h"
#include "shell/MultithreadGame.h"
#include "shell/ShellState.h"
#include "sound/SoundSystem.h"

#include <mutex>

namespace Win95DeskTop {

namespace {

// Main thread only.
struct WindowState {
    int x = 0;
    int y = 0;
    int width = kWindowWidth;
    int height = kWindowHeight;
    int bitsPerPixel = 16;
    bool fullScreen = false;
    bool modeChangeGuard = false;
    bool wasActive = true;
    bool videoUp = false;
};

WindowState s_window;

void OnWindowProcFault() {
    // From here on Tick and Frame return at once, so no more game work starts after the fault.
    g_Shell.m_stopped = true;
    MultithreadGame::Pause();
}

void ActivateApp(const platform::Message& message, bool active) {
    Trace("WM_ACTIVATEAPP m_DXResCritSec.Lock()");
    std::scoped_lock lock(g_Shell.m_DXResCritSec);
    Trace("WM_ACTIVATEAPP Entered Critical Section");
    if (platform::TapWindowMessage(message)) {
        OnActivateApp(active);
    }
    Trace("WM_ACTIVATEAPP m_DXResCritSec.Unlock()");
}

void SetFocus(bool focus) {
    // Losing only the focus mutes the sound and stops Frame from drawing, but ticks go on, because
    // neither the active flag nor the pause count changes.
    SetMasterVolume(focus ? 1.0f : 0.0f);
    g_Shell.m_focus = focus;
}

// While a game is recorded or replayed, the other messages that change what
// the game sees fall between two passes as an activation does, so a replay
// meets each at the same point.
template <typename Handle>
void HandleBetweenPasses(const platform::Message& message, Handle handle) {
    // With no recording or replay the handler runs at once and does not wait for a pass that holds
    // the lock.
    if (!platform::IsOutsideInputTapped()) {
        handle();
        return;
    }
    std::scoped_lock lock(g_Shell.m_DXResCritSec);
    if (platform::TapWindowMessage(message)) {
        handle();
    }
}

} // namespace

bool CreateMainWindow() {
    if (platform::HasMainWindow()) {
        return true;
    }
    // videoUp remembers a successful InitVideo, so another try after a failed window creation does
    // not start it twice, and CloseMainWindow knows whether to shut it down.
    if (!s_window.videoUp && !(s_window.videoUp = platform::InitVideo())) {
        return false;
    }
    const platform::DesktopSize desktop = platform::GetDesktopSize();
    // A 1920 by 1080 desktop gives x 640 and y 300.
    s_window.x = (desktop.width - kWindowWidth) / 2;
    s_window.y = (desktop.height - kWindowHeight) / 2;
    if (!platform::CreateMainWindow(g_Title, s_window.x, s_window.y, kWindowWidth, kWindowHeight)) {
        return false;
    }
    platform::HoldOffScreenSaver();
    return true;
}

bool ForceMode(int width, int height, int bitsPerPixel, bool fullScreen) {
    if (s_window.modeChangeGuard) {
        Trace("Mode change re-entered!");
        return true;
    }
    s_window.modeChangeGuard = true;
    Trace("ForceMode - %d by %d %d BPP %s", width, height, bitsPerPixel,
          fullScreen ? "Fullscreen" : "Windowed");
    // Kept so that the closing SetActive(wasActive) undoes exactly what happens here: an active
    // game gets one pause and one resume, an inactive one gets neither.
    const bool wasActive = g_AppActive;
    SetActive(false);

    s_window.width = width;
    s_window.height = height;
    s_window.bitsPerPixel = bitsPerPixel;
    s_window.fullScreen = fullScreen;
    CreateMainWindow();
    platform::SetWindowDecorated(!fullScreen);

    if (!GSI_DDInit(s_window.x, s_window.y, width, height, bitsPerPixel)) {
        return false;
    }
    // The display may end up in another mode than the one asked for, so the window calls below and
    // OnActivateApp go by what it reports.
    s_window.fullScreen = GSI_DDIsFullScreen();
    if (!InitSound()) {
        return false;
    }
    platform::SetWindowFullScreen(s_window.fullScreen);
    if (!s_window.fullScreen) {
        platform::PlaceWindow(s_window.x, s_window.y, width, height);
    }
    SetActive(wasActive);
    s_window.modeChangeGuard = false;
    return true;
}

void CloseMainWindow() {
    if (s_window.videoUp) {
        platform::ShutdownVideo();
        s_window.videoUp = false;
    }
}

void SetActive(bool active) {
    // The exchange sets the flag and reads the old value in one step, so Pause and Resume run only
    // on a real change. Two deactivations in a row add one pause, which a single activation takes
    // back.
    if (g_AppActive.exchange(active) == active) {
        return;
    }
    if (active) {
        Trace("MultithreadGame::Resume()");
        MultithreadGame::Resume();
    } else {
        Trace("MultithreadGame::Pause()");
        MultithreadGame::Pause();
    }
}

void OnActivateApp(bool active) {
    Trace("Win95DeskTop::OnActivateApp %s", active ? "On" : "Off");
    // Must be tested before wasActive is overwritten below. It starts as true, so the window's
    // first activation asks for no restore.
    if (active && !s_window.wasActive) {
        g_Shell.m_restoreNeeded = true;
    }
    g_Shell.m_focus = active;
    s_window.wasActive = active;
    SetActive(active);
    // A window stays where it is; a full-screen one gets out of the way.
    if (!s_window.fullScreen) {
        return;
    }
    if (active) {
        platform::RestoreWindow();
    } else {
        platform::MinimiseWindow();
    }
}

void WindowProc(const platform::Message& message) {
    const ExceptionGuard guard("WinMessageLoop Exception", OnWindowProcFault);
    switch (message.kind) {
    case platform::WindowMessage::Close:
        // Closing only sets the quit flag; the pumps and GameOver turn it into the quit message,
        // so RunGame still goes through its normal shutdown.
        HandleBetweenPasses(message, [] { RequestQuit(); });
        break;
    case platform::WindowMessage::SetFocus:
        HandleBetweenPasses(message, [] { SetFocus(true); });
        break;
    case platform::WindowMessage::KillFocus:
        HandleBetweenPasses(message, [] { SetFocus(false); });
        break;
    case platform::WindowMessage::ActivateApp:
        ActivateApp(message, true);
        break;
    case platform::WindowMessage::DeactivateApp:
        ActivateApp(message, false);
        break;
    case platform::WindowMessage::AltEnter: // swallowed
    // A wake-up needs no work here: its arrival alone lets GetMessagePump go on to test the quit
    // flag.
    case platform::WindowMessage::WakeUp:
    case platform::WindowMessage::Quit:
        break;
    }
}

} // namespace Win95DeskTop
