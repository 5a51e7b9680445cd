// The game's one top-level window, made with SDL: created centred, switched
// between full screen and a decorated window, moved out of the way.
#pragma once

namespace platform {

// Starts SDL's video and event subsystems on the calling thread, which from
// then on is the main thread that pumps and presents. Answers false on failure.
bool InitVideo();
// InitVideo on SDL's dummy driver, for tools that draw frames and read them
// back without ever showing them.
bool InitHiddenVideo();
void ShutdownVideo();

struct DesktopSize {
    int width;
    int height;
};
DesktopSize GetDesktopSize();

// Creates the window once, visible, with its client area width by height at
// (x, y). Without a window manager (dummy driver) the new window is also made
// active and focused, as a desktop would do. Answers false on failure.
bool CreateMainWindow(const char* title, int x, int y, int width, int height);
bool HasMainWindow();

// A decorated window has a title bar, a close box and a border.
void SetWindowDecorated(bool decorated);
// Full screen covers the desktop.
void SetWindowFullScreen(bool fullScreen);
// The client area becomes width by height at (x, y).
void PlaceWindow(int x, int y, int width, int height);
void MinimiseWindow();
void RestoreWindow();
// From any thread: the main thread restores and raises the window soon.
void RaiseMainWindowSoon();

// Keeps the screen saver and monitor power-down away while the game runs.
void HoldOffScreenSaver();

} // namespace platform
