/*
 * Turns a SavedGameRecord into a flat little-endian byte string and back. Both directions must
 * walk the same order of fields: header, loose change, resumed state, players, squares, deck and
 * dice, so a change on one side needs its twin on the other and in SavedGameSize. Decoding settles
 * marker, player count and exact length first, then checks the contents while reading. Players
 * come before squares because a booth's owner is looked up among them. The first fault found
 * becomes the reason of a Damaged result.
 */
#include "board/SaveFile.h"

#include "core/ByteOrder.h"

#include <algorithm>
#include <optional>

namespace {

// Written as zeros and skipped on reading, whatever the bytes hold.
constexpr size_t kPlayerReservedBytes = 32;

class Writer {
public:
    explicit Writer(size_t size) { m_bytes.reserve(size); }

    void Int(int32_t value) {
        uint8_t bytes[4];
        // The byte order is fixed whatever the machine: 258 becomes 02 01 00 00, and -1 becomes
        // four FF bytes.
        StoreLe32(bytes, uint32_t(value));
        m_bytes.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    void Byte(uint8_t value) { m_bytes += char(value); }
    void Zeros(size_t count) { m_bytes.append(count, '\0'); }
    // Moves the buffer out, so this is the writer's last call.
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads fields in order from bytes whose size was checked beforehand.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    int32_t Int() {
        const auto* at = reinterpret_cast<const uint8_t*>(m_bytes.data() + m_at);
        m_at += 4;
        return int32_t(LoadLe32(at));
    }
    uint8_t Byte() { return uint8_t(m_bytes[m_at++]); }
    void Skip(size_t count) { m_at += count; }

private:
    // Only a view: the caller's bytes must outlive the reader.
    std::string_view m_bytes;
    size_t m_at = 0;
};

// Both ends are included, hence the "- 1" where a count is the limit.
bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

std::string Numbered(std::string_view what, size_t index, int32_t value) {
    return std::string(what) + " " + std::to_string(index) + " is " + std::to_string(value);
}

DecodedSave Damaged(std::string reason) {
    return {SaveContents::Damaged, std::move(reason), {}};
}

// Entry 0 is 0, then the amounts, then zeros only.
std::optional<std::string> ReadPot(Reader& in, std::vector<int32_t>& pot) {
    // Set by the first zero after entry 0; from then on an amount is a fault. Entries 0, 2, 3, 0,
    // 0 give the pot {2, 3}, while 0, 2, 0, 3 fails at entry 3.
    bool ended = false;
    for (size_t i = 0; i < kSavePotEntries; ++i) {
        const int32_t entry = in.Int();
        const bool amount = entry == 2 || entry == 3;
        if ((i == 0 && entry != 0) || (!amount && entry != 0) || (ended && entry != 0)) {
            return Numbered("loose-change entry", i, entry);
        }
        ended = ended || (i > 0 && entry == 0);
        if (amount) {
            pot.push_back(entry);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadPlayers(Reader& in, std::vector<SavedPlayer>& players) {
    // Colours already taken, so that no two players share one. The range test runs first and keeps
    // a bad colour from indexing this array.
    std::array<bool, kColourCount> playing{};
    for (size_t i = 0; i < players.size(); ++i) {
        SavedPlayer& player = players[i];
        player.square = in.Int();
        player.colour = in.Int();
        player.money = in.Int();
        player.isComputer = in.Int();
        in.Skip(kPlayerReservedBytes);
        player.reserved = in.Int();
        const std::string who = "player " + std::to_string(i) + " ";
        if (!Within(player.square, 0, kSquareCount - 1)) {
            return who + "stands on square " + std::to_string(player.square);
        }
        if (!Within(player.colour, 0, kColourCount - 1) || playing[size_t(player.colour)]) {
            return who + "has colour " + std::to_string(player.colour);
        }
        playing[size_t(player.colour)] = true;
        if (!Within(player.money, 0, kSaveMoneyLimit)) {
            return who + "has money " + std::to_string(player.money);
        }
        if (!Within(player.isComputer, 0, 1)) {
            return who + "has kind " + std::to_string(player.isComputer);
        }
    }
    return std::nullopt;
}

// The table values must be the board's own: booth and group index the
// booth sprites. An owned booth's owner must be playing, and its fare is
// the price or, for a pair, twice the price.
std::optional<std::string> CheckSquare(const SavedSquare& square, size_t i,
                                       const std::vector<SavedPlayer>& players) {
    const SquareInfo& table = kSquares[i];
    const std::string which = "square " + std::to_string(i) + " ";
    if (square.index != int32_t(i) || square.booth != table.booth || square.group != table.group) {
        return which + "does not match the board";
    }
    if (square.owned > 1 || (square.owned == 1 && table.booth < 0)) {
        return which + "has owned byte " + std::to_string(square.owned);
    }
    // Owner, pair byte and fare are checked only on an owned square; on others they are kept as
    // read.
    if (square.owned == 0) {
        return std::nullopt;
    }
    const bool ownerPlays = std::ranges::any_of(
        players, [&](const SavedPlayer& player) { return player.colour == square.ownerColour; });
    if (!ownerPlays) {
        return which + "is owned by colour " + std::to_string(square.ownerColour);
    }
    if (square.pairOwned > 1) {
        return which + "has pair byte " + std::to_string(square.pairOwned);
    }
    // With a price of 3, the fares 3 and 6 pass.
    if (square.fare != table.amount && square.fare != 2 * table.amount) {
        return which + "has fare " + std::to_string(square.fare);
    }
    return std::nullopt;
}

std::optional<std::string> ReadSquares(Reader& in, SavedGameRecord& game) {
    for (size_t i = 0; i < game.squares.size(); ++i) {
        SavedSquare& square = game.squares[i];
        square.index = in.Int();
        square.booth = in.Int();
        square.group = in.Int();
        square.amount = in.Int();
        square.partner = in.Int();
        square.owned = in.Byte();
        square.ownerColour = in.Int();
        square.pairOwned = in.Byte();
        square.fare = in.Int();
        square.kind = in.Int();
        // Checked as soon as it is read, so the message names the first square that differs.
        if (auto fault = CheckSquare(square, i, game.players)) {
            return fault;
        }
    }
    return std::nullopt;
}

// The deck is only ever shuffled: it holds the game's own cards.
std::optional<std::string> ReadTail(Reader& in, SavedGameRecord& game) {
    for (int32_t& card : game.deck) {
        card = in.Int();
    }
    // Sorting a copy keeps the saved order in game.deck. The comparison relies on kInitialDeck
    // being in ascending order; a missing or doubled card makes it fail.
    std::array<int32_t, kDeckSize> sorted = game.deck;
    std::ranges::sort(sorted);
    if (sorted != kInitialDeck) {
        return "the chance deck is not the game's";
    }
    game.deckPosition = in.Int();
    // The position is an index into the deck, so the deck's size itself is already out of range.
    if (!Within(game.deckPosition, 0, kDeckSize - 1)) {
        return "the deck position is " + std::to_string(game.deckPosition);
    }
    for (size_t i = 0; i < game.dieValues.size(); ++i) {
        game.dieValues[i] = in.Byte();
        if (!Within(game.dieValues[i], 1, 6)) {
            return Numbered("die value", i, game.dieValues[i]);
        }
    }
    game.diePosition = in.Int();
    if (!Within(game.diePosition, 0, int32_t(game.dieValues.size()) - 1)) {
        return "the die position is " + std::to_string(game.diePosition);
    }
    return std::nullopt;
}

} // namespace

std::string EncodeSavedGame(const SavedGameRecord& game) {
    Writer out(SavedGameSize(game.players.size()));
    out.Int(kSaveMarkerGame);
    out.Int(int32_t(game.players.size()));
    out.Int(game.currentPlayer);
    // Entry 0 of the loose change, which ReadPot insists is zero.
    out.Int(0);
    for (const int32_t amount : game.pot) {
        out.Int(amount);
    }
    // Pads the loose change to its fixed length, one entry being used by the zero above. The pot
    // may hold at most kSavePotEntries - 1 amounts, since the unsigned subtraction would wrap
    // beyond that.
    out.Zeros(4 * (kSavePotEntries - 1 - game.pot.size()));
    out.Int(game.resumedState);
    for (const SavedPlayer& player : game.players) {
        out.Int(player.square);
        out.Int(player.colour);
        out.Int(player.money);
        out.Int(player.isComputer);
        out.Zeros(kPlayerReservedBytes);
        out.Int(player.reserved);
    }
    for (const SavedSquare& square : game.squares) {
        out.Int(square.index);
        out.Int(square.booth);
        out.Int(square.group);
        out.Int(square.amount);
        out.Int(square.partner);
        // The two flags take one byte each and nothing is padded: a square is 34 bytes, and the
        // fields after a flag are not aligned.
        out.Byte(square.owned);
        out.Int(square.ownerColour);
        out.Byte(square.pairOwned);
        out.Int(square.fare);
        out.Int(square.kind);
    }
    for (const int32_t card : game.deck) {
        out.Int(card);
    }
    out.Int(game.deckPosition);
    for (const uint8_t value : game.dieValues) {
        out.Byte(value);
    }
    out.Int(game.diePosition);
    return out.Take();
}

std::string EncodeEmptySave() {
    Writer out(kSaveHeaderSize);
    out.Int(kSaveMarkerEmpty);
    out.Zeros(kSaveHeaderSize - 4);
    return out.Take();
}

DecodedSave DecodeSavedGame(std::string_view bytes) {
    // Eight bytes cover the marker and the player count, the two fields read before the full
    // length is known.
    if (bytes.size() < 8) {
        return Damaged("truncated: " + std::to_string(bytes.size()) + " bytes");
    }
    Reader in(bytes);
    const int32_t marker = in.Int();
    if (marker == kSaveMarkerEmpty) {
        // An empty save is recognised by its marker alone; the bytes after it are not examined.
        return {SaveContents::Empty, {}, {}};
    }
    if (marker != kSaveMarkerGame) {
        return Damaged("marker is " + std::to_string(marker));
    }
    const int32_t count = in.Int();
    // Bounded before it is used as a size: a negative count would turn into a huge size_t.
    if (!Within(count, 1, kMaxPlayers)) {
        return Damaged("player count is " + std::to_string(count));
    }
    const size_t expected = SavedGameSize(size_t(count));
    // The exact match is what keeps the later reads in range, as Reader does not check its
    // position.
    if (bytes.size() != expected) {
        return Damaged((bytes.size() < expected ? "truncated: " : "oversized: ") +
                       std::to_string(bytes.size()) + " bytes of " + std::to_string(expected));
    }
    DecodedSave save{SaveContents::Game, {}, {}};
    SavedGameRecord& game = save.game;
    game.currentPlayer = in.Int();
    if (!Within(game.currentPlayer, 0, count - 1)) {
        return Damaged("current player is " + std::to_string(game.currentPlayer));
    }
    std::optional<std::string> fault = ReadPot(in, game.pot);
    // After a loose-change fault the reader stands short of this field and the value means
    // nothing, but the record is then discarded.
    game.resumedState = in.Int();
    // ReadPlayers fills the entries it is given, so the list must have its length first.
    game.players.resize(size_t(count));
    // Once a fault is set, the remaining readers are not called and the first reason survives.
    fault = fault ? fault : ReadPlayers(in, game.players);
    fault = fault ? fault : ReadSquares(in, game);
    fault = fault ? fault : ReadTail(in, game);
    return fault ? Damaged(*fault) : save;
}
