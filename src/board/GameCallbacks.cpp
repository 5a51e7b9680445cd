#include "board/GameCallbacks.h"

// The board game fills these in; until then the shell runs an empty game.
void OnGameInit() {}
void OnGameUpdate() {}
void OnGameRender() {}
void OnGameShutdown() {}
