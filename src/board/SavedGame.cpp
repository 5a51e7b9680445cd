#include "board/SavedGame.h"

#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "core/DataPath.h"
#include "core/Settings.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

using platform::ReadStatus;

// One file's answer: a game, an empty mark, damaged, or not there at all.
struct SaveRead {
    ReadStatus status = ReadStatus::Missing;
    DecodedSave save;
};

// One byte more than the largest save, so that an oversized file says so.
SaveRead ReadSave(const std::filesystem::path& file) {
    SaveRead read;
    std::string bytes;
    read.status = platform::ReadWholeFile(file, bytes, kLargestSave + 1);
    if (read.status == ReadStatus::Failed) {
        Trace("SavedGame: %s cannot be read", file.c_str());
    } else if (read.status == ReadStatus::Ok) {
        read.save = DecodeSavedGame(bytes);
        if (read.save.contents == SaveContents::Damaged) {
            Trace("SavedGame: %s is damaged: %s", file.c_str(), read.save.reason.c_str());
        }
    }
    return read;
}

bool Usable(const SaveRead& read) {
    return read.status == ReadStatus::Ok && read.save.contents != SaveContents::Damaged;
}

FoundSave Found(SaveRead&& read, const std::filesystem::path& file) {
    return {read.save.contents, std::move(read.save.game), file.string()};
}

// An earlier installation kept its save beside the game's data.
std::filesystem::path InstalledSavePath() {
    return DataFileHostPath(std::string(g_InstallPath) + "\\save.dat");
}

} // namespace

std::filesystem::path SavedGamePath() {
    if (const char* path = std::getenv("TYKELET_SAVE"); path && *path) {
        return path;
    }
    const std::filesystem::path data = platform::XdgFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? data : data / "tykelet" / "save.dat";
}

FoundSave FindSavedGame() {
    const std::filesystem::path file = SavedGamePath();
    if (file.empty()) {
        return {};
    }
    SaveRead main = ReadSave(file);
    if (Usable(main)) {
        return Found(std::move(main), file);
    }
    const std::filesystem::path backup = platform::BackupPathOf(file);
    SaveRead kept = ReadSave(backup);
    if (Usable(kept)) {
        Trace("SavedGame: %s is used in place of %s", backup.c_str(), file.c_str());
        return Found(std::move(kept), backup);
    }
    if (main.status != ReadStatus::Missing || kept.status != ReadStatus::Missing) {
        return {};
    }
    const std::filesystem::path installed = InstalledSavePath();
    SaveRead earlier = ReadSave(installed);
    return Usable(earlier) ? Found(std::move(earlier), installed) : FoundSave{};
}

bool SavedGameExists() {
    return FindSavedGame().contents == SaveContents::Game;
}

void ClearSavedGame() {
    const std::filesystem::path file = SavedGamePath();
    if (!platform::WriteFileAtomically(file, EncodeEmptySave(),
                                       platform::PreviousContents::KeepAsBackup)) {
        Trace("SavedGame: %s cannot be written", file.c_str());
    }
}

void SaveGame(const BoardModel& model, uint32_t resumedState) {
    const std::filesystem::path file = SavedGamePath();
    const bool written =
        platform::WriteFileAtomically(file, EncodeSavedGame(CaptureSavedGame(model, resumedState)),
                                      platform::PreviousContents::KeepAsBackup);
    if (!written) {
        Trace("SavedGame: %s cannot be written", file.c_str());
    }
    LogSave(model.CurrentPlayer(), file.string(), written);
}

bool LoadSavedGame(BoardGame& game) {
    FoundSave found = FindSavedGame();
    if (found.contents != SaveContents::Game) {
        return false;
    }
    RestoreSavedGame(found.game, game.m_model);
    LogLoad(game.m_model, game.m_model.PlayerAt(found.game.currentPlayer), found.file);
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
    model.m_humanCount = computerPlays ? 1 : count;
    model.m_currentPlayer = (saved.currentPlayer + count - 1) % count;
    for (size_t i = 0; i < saved.squares.size(); ++i) {
        const SavedSquare& stored = saved.squares[i];
        Square& square = model.m_squares[i];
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
    model.m_die.m_position = uint8_t(saved.diePosition);
}
