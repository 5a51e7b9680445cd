// The render callback's front-end part, until the board's own draw order
// takes its place.
#include "board/BoardGame.h"

void BoardGame::Render() {
    if (m_videoPlaying) {
        return;
    }
    if (!m_boardActive) {
        RenderFrontEnd();
    } else if (m_state == kQuitDialog) {
        RenderQuitDialog();
    }
}
