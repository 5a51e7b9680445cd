#include "board/SavedGame.h"

bool SavedGameExists() {
    return false;
}

void ClearSavedGame() {}

bool LoadSavedGame(BoardGame&) {
    return false;
}
