// Who won a finished game: the players with the highest money share the win.
// The winner dialog shows them by a mask of their colours.
#pragma once

#include <cstdint>
#include <string_view>

class BoardModel;

struct Winners {
    int32_t highest = 0;       // the winners' money
    uint32_t mask = 0;         // bit n for each winning colour id n
    int32_t count = 0;         // how many share the win
    bool lastIsPerson = false; // the last winner in turn order is a person
};

Winners FindWinners(const BoardModel& model);
// The winner dialog's sequence for a mask of colours, such as "TIE_RB".
std::string_view WinnerSequence(uint32_t mask);
