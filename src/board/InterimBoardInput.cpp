// The board's click map follows the mouse, until the board's own input
// handling takes its place.
#include "board/BoardGame.h"

void BoardGame::UpdateBoardInput() {
    m_mouse.Update();
}
