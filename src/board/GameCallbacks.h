// The four functions through which the shell drives the game: init once on
// the main thread, update every tick, render every frame, shut down once.
#pragma once

void OnGameInit();
void OnGameUpdate();
void OnGameRender();
void OnGameShutdown();
