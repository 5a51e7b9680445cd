// Recorded games on the real game program, headless: a game recorded on the
// virtual or the real clock replays on the virtual clock to the same game
// log byte for byte, with the player's settings file and saved games left
// as they were, even by a replay that ends on a critical error; the
// recordings kept in tests/data replay to the logs kept beside them; and a
// damaged recording stops its replay with a message naming the file and the
// tick, never a crash.
#include "GameHome.h"
#include "board/SaveFile.h"
#include "play/RecordFormat.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Generous: under the sanitizers a replay runs many times slower.
constexpr uint32_t kRunTimeoutMs = 600000;
constexpr int kStoppedReplay = 3;
constexpr int kRefusedStart = 2;

std::string SettingsFile(int frequency, bool threaded) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury "
                  "Tykelet\\1.00.000]\n\"Game Frequency\"=dword:%08x\n\"Thread "
                  "Enable\"=dword:%08x\n",
                  unsigned(frequency), unsigned(threaded));
    return text;
}

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
    const std::string text = test::ReadFileBytes(path);
    return {text.begin(), text.end()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class RecordedGames : public GameHomeTest {
protected:
    void SetUp() override {
        GameHomeTest::SetUp();
        UseSettings(25, true);
    }

    void UseSettings(int frequency, bool threaded) {
        m_home.Write("settings.reg", SettingsFile(frequency, threaded));
    }

    platform::ChildResult Run(std::vector<std::string> env) {
        return RunGame(std::move(env), kRunTimeoutMs);
    }

    platform::ChildResult RunRecorded(const std::string& name, bool virtualClock,
                                      const std::string& script,
                                      const std::vector<std::string>& more = {}) {
        std::vector<std::string> env{virtualClock ? "TYKELET_VIRTUAL_CLOCK=1"
                                                  : "TYKELET_VIRTUAL_CLOCK",
                                     "TYKELET_ROBOT=7",
                                     "TYKELET_ROBOT_PLAYERS=ry",
                                     "TYKELET_SCRIPT=" + script,
                                     "TYKELET_GAMELOG=" + Path(name + ".log"),
                                     "TYKELET_RECORD=" + Path(name + ".tykrec")};
        env.insert(env.end(), more.begin(), more.end());
        return Run(std::move(env));
    }

    // The robot's game, recorded; answers its log.
    std::string Record(const std::string& name, bool virtualClock, const std::string& script,
                       const std::vector<std::string>& more = {}) {
        const platform::ChildResult run = RunRecorded(name, virtualClock, script, more);
        EXPECT_TRUE(run.exited && run.exitStatus == 0) << run.output;
        return test::ReadFileBytes(Path(name + ".log"));
    }

    platform::ChildResult Replay(const std::string& recording, const std::string& log) {
        return Run(
            {"TYKELET_VIRTUAL_CLOCK=1", "TYKELET_GAMELOG=" + log, "TYKELET_REPLAY=" + recording});
    }

    std::string Path(const std::string& name) const { return (m_home / name).string(); }
};

struct RoundTrip {
    const char* name;
    bool virtualClock;
    int frequency;
    bool threaded;
    const char* script;
};

// The front end takes some 18 seconds of game time before the robot plays,
// so the real clock's game lasts 25 seconds, at twice the usual frequency.
// The focus changes bring the activation, the pause and the display restore
// in.
const RoundTrip kRoundTrips[] = {
    {"virtual-threaded", true, 25, true, "900:focus-lost,950:focus-gained,2000:close"},
    {"virtual-single", true, 25, false, "1500:close"},
    {"real-threaded", false, 50, true, "1000:focus-lost,1020:focus-gained,1250:close"},
};

TEST_F(RecordedGames, ReplaysWriteTheLogOfTheRecordedGame) {
    for (const RoundTrip& trip : kRoundTrips) {
        SCOPED_TRACE(trip.name);
        UseSettings(trip.frequency, trip.threaded);
        const std::string recorded = Record(trip.name, trip.virtualClock, trip.script);
        ASSERT_NE(recorded.find("\"event\":\"game_start\""), std::string::npos) << recorded;
        ASSERT_NE(recorded.find("\"event\":\"robot-move\""), std::string::npos);

        // The replay is played with the player's own settings in the file.
        UseSettings(25, true);
        const std::string replayLog = Path(std::string(trip.name) + "-replay.log");
        const platform::ChildResult run =
            Replay(Path(std::string(trip.name) + ".tykrec"), replayLog);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(test::ReadFileBytes(replayLog), recorded);
        const std::string settings = test::ReadFileBytes(m_home / "settings.reg");
        EXPECT_NE(settings.find("\"Game Frequency\"=dword:00000019"), std::string::npos)
            << settings;
        EXPECT_NE(settings.find("\"Thread Enable\"=dword:00000001"), std::string::npos) << settings;
    }
}

// The first game leaves a save, which the second continues; the replay of
// the second continues it too, whatever save the player has by then, and
// leaves that one as it is.
TEST_F(RecordedGames, AReplayContinuesTheRecordedSaveAndLeavesThePlayersOwn) {
    const std::filesystem::path save = m_home / "data/tykelet/save.dat";
    const std::filesystem::path backup = m_home / "data/tykelet/save.dat.bak";
    Record("first", true, "1500:close");
    ASSERT_EQ(DecodeSavedGame(test::ReadFileBytes(save)).contents, SaveContents::Game);
    const std::string continued =
        Record("continued", true, "1500:close", {"TYKELET_ROBOT_SAVED=continue"});
    ASSERT_NE(continued.find("\"event\":\"load\""), std::string::npos) << continued;
    EXPECT_NE(continued.find("\"from\":\"save\""), std::string::npos);
    EXPECT_EQ(continued.find(m_home.Path().string()), std::string::npos) << "the log names no path";

    m_home.Write("data/tykelet/save.dat", EncodeEmptySave());
    std::filesystem::remove(backup);
    const platform::ChildResult run = Replay(Path("continued.tykrec"), Path("replay.log"));
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(test::ReadFileBytes(Path("replay.log")), continued);
    EXPECT_EQ(test::ReadFileBytes(save), EncodeEmptySave());
    EXPECT_FALSE(std::filesystem::exists(backup));
}

// A critical error writes every setting back; a replay's must not put the
// recorded ones in the player's file.
TEST_F(RecordedGames, AReplayEndingOnACriticalErrorLeavesTheSettingsFileAsItWas) {
    m_home.Write("settings.reg",
                 SettingsFile(50, true) + InstallWithout("data/gfx/boardgfx/mouseptr.gas"));
    const platform::ChildResult recorded = RunRecorded("critical", true, "1500:close");
    ASSERT_TRUE(recorded.exited) << recorded.output;
    ASSERT_EQ(recorded.exitStatus, 1) << recorded.output;

    std::string settings = test::ReadFileBytes(m_home / "settings.reg");
    const std::string recordedFrequency = "\"Game Frequency\"=dword:00000032";
    const size_t at = settings.find(recordedFrequency);
    ASSERT_NE(at, std::string::npos) << settings;
    settings.replace(at, recordedFrequency.size(), "\"Game Frequency\"=dword:00000019");
    m_home.Write("settings.reg", settings);

    const platform::ChildResult run = Replay(Path("critical.tykrec"), Path("replay.log"));
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("Critical Error"), std::string::npos) << run.output;
    EXPECT_EQ(test::ReadFileBytes(m_home / "settings.reg"), settings);
}

TEST_F(RecordedGames, StoredRecordingsReplayToTheirLogs) {
    const std::filesystem::path folder = test::TestData("recorded");
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".tykrec") {
            continue;
        }
        SCOPED_TRACE(file.path().filename().string());
        const std::string log = Path(file.path().stem().string() + ".log");
        const platform::ChildResult run = Replay(file.path().string(), log);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        std::filesystem::path stored = file.path();
        EXPECT_EQ(test::ReadFileBytes(log), test::ReadFileBytes(stored.replace_extension(".log")));
        ++replayed;
    }
    EXPECT_GE(replayed, 1) << "no recordings in " << folder;
}

struct Damage {
    const char* name;
    int exitStatus;
    const char* message; // followed by the tick
};

TEST_F(RecordedGames, ADamagedRecordingStopsNamingTheFileAndTheTick) {
    const std::string name = "whole";
    Record(name, true, "1500:close");
    const std::vector<uint8_t> whole = Bytes(Path(name + ".tykrec"));
    ASSERT_GT(whole.size(), 1000u);

    // Cut in the middle: the ticks before the cut replay, the cut one stops.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    uint32_t cutTick = 0;
    {
        CRecordDecoder decoder(cut);
        RecordHeader header;
        ASSERT_FALSE(decoder.Header(header).has_value());
        RecordedTick tick;
        RecordDamage unused;
        while (decoder.NextTick(tick, unused) == CRecordDecoder::Next::Tick) {
            ++cutTick;
        }
        --cutTick;
    }
    std::vector<uint8_t> badMagic = whole;
    badMagic[0] ^= 0xFF;
    std::vector<uint8_t> version = whole;
    version[kRecordMagic.size()] = 9;
    // After the whole first tick (its end byte comes first), a game-log line
    // longer than any may be.
    std::vector<uint8_t> oversized = CRecordEncoder::Header({});
    oversized.insert(oversized.end(), {0, 8, 0xFF, 0xFF, 0x03});

    const std::vector<std::pair<std::vector<uint8_t>, Damage>> cases{
        {badMagic, {"bad-magic", kRefusedStart, "is damaged at tick 0: it is not a recorded game"}},
        {version, {"version", kRefusedStart, "is damaged at tick 0: it is of version 9"}},
        {oversized, {"oversized", kRefusedStart, "is damaged at tick 1: a game-log line's length"}},
        {cut, {"cut", kStoppedReplay, "stops at tick "}},
    };
    for (const auto& [bytes, damage] : cases) {
        SCOPED_TRACE(damage.name);
        const std::string file = Path(std::string(damage.name) + ".tykrec");
        WriteBytes(file, bytes);
        const platform::ChildResult run = Replay(file, Path(std::string(damage.name) + ".log"));
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, damage.exitStatus) << run.output;
        EXPECT_NE(run.output.find("TYKELET_REPLAY=\"" + file + "\" " + damage.message),
                  std::string::npos)
            << run.output;
        if (std::string_view(damage.name) == "cut") {
            const bool named = run.output.find("stops at tick " + std::to_string(cutTick) + ":") !=
                                   std::string::npos ||
                               run.output.find("stops at tick " + std::to_string(cutTick + 1) +
                                               ":") != std::string::npos;
            EXPECT_TRUE(named) << "cut inside tick " << cutTick << ": " << run.output;
        }
    }
}

} // namespace
