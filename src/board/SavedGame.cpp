/*
 * Carries one game from session to session: SaveGame captures the model in a record, encodes it
 * and writes the bytes, and LoadSavedGame takes the same steps backwards. FindSavedGame does the
 * reading for both LoadSavedGame and SavedGameExists, and WriteSave does the writing. Both look at
 * s_inMemory first, so one switch moves reading and writing together between memory and files. A
 * save marked empty is as readable as a game, so it ends the search through the files and hides
 * whatever older ones hold.
 */
#include "board/SavedGame.h"

#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "core/DataPath.h"
#include "core/Settings.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

using platform::ReadStatus;

// One file's answer: a game, an empty mark, damaged, or not there at all.
struct SaveRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};

// One byte more than the largest save, so that an oversized file says so.
SaveRead ReadSave(const std::filesystem::path& file) {
    SaveRead read;
    read.status = platform::ReadWholeFile(file, read.bytes, kLargestSave + 1);
    if (read.status == ReadStatus::Failed) {
        Trace("SavedGame: %s cannot be read", file.c_str());
    } else if (read.status == ReadStatus::Ok) {
        // Decoding here turns damage into Failed, so Ok tells ReadSaveFiles that the bytes decode,
        // either to a game or to the empty mark.
        const DecodedSave save = DecodeSavedGame(read.bytes);
        if (save.contents == SaveContents::Damaged) {
            Trace("SavedGame: %s is damaged: %s", file.c_str(), save.reason.c_str());
            read.status = ReadStatus::Failed;
        }
    }
    return read;
}

StoredSave Stored(SaveOrigin from, SaveRead&& read) {
    return {from, std::move(read.bytes)};
}

// An earlier installation kept its save beside the game's data.
std::filesystem::path InstalledSavePath() {
    return DataFileHostPath(std::string(g_InstallPath) + "\\save.dat");
}

// A replay's saves, when it keeps them in memory.
std::optional<StoredSave> s_inMemory;

// Writes the user's save, keeping the one before as its backup.
bool WriteSave(const std::string& bytes) {
    // From the first write on, the origin is Save, whatever origin the replay's start had.
    if (s_inMemory) {
        *s_inMemory = {SaveOrigin::Save, bytes};
        return true;
    }
    const std::filesystem::path file = SavedGamePath();
    const bool written =
        platform::WriteFileAtomically(file, bytes, platform::PreviousContents::KeepAsBackup);
    if (!written) {
        Trace("SavedGame: %s cannot be written", file.c_str());
    }
    return written;
}

} // namespace

const char* SaveOriginName(SaveOrigin from) {
    static constexpr std::array<const char*, 4> kNames{"none", "save", "backup", "install"};
    // The names stand in the order of SaveOrigin, so a new origin needs its name at the same
    // place.
    return kNames.at(size_t(from));
}

std::filesystem::path SavedGamePath() {
    if (const char* path = std::getenv("TYKELET_SAVE"); path && *path) {
        return path;
    }
    const std::filesystem::path data = platform::XdgFolder("XDG_DATA_HOME", ".local/share");
    // An empty folder stays an empty path; appending to it would give a path relative to the
    // working directory.
    return data.empty() ? data : data / "tykelet" / "save.dat";
}

StoredSave ReadSaveFiles() {
    const std::filesystem::path file = SavedGamePath();
    if (file.empty()) {
        return {};
    }
    SaveRead main = ReadSave(file);
    if (main.status == ReadStatus::Ok) {
        return Stored(SaveOrigin::Save, std::move(main));
    }
    const std::filesystem::path backup = platform::BackupPathOf(file);
    SaveRead kept = ReadSave(backup);
    if (kept.status == ReadStatus::Ok) {
        Trace("SavedGame: %s is used in place of %s", backup.c_str(), file.c_str());
        return Stored(SaveOrigin::Backup, std::move(kept));
    }
    // The install folder's save counts only when both user files are missing. If either exists but
    // was refused, the answer is None, so an old installed game does not take the place of a
    // damaged newer one.
    if (main.status != ReadStatus::Missing || kept.status != ReadStatus::Missing) {
        return {};
    }
    SaveRead earlier = ReadSave(InstalledSavePath());
    return earlier.status == ReadStatus::Ok ? Stored(SaveOrigin::Install, std::move(earlier))
                                            : StoredSave{};
}

void KeepSavesInMemory(StoredSave start) {
    s_inMemory = std::move(start);
}

void KeepSavesInFiles() {
    s_inMemory.reset();
}

FoundSave FindSavedGame() {
    // A start with origin None still sets s_inMemory, so a replay can begin with no save and the
    // files stay unread.
    const StoredSave stored = s_inMemory ? *s_inMemory : ReadSaveFiles();
    if (stored.from == SaveOrigin::None) {
        return {};
    }
    DecodedSave save = DecodeSavedGame(stored.bytes);
    if (save.contents == SaveContents::Damaged) {
        // The default FoundSave has contents Damaged, so callers compare with Game instead of
        // testing for Empty.
        return {};
    }
    return {save.contents, std::move(save.game), stored.from};
}

bool SavedGameExists() {
    return FindSavedGame().contents == SaveContents::Game;
}

// Writes the empty mark instead of deleting the file: with the file missing, ReadSaveFiles would
// go on to the backup and bring the finished game back.
void ClearSavedGame() {
    WriteSave(EncodeEmptySave());
}

void SaveGame(const BoardModel& model, uint32_t resumedState) {
    const bool written = WriteSave(EncodeSavedGame(CaptureSavedGame(model, resumedState)));
    LogSave(model.CurrentPlayer(), written);
}

bool LoadSavedGame(BoardGame& game) {
    FoundSave found = FindSavedGame();
    if (found.contents != SaveContents::Game) {
        return false;
    }
    RestoreSavedGame(found.game, game.m_model);
    // Logs the player from the record, because the model's current player is now the one before.
    LogLoad(game.m_model, game.m_model.PlayerAt(found.game.currentPlayer),
            SaveOriginName(found.from));
    return true;
}

SavedGameRecord CaptureSavedGame(const BoardModel& model, uint32_t resumedState) {
    SavedGameRecord saved;
    saved.currentPlayer = model.m_currentPlayer;
    for (int i = 0; i < model.m_pot.Count(); ++i) {
        saved.pot.push_back(model.m_pot.At(i));
    }
    saved.resumedState = int32_t(resumedState);
    for (int i = 0; i < model.PlayerCount(); ++i) {
        const Player& player = model.PlayerAt(i);
        saved.players.push_back(
            {player.square, player.colour, player.money, player.isComputer, player.reserved});
    }
    for (size_t i = 0; i < saved.squares.size(); ++i) {
        const Square& square = model.m_squares[i];
        SavedSquare& out = saved.squares[i];
        out = {square.index,
               square.booth,
               square.group,
               square.amount,
               square.partner,
               0,
               0,
               0,
               0,
               int32_t(square.kind)};
        if (square.ownership) {
            out.owned = 1;
            // The owner is a pointer in the model, so the record names it by colour, and
            // RestoreSavedGame looks the player up again.
            out.ownerColour = square.ownership->owner->colour;
            out.pairOwned = square.ownership->pairOwned;
            out.fare = square.ownership->fare;
        }
    }
    saved.deck = model.m_chanceDeck;
    saved.deckPosition = model.m_deckPosition;
    saved.dieValues = model.m_die.m_values;
    saved.diePosition = model.m_die.m_position;
    return saved;
}

void RestoreSavedGame(const SavedGameRecord& saved, BoardModel& model) {
    // The order matters: players are added after the reset, and before the squares, whose owners
    // are found among them by colour.
    model.Reset();
    for (const SavedPlayer& stored : saved.players) {
        Player& player = model.AddPlayer(stored.colour, stored.isComputer != 0);
        player.square = stored.square;
        player.money = stored.money;
        player.reserved = stored.reserved;
    }
    const int count = model.PlayerCount();
    const bool computerPlays = std::ranges::any_of(
        saved.players, [](const SavedPlayer& player) { return player.isComputer != 0; });
    // One computer player is enough to make the human count 1; otherwise everyone counts as human.
    model.m_humanCount = computerPlays ? 1 : count;
    // Adding count before subtracting keeps the result from going negative: with 2 players and
    // stored player 0, (0 + 2 - 1) % 2 gives 1. The record must hold at least one player, or this
    // divides by zero.
    model.m_currentPlayer = (saved.currentPlayer + count - 1) % count;
    for (size_t i = 0; i < saved.squares.size(); ++i) {
        const SavedSquare& stored = saved.squares[i];
        Square& square = model.m_squares[i];
        // Booth, group and ownership are the only square values taken back; the stored index,
        // amount, partner and kind are not copied.
        square.booth = stored.booth;
        square.group = stored.group;
        if (stored.owned == 1) {
            square.ownership = std::make_unique<BoothOwnership>(BoothOwnership{
                model.FindPlayerByColour(stored.ownerColour), stored.pairOwned, stored.fare});
        }
    }
    for (const int32_t amount : saved.pot) {
        model.m_pot.Push(amount);
    }
    model.m_chanceDeck = saved.deck;
    model.m_deckPosition = saved.deckPosition;
    model.m_die.m_values = saved.dieValues;
    // The file's 32-bit position becomes a byte again, which spans exactly the 256 die values.
    model.m_die.m_position = uint8_t(saved.diePosition);
}
