// Fuzzes the saved-game reader: any bytes read as "save.dat"; a game it
// accepts must write back to the same game, and load into a board that
// rolls, draws cards and runs the broke test without leaving its tables.
#include "board/BoardModel.h"
#include "board/SaveFile.h"
#include "board/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedSave save =
        DecodeSavedGame(std::string_view(reinterpret_cast<const char*>(data), size));
    if (save.contents != SaveContents::Game) {
        return 0;
    }
    const DecodedSave again = DecodeSavedGame(EncodeSavedGame(save.game));
    if (again.contents != SaveContents::Game || !(again.game == save.game)) {
        std::abort();
    }
    BoardModel model;
    RestoreSavedGame(save.game, model);
    for (int square = 0; square < kSquareCount; ++square) {
        model.OwnerOf(square);
    }
    for (int roll = 0; roll < DieRing::kSize + 1; ++roll) {
        model.RollDie();
    }
    for (int draw = 0; draw < kDeckSize + 1; ++draw) {
        model.DrawCard();
    }
    model.IsBroke();
    return 0;
}
