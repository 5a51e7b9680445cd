// tykelet-data save info FILE: a saved game as the game reads it: the
// players, the owned booths, the pot, the die and the deck; an empty save
// says so, a damaged one why the game refuses it.
#include "Commands.h"
#include "board/SaveFile.h"
#include "platform/WholeFile.h"

#include <cstdio>
#include <numeric>
#include <string>

namespace {

// colour indexes the table directly, so it must be a valid index into kColours. The name is handed
// on as a bare pointer for %s, which relies on a NUL following the text.
const char* ColourName(int32_t colour) {
    return kColours[size_t(colour)].name.data();
}

// currentPlayer, diePosition and deckPosition are used as indexes with no check here, so the
// record must hold them in range. SaveCommand calls this only for contents decoded as Game.
void PrintGame(const SavedGameRecord& game) {
    std::printf("saved game: %zu players, %s to roll\n", game.players.size(),
                ColourName(game.players[size_t(game.currentPlayer)].colour));
    for (size_t i = 0; i < game.players.size(); ++i) {
        const SavedPlayer& player = game.players[i];
        std::printf("player %zu: %s, %s, square %d, money %d\n", i, ColourName(player.colour),
                    player.isComputer != 0 ? "computer" : "person", player.square, player.money);
    }
    for (const SavedSquare& square : game.squares) {
        if (square.owned == 1) {
            std::printf("booth on square %d: %s, fare %d%s\n", square.index,
                        ColourName(square.ownerColour), square.fare,
                        square.pairOwned == 1 ? ", pair owned" : "");
        }
    }
    // Amounts of 5, 10 and 3 print as 18 in 3 amounts; an empty pot prints 0 in 0.
    std::printf("pot: %d in %zu amounts\n", std::accumulate(game.pot.begin(), game.pot.end(), 0),
                game.pot.size());
    std::printf("die: position %d, next value %d\n", game.diePosition,
                game.dieValues[size_t(game.diePosition)]);
    std::printf("deck: position %d, next card %d\n", game.deckPosition,
                game.deck[size_t(game.deckPosition)]);
}

} // namespace

int SaveCommand(CommandArgs args) {
    if (args.size() != 2 || args[0] != "info") {
        return UsageError(kSaveUsage);
    }
    const std::string path(args[1]);
    std::string bytes;
    // The limit is one more than kLargestSave, so that a file one byte too long is not mistaken
    // for a save of exactly the largest size.
    if (platform::ReadWholeFile(path, bytes, kLargestSave + 1) != platform::ReadStatus::Ok) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 1;
    }
    const DecodedSave save = DecodeSavedGame(bytes);
    switch (save.contents) {
    case SaveContents::Empty:
        std::printf("no saved game (empty)\n");
        return 0;
    case SaveContents::Damaged:
        std::fprintf(stderr, "%s: damaged: %s\n", path.c_str(), save.reason.c_str());
        return 1;
    case SaveContents::Game:
        PrintGame(save.game);
        return 0;
    }
    // Reached only if contents holds none of the three values above.
    return 1;
}
