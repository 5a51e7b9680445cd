// The saved game: written at the start of every turn, marked empty when a
// game ends or a new one is chosen, offered and loaded by the front end.
// It lives in the user's data folder; the install folder's, left by an
// earlier installation, is offered (and only read) while the user has none.
#pragma once

#include "board/SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

class BoardGame;
class BoardModel;

// $TYKELET_SAVE when set, else tykelet/save.dat in the user's data folder
// ($XDG_DATA_HOME, or ~/.local/share); empty when there is no home folder.
std::filesystem::path SavedGamePath();

// Which file a save was read from: the user's save, its backup or the
// install folder's; None when there was none to read.
enum class SaveOrigin : uint8_t { None, Save, Backup, Install };
inline constexpr SaveOrigin kLastSaveOrigin = SaveOrigin::Install;
// "save", "backup" or "install" (or "none"), as the game log names them.
const char* SaveOriginName(SaveOrigin from);

// A save file's bytes as read, and which file held them.
struct StoredSave {
    SaveOrigin from = SaveOrigin::None;
    std::string bytes;

    bool operator==(const StoredSave&) const = default;
};

// The file the game would take: the user's save, its backup when the save
// is damaged, or, when the user has neither, the install folder's. Every
// file refused is traced with its reason.
StoredSave ReadSaveFiles();

// For a replay: from now on saves are read from memory, starting with start,
// and written there, so the user's files are neither read nor written.
void KeepSavesInMemory(StoredSave start);
// Back to the user's files.
void KeepSavesInFiles();

// The save the game would offer, and where it was read.
struct FoundSave {
    SaveContents contents = SaveContents::Damaged;
    SavedGameRecord game;
    SaveOrigin from = SaveOrigin::None;
};
FoundSave FindSavedGame();

bool SavedGameExists();
void ClearSavedGame();
// Writes the model as it stands at the start of a turn: currentPlayer is the
// player to roll. resumedState goes into the file's reserved word.
void SaveGame(const BoardModel& model, uint32_t resumedState);
// Rebuilds the model (players, booths, pot, deck and die) from the saved
// game, with currentPlayer one before the stored player, as the presenter's
// entrance passes the turn on once; false, changing nothing, when there is
// none.
bool LoadSavedGame(BoardGame& game);

// The model's state as the file holds it, and back; the record must have
// come from DecodeSavedGame or CaptureSavedGame.
SavedGameRecord CaptureSavedGame(const BoardModel& model, uint32_t resumedState);
void RestoreSavedGame(const SavedGameRecord& saved, BoardModel& model);
