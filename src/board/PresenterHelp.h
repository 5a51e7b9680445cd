// The presenter's help: the line a click on him asks for, by board state.
#pragma once

#include "board/SpeechRules.h"

class BoardGame;

// The help request for the board's state; kind -1 when the state has none.
SpeechRequest HelpRequest(const BoardGame& game);
