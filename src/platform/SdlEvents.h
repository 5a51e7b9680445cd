// Platform-internal: the SDL user events that carry the pump's own messages
// between threads, and the window the presenter draws into.
#pragma once

#include <SDL.h>

namespace platform::detail {

enum class UserCode : Sint32 {
    WakeUp,
    Quit,          // data1: the exit code
    WindowMessage, // data1: the WindowMessage, data2: the send serial (0 = posted)
    FrameReady,    // the presenter holds a new frame
    Raise,         // a second instance asked for the window
};

// Registers the user event type; called once SDL's events are up.
bool RegisterUserEvents();
// Pushes one user event; answers false when SDL's queue refused it.
bool PushUserEvent(UserCode code, intptr_t data1 = 0, intptr_t data2 = 0);
bool IsUserEvent(const SDL_Event& event);

SDL_Window* MainWindow();

// Main thread: makes the renderer for the main window once there is one.
bool PrepareRenderer();

// Main thread: draws the newest frame, or the last one again after an expose.
void ShowLatestFrame();
// A new frame is ready: shown at once, or, when the last one was shown less
// than a display refresh ago, as the newest frame at the next refresh (the
// virtual clock makes frames far faster than any display shows them).
void OfferLatestFrame();
void ShutdownPresenter();

} // namespace platform::detail
