// Handlers being written; each moves to its own file.
#include "board/BoardGame.h"
#include "core/FatalError.h"

// Each use defines one handler that reports its state number as a fatal error. The body returns no
// value, so it relies on FatalError not coming back.
#define PLACEHOLDER(name, state)                                                                   \
    uint32_t BoardGame::name() {                                                                   \
        FatalError("BoardGame: state %u is being written", uint32_t(state));                       \
    }

PLACEHOLDER(NewGame, kNewGame)
PLACEHOLDER(Logos, kLogos)
PLACEHOLDER(NewOrSaved, kNewOrSaved)
PLACEHOLDER(Intro, kIntro)
PLACEHOLDER(Selection, kSelection)
PLACEHOLDER(ShowBoard, kShowBoard)
