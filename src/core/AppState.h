// Application-wide values that every floor may read: the quit request,
// whether the application is the active one and the chosen language. All are
// read without locks.
#pragma once

#include <atomic>
#include <cstdint>

// The application is to end. Set, never cleared, by the window's close, the
// end of a message pump, a fatal error and the game when the player quits.
void RequestQuit();
bool IsQuitRequested();

// The application is the active one (set by the window's activation).
extern std::atomic<bool> g_AppActive;

// The chosen language's position in the shell's language table, set once at
// start; the board reads it for language-dependent layout.
extern int32_t g_LanguageIndex;
