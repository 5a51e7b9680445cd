// The states whose parts of the game are not built yet, and what the board
// does in their place: the end of a game stops the program after the log's
// closing line, as the credits do.
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "core/AppState.h"
#include "core/FatalError.h"

namespace {

[[noreturn]] void NotBuilt(uint32_t state) {
    FatalError("BoardGame: state %u is not built yet", state);
}

} // namespace

uint32_t BoardGame::GameEnd() {
    if (m_step[kGameEnd] == 0) {
        m_step[kGameEnd] = kClosingStep;
        LogGameEnd(m_model);
        RequestQuit();
    }
    return kGameEnd;
}

uint32_t BoardGame::Outro() {
    NotBuilt(kOutro);
}

uint32_t BoardGame::PlayAgain() {
    NotBuilt(kPlayAgain);
}

uint32_t BoardGame::Restart() {
    NotBuilt(kRestart);
}

uint32_t BoardGame::Credits() {
    RequestQuit();
    return kCredits;
}
