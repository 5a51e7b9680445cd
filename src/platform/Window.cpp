/*
 * Owns the single SDL window and wraps the calls that create, place, show and destroy it.
 * InitVideo must come before CreateMainWindow, and ShutdownVideo clears the pointer so that a
 * window can be created again later. The functions that change the window do nothing while there
 * is none. RaiseMainWindowSoon touches no window itself: it queues one of the user events that
 * InitVideo registers.
 */
#include "platform/Window.h"

#include "platform/EventPump.h"
#include "platform/InputEvents.h"
#include "platform/SdlEvents.h"

#include <cstring>

namespace platform {

namespace {

SDL_Window* s_window = nullptr;

// Drivers without a window manager never report activation or focus.
bool HasWindowManager() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

} // namespace

bool InitVideo() {
    // Signals are the game's own (quit flag, fault reports), and frames are
    // scaled with nearest filtering.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A full-screen window stays up when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 ||
        !detail::RegisterUserEvents()) {
        return false;
    }
    // The static's initialiser runs once, so a repeated InitVideo does not add the listener twice.
    static const bool s_inputListening = (AddEventListener(HandleInputEvent), true);
    return s_inputListening;
}

bool InitHiddenVideo() {
    // SDL picks its driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return InitVideo();
}

void ShutdownVideo() {
    // Taken down from the top: the presenter, the window, then the subsystems.
    detail::ShutdownPresenter();
    if (s_window) {
        SDL_DestroyWindow(s_window);
        s_window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DesktopSize GetDesktopSize() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {640, 480};
    }
    return {mode.w, mode.h};
}

bool CreateMainWindow(const char* title, int x, int y, int width, int height) {
    if (s_window) {
        // An existing window is kept as it is, and the arguments are ignored.
        return true;
    }
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", title);
    s_window = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_SHOWN);
    if (!s_window) {
        return false;
    }
    SDL_RaiseWindow(s_window);
    if (!HasWindowManager()) {
        detail::PushUserEvent(detail::UserCode::WindowMessage,
                              intptr_t(WindowMessage::ActivateApp));
        detail::PushUserEvent(detail::UserCode::WindowMessage, intptr_t(WindowMessage::SetFocus));
    }
    return true;
}

bool HasMainWindow() {
    return s_window != nullptr;
}

void SetWindowDecorated(bool decorated) {
    if (s_window) {
        SDL_SetWindowBordered(s_window, decorated ? SDL_TRUE : SDL_FALSE);
    }
}

void SetWindowFullScreen(bool fullScreen) {
    if (!s_window) {
        return;
    }
    // The desktop kind of full screen keeps the display's current mode; 0 goes back to a window.
    SDL_SetWindowFullscreen(s_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void PlaceWindow(int x, int y, int width, int height) {
    if (!s_window) {
        return;
    }
    SDL_SetWindowSize(s_window, width, height);
    SDL_SetWindowPosition(s_window, x, y);
}

void MinimiseWindow() {
    if (s_window) {
        SDL_MinimizeWindow(s_window);
    }
}

void RestoreWindow() {
    if (s_window) {
        SDL_RestoreWindow(s_window);
        // Restoring undoes the minimising; raising then asks for the front and the focus.
        SDL_RaiseWindow(s_window);
    }
}

void HoldOffScreenSaver() {
    SDL_DisableScreenSaver();
}

void RaiseMainWindowSoon() {
    detail::PushUserEvent(detail::UserCode::Raise);
}

namespace detail {
SDL_Window* MainWindow() {
    return s_window;
}
} // namespace detail

} // namespace platform
