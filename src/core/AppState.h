// Application-wide flags that every floor may read: the quit request and
// whether the application is the active one. Both are read without locks.
#pragma once

#include <atomic>

// The application is to end. Set, never cleared, by the window's close, the
// end of a message pump, a fatal error and the game when the player quits.
void RequestQuit();
bool IsQuitRequested();

// The application is the active one (set by the window's activation).
extern std::atomic<bool> g_AppActive;
