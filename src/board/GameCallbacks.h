// The four functions through which the shell drives the game: init once on
// the main thread, update every tick, render every frame, shut down once.
#pragma once

#include <cstdint>

void OnGameInit();
void OnGameUpdate();
void OnGameRender();
void OnGameShutdown();

// Asked before init: the game starts straight into a free run of the
// activity type from level (0 to 2) and ends after it.
void RequestActivityRunAtStart(int32_t type, int32_t level);
