// The saved game's file: what one saved game holds, turned into the file's
// bytes and read back from them with every count and index checked, so that
// a damaged file is refused with its reason instead of becoming a game.
#pragma once

#include "board/BoardData.h"
#include "board/ChanceCards.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SavedPlayer {
    int32_t square = 0;
    int32_t colour = 0;
    int32_t money = 0;
    int32_t isComputer = 0;
    int32_t reserved = 0;

    bool operator==(const SavedPlayer&) const = default;
};

// A square as stored: its table values and, for an owned booth, the owner's
// colour, pairOwned and fare (all 0 when not owned).
struct SavedSquare {
    int32_t index = 0;
    int32_t booth = -1;
    int32_t group = -1;
    int32_t amount = 0;
    int32_t partner = -1;
    uint8_t owned = 0;
    int32_t ownerColour = 0;
    uint8_t pairOwned = 0;
    int32_t fare = 0;
    int32_t kind = 0;

    bool operator==(const SavedSquare&) const = default;
};

struct SavedGameRecord {
    int32_t currentPlayer = 0; // the player whose turn begins
    std::vector<int32_t> pot;  // amounts paid in, oldest first
    int32_t resumedState = 0;  // the state the quit dialog last returned to, or 0
    std::vector<SavedPlayer> players;
    std::array<SavedSquare, kSquareCount> squares{};
    std::array<int32_t, kDeckSize> deck{};
    int32_t deckPosition = 0;
    std::array<uint8_t, 256> dieValues{};
    int32_t diePosition = 0;

    bool operator==(const SavedGameRecord&) const = default;
};

inline constexpr size_t kSaveHeaderSize = 4112;
inline constexpr size_t kSavePlayerSize = 52;
inline constexpr size_t kSaveSquareSize = 34;
inline constexpr size_t kSavePotEntries = 1024;
inline constexpr int32_t kSaveMarkerGame = 1;
inline constexpr int32_t kSaveMarkerEmpty = -1;
// Highest money a stored player may hold: what the wallet's three digits show.
inline constexpr int32_t kSaveMoneyLimit = 999;

constexpr size_t SavedGameSize(size_t playerCount) {
    return 5560 + kSavePlayerSize * playerCount;
}
inline constexpr size_t kLargestSave = SavedGameSize(kMaxPlayers);

std::string EncodeSavedGame(const SavedGameRecord& game);
// The file that says there is no saved game: the empty marker and zeros.
std::string EncodeEmptySave();

enum class SaveContents : uint8_t { Game, Empty, Damaged };

struct DecodedSave {
    SaveContents contents = SaveContents::Damaged;
    std::string reason; // why a damaged file was refused
    SavedGameRecord game;
};

DecodedSave DecodeSavedGame(std::string_view bytes);
