#include "board/GameCallbacks.h"

// The game callbacks hold no game logic: the shell runs an empty game.
void OnGameInit() {}
void OnGameUpdate() {}
void OnGameRender() {}
void OnGameShutdown() {}
