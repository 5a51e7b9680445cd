// The saved game: the file's layout byte for byte, a save and a load that
// give back the same game, damaged files refused with their reasons, the
// backup read in place of a damaged file, and an earlier installation's save
// offered but never written.
#include "board/SavedGame.h"

#include "board/BoardModel.h"
#include "core/ByteOrder.h"
#include "core/Settings.h"
#include "platform/Trace.h"
#include "platform/WholeFile.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Both offsets hold for two players only, since each player record pushes the squares on by 52
// bytes. The squares start at 4112 + 2 * 52 = 4216 and the tail at 4216 + 32 * 34 = 5304.
constexpr size_t kSquaresAt = kSaveHeaderSize + 2 * kSavePlayerSize;
constexpr size_t kTailAt = kSquaresAt + kSquareCount * kSaveSquareSize;

// The offset need not be a multiple of four: a square's owner colour sits at 21 in its record. The
// four bytes must lie inside the string, which is not checked.
int32_t IntAt(const std::string& bytes, size_t offset) {
    return int32_t(LoadLe32(reinterpret_cast<const uint8_t*>(bytes.data() + offset)));
}

// Overwrites four bytes in place, so the length stays right and the decoder gets as far as
// checking the value itself.
void PutInt(std::string& bytes, size_t offset, int32_t value) {
    StoreLe32(reinterpret_cast<uint8_t*>(bytes.data() + offset), uint32_t(value));
}

// Red (a person) against a yellow computer, yellow to roll: red owns the
// balloon and the cotton booths as a pair, yellow the roller; two amounts
// in the pot; the deck and the die part-way through.
struct TwoPlayerGame {
    BoardModel model;

    TwoPlayerGame() {
        // red is still used after the second AddPlayer, so this relies on the model keeping its
        // players at the same address as it grows.
        Player& red = model.AddPlayer(kRed, false);
        Player& yellow = model.AddPlayer(kYellow, true);
        red.square = 3;
        red.money = 25;
        yellow.square = 11;
        yellow.money = 29;
        model.m_humanCount = 1;
        // Buy only records the ownership: the money set above is what the layout test finds in the
        // file, 25 and 29. The second purchase completes red's pair, which doubles the fare on
        // square 3 from 1 to 2.
        model.Buy(2, red);
        model.Buy(3, red);
        model.Buy(11, yellow);
        model.m_pot.Push(2);
        model.m_pot.Push(3);
        model.m_currentPlayer = 1;
        // Positions other than 0 make a load that restarts the deck or the die show up in the
        // tests.
        model.m_deckPosition = 5;
        model.m_die.m_position = 17;
    }

    std::string Bytes() const { return EncodeSavedGame(CaptureSavedGame(model, 0)); }
};

TEST(SaveLayout, AGameIsWrittenFieldByFieldAtItsOffsets) {
    const TwoPlayerGame game;
    const std::string bytes = game.Bytes();
    // This stops the test on a wrong size, because the reads below use fixed offsets and would run
    // past a shorter string.
    ASSERT_EQ(bytes.size(), 5664u); // 5560 + 52 per player

    // Marker 1, two players, player 1 to roll. Entry i of the pot sits at 12 + 4 * i: entry 0
    // stays 0, the pushed amounts 2 and 3 fill entries 1 and 2, and entry 3 is 0 again.
    const std::vector<std::pair<size_t, int32_t>> header{
        {0, 1}, {4, 2}, {8, 1}, {12, 0}, {16, 2}, {20, 3}, {24, 0}, {4104, 0}, {4108, 0}};
    for (const auto& [offset, value] : header) {
        EXPECT_EQ(IntAt(bytes, offset), value) << "header offset " << offset;
    }
    // Offsets count from the end of the header, so yellow's record begins at 52. The fields are
    // square, colour, money and kind, where 0 is a person and 1 a computer.
    const std::vector<std::pair<size_t, int32_t>> players{
        {0, 3}, {4, kRed}, {8, 25}, {12, 0}, {52, 11}, {56, kYellow}, {60, 29}, {64, 1}};
    for (const auto& [offset, value] : players) {
        EXPECT_EQ(IntAt(bytes, kSaveHeaderSize + offset), value) << "player offset " << offset;
    }
    for (size_t offset = 16; offset < 52; ++offset) {
        EXPECT_EQ(bytes[kSaveHeaderSize + offset], 0) << "player reserved byte " << offset;
    }

    // Square 3 (cotton): booth 1, group 0, price 1, partner 2, owned by red
    // as a pair at twice the price; a ride's kind is 2.
    const size_t cotton = kSquaresAt + 3 * kSaveSquareSize;
    EXPECT_EQ(IntAt(bytes, cotton + 0), 3);
    EXPECT_EQ(IntAt(bytes, cotton + 4), 1);
    EXPECT_EQ(IntAt(bytes, cotton + 8), 0);
    EXPECT_EQ(IntAt(bytes, cotton + 12), 1);
    EXPECT_EQ(IntAt(bytes, cotton + 16), 2);
    // The one-byte flags at 20 and 25 are not padded, which puts the owner's colour at 21 and the
    // fare at 26.
    EXPECT_EQ(bytes[cotton + 20], 1);
    EXPECT_EQ(IntAt(bytes, cotton + 21), kRed);
    EXPECT_EQ(bytes[cotton + 25], 1);
    EXPECT_EQ(IntAt(bytes, cotton + 26), 2);
    EXPECT_EQ(IntAt(bytes, cotton + 30), 2);
    // Square 11 (roller), yellow's single booth; square 10 (lunch) unowned.
    const size_t roller = kSquaresAt + 11 * kSaveSquareSize;
    EXPECT_EQ(IntAt(bytes, roller + 21), kYellow);
    EXPECT_EQ(bytes[roller + 25], 0);
    EXPECT_EQ(IntAt(bytes, roller + 26), 2);
    EXPECT_EQ(IntAt(bytes, roller + 30), 3);
    const size_t lunch = kSquaresAt + 10 * kSaveSquareSize;
    // A square without a booth has booth index -1 and cannot be owned; the damage cases below
    // refuse an owned byte of 1 here.
    EXPECT_EQ(IntAt(bytes, lunch + 4), -1);
    // Bytes 20 to 29 cover the owned byte, owner, pair byte and fare. Red's colour is 0 too, so it
    // is the owned byte that tells an unowned square from one of red's.
    EXPECT_EQ(std::string(bytes, lunch + 20, 10), std::string(10, '\0'));
    EXPECT_EQ(IntAt(bytes, lunch + 30), 6);

    // The tail holds 24 cards of four bytes, the deck position at 96, the 256 die values of one
    // byte from 100, and the die position at 356, which makes 360 bytes.
    for (size_t i = 0; i < kDeckSize; ++i) {
        EXPECT_EQ(IntAt(bytes, kTailAt + 4 * i), game.model.m_chanceDeck[i]);
    }
    EXPECT_EQ(IntAt(bytes, kTailAt + 96), 5);
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(uint8_t(bytes[kTailAt + 100 + i]), game.model.m_die.m_values[i]);
    }
    EXPECT_EQ(IntAt(bytes, kTailAt + 356), 17);
}

TEST(SaveLayout, TheEmptyMarkIsMinusOneAndZerosInTheHeadersSize) {
    const std::string bytes = EncodeEmptySave();
    ASSERT_EQ(bytes.size(), 4112u);
    EXPECT_EQ(IntAt(bytes, 0), -1);
    // The search starts behind the four marker bytes and finds no byte other than zero up to the
    // end.
    EXPECT_EQ(bytes.find_first_not_of('\0', 4), std::string::npos);
    EXPECT_EQ(DecodeSavedGame(bytes).contents, SaveContents::Empty);
}

TEST(SaveRoundTrip, LoadingGivesTheSamePlayerOwnersFaresPotDieAndDeck) {
    TwoPlayerGame saved;
    const DecodedSave decoded = DecodeSavedGame(saved.Bytes());
    ASSERT_EQ(decoded.contents, SaveContents::Game) << decoded.reason;
    BoardModel loaded;
    RestoreSavedGame(decoded.game, loaded);

    // The presenter's entrance passes the turn on once: to the stored player.
    ASSERT_EQ(loaded.PlayerCount(), 2);
    // The stored player 1 is loaded as 0, and (0 + 1) % 2 gives 1 again.
    EXPECT_EQ((loaded.m_currentPlayer + 1) % 2, saved.model.m_currentPlayer);
    EXPECT_EQ(loaded.m_humanCount, 1);
    for (int i = 0; i < 2; ++i) {
        const Player& a = saved.model.PlayerAt(i);
        const Player& b = loaded.PlayerAt(i);
        EXPECT_EQ(std::tie(a.index, a.colour, a.square, a.money, a.isComputer),
                  std::tie(b.index, b.colour, b.square, b.money, b.isComputer));
        // The two models have wallets of their own, so the pointers cannot be compared; the load
        // only has to have made one.
        ASSERT_NE(b.wallet, nullptr);
    }
    for (int square = 0; square < kSquareCount; ++square) {
        const Player* owner = saved.model.OwnerOf(square);
        const Player* loadedOwner = loaded.OwnerOf(square);
        // Both owners must be null or neither, or the test stops here. That lets the lines below
        // use loadedOwner and both ownership records after checking just the saved owner.
        ASSERT_EQ(owner == nullptr, loadedOwner == nullptr) << square;
        if (owner != nullptr) {
            EXPECT_EQ(owner->colour, loadedOwner->colour) << square;
            const auto& a = *saved.model.m_squares[size_t(square)].ownership;
            const auto& b = *loaded.m_squares[size_t(square)].ownership;
            EXPECT_EQ(std::tie(a.pairOwned, a.fare), std::tie(b.pairOwned, b.fare)) << square;
        }
    }
    // Saved again once the turn is passed on, the file is the same.
    loaded.m_currentPlayer = 1;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 5664 bytes.
    EXPECT_TRUE(EncodeSavedGame(CaptureSavedGame(loaded, 0)) == saved.Bytes());
    EXPECT_EQ(loaded.m_pot.Total(), 5);
    EXPECT_EQ(loaded.m_pot.Count(), 2);
    // Rolling and drawing move both models on, so they come after the byte comparison. A full ring
    // of rolls starting at position 17 also passes the point where the ring wraps round.
    for (int roll = 0; roll < DieRing::kSize; ++roll) {
        ASSERT_EQ(saved.model.RollDie(), loaded.RollDie()) << "roll " << roll;
    }
    // Thirty draws are more than the 24 cards, so the two decks must also agree on what follows
    // the last card.
    for (int draw = 0; draw < 30; ++draw) {
        ASSERT_EQ(saved.model.DrawCard(), loaded.DrawCard()) << "draw " << draw;
    }
}

// The model's own m_humanCount is not set here; the loaded one follows from the players' kinds.
// Two persons and a computer give 1, not 2, and three persons give 3.
TEST(SaveRoundTrip, HumanCountIsOneWithAComputerElseThePlayerCount) {
    for (const bool computer : {false, true}) {
        BoardModel model;
        model.AddPlayer(kBlue, false);
        model.AddPlayer(kGreen, false);
        model.AddPlayer(kRed, computer);
        model.m_currentPlayer = 0;
        BoardModel loaded;
        RestoreSavedGame(DecodeSavedGame(EncodeSavedGame(CaptureSavedGame(model, 0))).game, loaded);
        EXPECT_EQ(loaded.m_humanCount, computer ? 1 : 3);
        // Turning the stored player back by one wraps round: with three players 0 becomes 2, and
        // passing the turn on gives (2 + 1) % 3 = 0.
        EXPECT_EQ(loaded.m_currentPlayer, 2) << "stored 0 becomes the last player";
    }
}

// One change to a valid two-player file and the exact reason expected. The reasons also fix the
// order of the checks: a count of 5 would call for 5820 bytes, yet the count is reported and not
// the size, so the count is checked first. With only the marker present no count can be read, and
// the reason names no expected size.
struct DamageCase {
    // Becomes part of the test's name without its spaces, so the names must still differ once
    // these are gone.
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
};

// The plain offsets follow the layout test: player 0 starts at 4112, so its colour is at 4116 and
// player 1's at 4112 + 52 + 4 = 4168. A square's record is at kSquaresAt plus 34 times its index.
// The pot gap case writes entry 4 while entry 3 is 0, which is refused because the amounts must
// follow one another without a hole.
const std::vector<DamageCase> kDamages{
    {"truncated", [](std::string& b) { b.pop_back(); }, "truncated: 5663 bytes of 5664"},
    {"oversized", [](std::string& b) { b += '\0'; }, "oversized: 5665 bytes of 5664"},
    {"only a marker", [](std::string& b) { b.resize(4); }, "truncated: 4 bytes"},
    {"marker", [](std::string& b) { PutInt(b, 0, 7); }, "marker is 7"},
    {"no players", [](std::string& b) { PutInt(b, 4, 0); }, "player count is 0"},
    {"five players", [](std::string& b) { PutInt(b, 4, 5); }, "player count is 5"},
    {"player to roll", [](std::string& b) { PutInt(b, 8, 2); }, "current player is 2"},
    {"pot entry 0", [](std::string& b) { PutInt(b, 12, 2); }, "loose-change entry 0 is 2"},
    {"pot amount", [](std::string& b) { PutInt(b, 16, 4); }, "loose-change entry 1 is 4"},
    {"pot gap", [](std::string& b) { PutInt(b, 28, 2); }, "loose-change entry 4 is 2"},
    {"square", [](std::string& b) { PutInt(b, 4112, 32); }, "player 0 stands on square 32"},
    {"colour", [](std::string& b) { PutInt(b, 4116, 4); }, "player 0 has colour 4"},
    {"colour twice", [](std::string& b) { PutInt(b, 4168, kRed); }, "player 1 has colour 0"},
    {"money", [](std::string& b) { PutInt(b, 4120, -1); }, "player 0 has money -1"},
    {"kind", [](std::string& b) { PutInt(b, 4124, 2); }, "player 0 has kind 2"},
    {"square index", [](std::string& b) { PutInt(b, kSquaresAt + 34, 0); },
     "square 1 does not match the board"},
    {"booth index", [](std::string& b) { PutInt(b, kSquaresAt + 2 * 34 + 4, 15); },
     "square 2 does not match the board"},
    {"owned lunch", [](std::string& b) { b[kSquaresAt + 10 * 34 + 20] = 1; },
     "square 10 has owned byte 1"},
    {"owned byte", [](std::string& b) { b[kSquaresAt + 2 * 34 + 20] = 2; },
     "square 2 has owned byte 2"},
    {"owner", [](std::string& b) { PutInt(b, kSquaresAt + 2 * 34 + 21, kGreen); },
     "square 2 is owned by colour 3"},
    {"pair byte", [](std::string& b) { b[kSquaresAt + 2 * 34 + 25] = 9; },
     "square 2 has pair byte 9"},
    {"fare", [](std::string& b) { PutInt(b, kSquaresAt + 11 * 34 + 26, 500); },
     "square 11 has fare 500"},
    {"card", [](std::string& b) { PutInt(b, kTailAt, 99); }, "the chance deck is not the game's"},
    {"deck position", [](std::string& b) { PutInt(b, kTailAt + 96, 24); },
     "the deck position is 24"},
    {"die value", [](std::string& b) { b[kTailAt + 100 + 9] = 7; }, "die value 9 is 7"},
    {"die position", [](std::string& b) { PutInt(b, kTailAt + 356, 256); },
     "the die position is 256"},
};

class DamagedSave : public ::testing::TestWithParam<DamageCase> {};

// The whole reason is compared, so a file refused by a different check than the one intended fails
// the case too.
TEST_P(DamagedSave, IsRefusedWithItsReason) {
    std::string bytes = TwoPlayerGame().Bytes();
    GetParam().damage(bytes);
    const DecodedSave decoded = DecodeSavedGame(bytes);
    EXPECT_EQ(decoded.contents, SaveContents::Damaged);
    EXPECT_EQ(decoded.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(SaveFile, DamagedSave, ::testing::ValuesIn(kDamages),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "colour twice" is registered as "colourtwice".
                             std::string name = param.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// The user's save, its backup and the install folder, all in a folder of
// the test's own.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("TYKELET_SAVE");
        // The value is copied before setenv runs, since that call may invalidate the pointer
        // getenv returned.
        m_previous = previous ? previous : "";
        setenv("TYKELET_SAVE", User().c_str(), 1);
        // The whole array is kept, not just the string in it, so TearDown can put back the same
        // bytes.
        std::memcpy(m_installPath, g_InstallPath, sizeof m_installPath);
        std::snprintf(g_InstallPath, sizeof g_InstallPath, "%s", (m_folder / "install").c_str());
        // Only the install folder is made here. The user folder does not exist yet, so the first
        // SaveGame of a test has to create it.
        std::filesystem::create_directories(m_folder / "install");
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT while saves are kept in memory would otherwise
        // leave that mode on for the tests after it.
        KeepSavesInFiles();
        setenv("TYKELET_SAVE", m_previous.c_str(), 1);
        std::memcpy(g_InstallPath, m_installPath, sizeof m_installPath);
    }

    std::filesystem::path User() const { return m_folder / "user/save.dat"; }
    std::filesystem::path Backup() const { return m_folder / "user/save.dat.bak"; }

    test::TempDir m_folder;
    std::string m_previous;
    char m_installPath[kPathCapacity] = {};
};

TEST_F(SaveFiles, EachSaveKeepsThePreviousOneAsTheBackupReadWhenTheFileIsDamaged) {
    TwoPlayerGame game;
    SaveGame(game.model, 0);
    // The player to roll tells the two saves apart: 1 in the first, which becomes the backup, and
    // 0 in the second.
    game.model.m_currentPlayer = 0;
    SaveGame(game.model, 0);
    EXPECT_EQ(FindSavedGame().game.currentPlayer, 0);
    EXPECT_EQ(FindSavedGame().from, SaveOrigin::Save);

    std::string bytes = test::ReadFileBytes(User());
    // Half of 5664 is 2832, the size the trace must report. The header is still whole, so the
    // player count can be read and the full size worked out.
    bytes.resize(bytes.size() / 2);
    m_folder.Write("user/save.dat", bytes);
    // The capture has to exist before FindSavedGame runs, as the damage is traced during that
    // call.
    platform::TraceCapture trace;
    const FoundSave found = FindSavedGame();
    ASSERT_EQ(found.contents, SaveContents::Game);
    EXPECT_EQ(found.game.currentPlayer, 1) << "the save before";
    EXPECT_EQ(found.from, SaveOrigin::Backup);
    EXPECT_TRUE(trace.Contains("SavedGame: " + User().string() +
                               " is damaged: truncated: 2832 bytes of 5664"))
        << testing::PrintToString(trace.Lines());
}

TEST_F(SaveFiles, AClearedSaveIsNoSavedGameThoughTheBackupHoldsOne) {
    TwoPlayerGame game;
    SaveGame(game.model, 0);
    EXPECT_TRUE(SavedGameExists());
    // Clearing writes the empty mark and moves the game to the backup. An empty file is valid, not
    // damaged, so the backup is not read in its place.
    ClearSavedGame();
    EXPECT_FALSE(SavedGameExists());
    EXPECT_EQ(test::ReadFileBytes(User()), EncodeEmptySave());
    EXPECT_EQ(DecodeSavedGame(test::ReadFileBytes(Backup())).contents, SaveContents::Game);
}

TEST_F(SaveFiles, DamagedFileAndBackupAreNoSavedGame) {
    // Four bytes of 1 read as 0x01010101, which is the 16843009 in the trace; the marker is
    // reported although the file is also too long.
    m_folder.Write("user/save.dat", std::string(kLargestSave + 100, '\1'));
    m_folder.Write("user/save.dat.bak", "");
    // The installation's save is a good one, yet it is not offered: the user's files exist, even
    // though both are damaged.
    m_folder.Write("install/save.dat", TwoPlayerGame().Bytes());
    platform::TraceCapture trace;
    EXPECT_FALSE(SavedGameExists());
    EXPECT_TRUE(trace.Contains("SavedGame: " + User().string() + " is damaged: marker is 16843009"))
        << testing::PrintToString(trace.Lines());
    EXPECT_TRUE(
        trace.Contains("SavedGame: " + Backup().string() + " is damaged: truncated: 0 bytes"));
}

TEST_F(SaveFiles, AnEarlierInstallationsSaveIsOfferedReadOnlyWhileTheUserHasNone) {
    const std::string original = TwoPlayerGame().Bytes();
    // The name is in capitals here and in small letters in the test above, so the lookup in the
    // install folder has to find it in either case.
    const std::filesystem::path installed = m_folder.Write("install/SAVE.DAT", original);
    const FoundSave found = FindSavedGame();
    ASSERT_EQ(found.contents, SaveContents::Game);
    EXPECT_EQ(found.from, SaveOrigin::Install);

    TwoPlayerGame next;
    // With another player to roll the new save differs from the original, so writing it over the
    // installation's file would show in the comparison below.
    next.model.m_currentPlayer = 0;
    SaveGame(next.model, 0);
    EXPECT_EQ(test::ReadFileBytes(installed), original);
    EXPECT_EQ(FindSavedGame().from, SaveOrigin::Save);
    ClearSavedGame();
    EXPECT_FALSE(SavedGameExists()) << "the user's empty save hides the installation's";
    EXPECT_EQ(test::ReadFileBytes(installed), original);
}

TEST_F(SaveFiles, SavesKeptInMemoryNeitherReadNorWriteTheUsersFiles) {
    const std::string onFile = TwoPlayerGame().Bytes();
    m_folder.Write("user/save.dat", onFile);
    EXPECT_EQ(ReadSaveFiles(), (StoredSave{SaveOrigin::Save, onFile}));

    // Starts the memory store with nothing in it, so its origin is None although a good file lies
    // on disk.
    KeepSavesInMemory({});
    EXPECT_EQ(FindSavedGame().from, SaveOrigin::None) << "the file's game is not read";
    TwoPlayerGame next;
    next.model.m_currentPlayer = 0;
    SaveGame(next.model, 0);
    FoundSave found = FindSavedGame();
    ASSERT_EQ(found.contents, SaveContents::Game);
    EXPECT_EQ(found.from, SaveOrigin::Save);
    EXPECT_EQ(found.game.currentPlayer, 0);
    ClearSavedGame();
    EXPECT_EQ(FindSavedGame().contents, SaveContents::Empty);

    // A store handed in keeps its origin, and its player 1 to roll distinguishes it from the game
    // saved in memory above, which had 0.
    KeepSavesInMemory({SaveOrigin::Install, onFile});
    found = FindSavedGame();
    EXPECT_EQ(found.from, SaveOrigin::Install);
    EXPECT_EQ(found.game.currentPlayer, 1);
    // Back to files before the last check, which must find the untouched save on disk.
    KeepSavesInFiles();

    EXPECT_EQ(test::ReadFileBytes(User()), onFile);
    // Saving or clearing on disk leaves a backup behind, so its absence shows that neither reached
    // the files.
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(FindSavedGame().from, SaveOrigin::Save);
}

TEST(SaveCommand, InfoPrintsTheGameSaysEmptyOrTellsWhyTheFileIsDamaged) {
    const test::TempDir folder;
    const std::string game = folder.Write("game.dat", TwoPlayerGame().Bytes()).string();
    const test::ProcessResult info = test::RunProcess({TYKELET_DATA_PATH, "save", "info", game});
    ASSERT_EQ(info.status, 0) << info.err;
    // Each text is searched for by itself, so their order is not checked. The line break after
    // yellow's fare of 2 rules out a "pair owned" behind it, and the last two texts stop before
    // values that depend on the die ring and the deck.
    for (const char* line : {
             "saved game: 2 players, yellow to roll\n",
             "player 0: red, person, square 3, money 25\n",
             "player 1: yellow, computer, square 11, money 29\n",
             "booth on square 3: red, fare 2, pair owned\n",
             "booth on square 11: yellow, fare 2\n",
             "pot: 5 in 2 amounts\n",
             "die: position 17, next value ",
             "deck: position 5, next card ",
         }) {
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;
    }

    const std::string empty = folder.Write("empty.dat", EncodeEmptySave()).string();
    const test::ProcessResult none = test::RunProcess({TYKELET_DATA_PATH, "save", "info", empty});
    // An empty save is a valid answer and exits with 0; only the damaged file below gives 1, with
    // its message on the error stream.
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "no saved game (empty)\n");

    std::string bytes = TwoPlayerGame().Bytes();
    // Offset 4 holds the player count, and 9 is refused before the file's size is compared with
    // it.
    PutInt(bytes, 4, 9);
    const std::string damaged = folder.Write("damaged.dat", bytes).string();
    const test::ProcessResult bad = test::RunProcess({TYKELET_DATA_PATH, "save", "info", damaged});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, damaged + ": damaged: player count is 9\n");
}

} // namespace
