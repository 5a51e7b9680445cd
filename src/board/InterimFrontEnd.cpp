// Interim, until the front end is merged: it draws nothing, and the quit
// dialog goes straight back to the state it interrupted.
#include "board/BoardGame.h"

void BoardGame::RenderFrontEnd() {}

void BoardGame::RenderQuitDialog() {}

uint32_t BoardGame::QuitDialog() {
    return m_interruptedState;
}
