// The game draws its own pointer: the system cursor stays hidden over the
// window, and comes back once at shutdown.
#pragma once

// Hides it however often it was shown before; safe on any thread.
void HideSystemCursor();
void ShowSystemCursor();
