/*
 * Finds who shares the highest money in two passes, one for the maximum and one to collect the
 * players who hold it, and turns their colours into the name of the dialog's sequence.
 */
#include "board/Winners.h"

#include "board/BoardModel.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the mask of winning colours (red 1, yellow 2, blue 4, green 8);
// none and all four have no picture of their own.
constexpr std::array<std::string_view, 16> kWinnerSequences{
    "DEFAULT", "RED",    "YELLOW", "TIE_RY",  "BLUE",   "TIE_RB",  "TIE_BY",  "TIE_RYB",
    "GREEN",   "TIE_RG", "TIE_GY", "TIE_RGY", "TIE_BG", "TIE_RGB", "TIE_GYB", "DEFAULT",
};

} // namespace

Winners FindWinners(const BoardModel& model) {
    Winners winners;
    if (model.PlayerCount() == 0) {
        return winners;
    }
    winners.highest = model.PlayerAt(0).money;
    for (int i = 1; i < model.PlayerCount(); ++i) {
        winners.highest = std::max(winners.highest, model.PlayerAt(i).money);
    }
    for (int i = 0; i < model.PlayerCount(); ++i) {
        const Player& player = model.PlayerAt(i);
        if (player.money == winners.highest) {
            // Colours 0 and 2 give 1 | 4 = 5, which WinnerSequence turns into TIE_RB.
            winners.mask |= 1u << uint32_t(player.colour);
            ++winners.count;
            winners.lastIsPerson = player.IsHuman();
        }
    }
    return winners;
}

std::string_view WinnerSequence(uint32_t mask) {
    // The modulo keeps the index inside the table for any mask: 16 wraps to 0.
    return kWinnerSequences[mask % kWinnerSequences.size()];
}
