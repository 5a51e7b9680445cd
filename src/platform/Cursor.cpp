#include "platform/Cursor.h"

#include <atomic>

#include <SDL.h>

namespace platform {

namespace {

std::atomic<int> s_displayCount{0};
// What SDL was last told, so the main thread only calls it on a change.
int s_applied = -1; // -1 unknown, 0 hidden, 1 shown

} // namespace

int ShowCursor(bool show) {
    const int step = show ? 1 : -1;
    return s_displayCount.fetch_add(step) + step;
}

int CursorDisplayCount() {
    return s_displayCount.load();
}

void ApplyCursor() {
    const int shown = s_displayCount.load() >= 0 ? 1 : 0;
    if (s_applied == shown || !SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    s_applied = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
