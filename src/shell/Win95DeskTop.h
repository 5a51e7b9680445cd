// The game's window: its creation, the one-time display set-up, what the
// window procedure does with each message, and switching away and back.
#pragma once

#include "platform/EventPump.h"

namespace Win95DeskTop {

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;

// Creates the window (once) centred on the desktop, titled for the language.
bool CreateMainWindow();
// Closes the window and the video system at exit.
void CloseMainWindow();

// Sets up the window, the display and the sound device. Re-entry is refused
// (answering true); a failure answers false and leaves the guard set.
bool ForceMode(int width, int height, int bitsPerPixel, bool fullScreen);

// Pauses or resumes the game when the active flag changes.
void SetActive(bool active);

// Called with m_DXResCritSec held: keeps the focus and active flags, and asks
// for a display restore when coming back after a switch away.
void OnActivateApp(bool active);

// The window procedure, on the main thread, guarded against exceptions.
void WindowProc(const platform::Message& message);

} // namespace Win95DeskTop
