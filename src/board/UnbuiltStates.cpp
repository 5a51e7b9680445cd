// The state whose part of the game is not built yet: no activity is ever
// selected, so reaching it is a fault.
#include "board/BoardGame.h"
#include "core/FatalError.h"

uint32_t BoardGame::Activity() {
    FatalError("BoardGame: state %u is not built yet", kActivity);
}
