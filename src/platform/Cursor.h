// The system cursor's display count, as the game hides it: shown while the
// count is 0 or more. The game thread may change the count; SDL is told on
// the main thread, at the next event it handles.
#pragma once

namespace platform {

// Adds 1 (show) or subtracts 1 (hide) and answers the new count.
int ShowCursor(bool show);
int CursorDisplayCount();

// Main thread only: makes SDL's cursor match the count.
void ApplyCursor();

} // namespace platform
