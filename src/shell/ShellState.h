// Process-wide flags of the shell that other threads read without locks.
#pragma once

#include <atomic>

// The application is to end. Set, never cleared, by the window's close, the
// end of a message pump, a fatal error and the game when the player quits.
void RequestQuit();
bool IsQuitRequested();
