// The main thread's message queue: SDL events turned into the few window
// messages the shell handles, plus the wake-up and quit messages other
// threads post. Only the main thread (the one that called InitVideo) pumps.
#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;

namespace platform {

enum class WindowMessage : uint8_t {
    Close,         // the close box or the window manager asked to close
    ActivateApp,   // the application became the active one
    DeactivateApp, // another application became active
    SetFocus,      // the window gained the keyboard focus
    KillFocus,     // the window lost the keyboard focus
    AltEnter,      // Alt+Enter, which the shell swallows
    WakeUp,        // posted by another thread to make the pump look at the flags
    Quit,          // ends the pump; carries the exit code
};

struct Message {
    WindowMessage kind = WindowMessage::WakeUp;
    int quitCode = 0;
    // Made from the window system's own event, not posted or sent by the game.
    bool fromWindowSystem = false;
};

// Blocks until a message arrives; answers false for Quit (its code in out).
bool GetMessage(Message& out);
// Answers whether a message is waiting, without taking it.
bool PeekMessage();

// Posted to the main thread's queue from any thread.
void PostQuitMessage(int code);
void PostWakeUp();
// Posts a message as if the window system had sent it; scripted runs use it.
// From another thread this waits (at most timeoutMs) until the pump has
// handled it, so a script stays in step with the game; on the main thread it
// only posts.
void SendWindowMessage(WindowMessage kind, uint32_t timeoutMs);

// Every SDL event the pump takes reaches the listeners first, on the main
// thread (input devices accumulate their state this way). Alt+Enter is
// swallowed and reaches nobody.
using EventListener = std::function<void(const SDL_Event&)>;
void AddEventListener(EventListener listener);

} // namespace platform
