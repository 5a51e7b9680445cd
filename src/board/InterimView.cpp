// Stands in for the board's presentation until it is built: nothing on the
// board animates and the square's panel is not shown.
#include "board/BoardGame.h"

bool BoardGame::BoardAnimating() const {
    return false;
}

void BoardGame::ShowSquareInfo(int32_t) {}

void BoardGame::HideSquareInfo() {}
