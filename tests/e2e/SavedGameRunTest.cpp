// A robot game killed with SIGKILL at random moments of its game time, run
// after run: every kill leaves a save that the game's reader loads, and the
// next run continues it from that save, with the saved player to roll.
#include "GameHome.h"
#include "board/SaveFile.h"
#include "platform/ChildProcess.h"
#include "support/JsonValue.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include <gtest/gtest.h>

namespace {

using test::JsonValue;

constexpr uint32_t kRunTimeoutMs = 120000;
constexpr int kRuns = 16;
// Kills fall within this many ticks of the moment a run first has a save of
// its own to leave: a few turns, so every step of a turn is hit in time.
constexpr int64_t kKillSpanTicks = 2500;

// Follows a growing game log line by line.
class LogFollower {
public:
    explicit LogFollower(std::string path) : m_path(std::move(path)) {}

    // Reads the lines written since the last call.
    void Catch() {
        std::ifstream in(m_path, std::ios::binary);
        in.seekg(std::streamoff(m_offset));
        std::string line;
        while (std::getline(in, line) && !in.eof()) {
            m_offset += line.size() + 1;
            m_events.push_back(test::ParseJson(line));
        }
    }

    const std::vector<JsonValue>& Events() const { return m_events; }
    int64_t LastTick() const { return m_events.empty() ? 0 : m_events.back()["tick"].number; }

    // The tick of the first event named name, or -1.
    int64_t FirstTick(std::string_view name) const {
        for (const JsonValue& event : m_events) {
            if (event["event"].text == name) {
                return event["tick"].number;
            }
        }
        return -1;
    }

private:
    std::string m_path;
    size_t m_offset = 0;
    std::vector<JsonValue> m_events;
};

class SavedGameRuns : public GameHomeTest {
protected:
    // One run of the game, the robot continuing the save or starting a new
    // game (saved), killed killSpan ticks after the moment the run has a
    // save of its own: its first save, or the first turn of the game it
    // loaded; a new game chosen over a save is killed from its first turn,
    // before it saves. A run whose game ends first exits by itself.
    platform::ChildResult Run(int run, int64_t killSpan, LogFollower& log,
                              const std::string& saved = "continue") {
        const std::string logPath = (m_home / ("run" + std::to_string(run) + ".log")).string();
        log = LogFollower(logPath);
        return RunGame(
            {
                "TYKELET_SAVE=" + Save().string(),
                "TYKELET_VIRTUAL_CLOCK=1",
                "TYKELET_GAMELOG=" + logPath,
                "TYKELET_ROBOT=" + std::to_string(run + 1),
                "TYKELET_ROBOT_PLAYERS=rb",
                "TYKELET_ROBOT_SAVED=" + saved,
            },
            kRunTimeoutMs, [&] {
                log.Catch();
                const int64_t from =
                    log.FirstTick(log.FirstTick("load") >= 0 || saved == "new" ? "turn" : "save");
                return from >= 0 && log.FirstTick("game_end") < 0 &&
                       log.LastTick() >= from + killSpan;
            });
    }

    std::filesystem::path Save() const { return m_home / "data/save.dat"; }
};

const JsonValue* FirstEvent(const std::vector<JsonValue>& events, std::string_view name) {
    for (const JsonValue& event : events) {
        if (event["event"].text == name) {
            return &event;
        }
    }
    return nullptr;
}

TEST_F(SavedGameRuns, AGameKilledAtAnyMomentContinuesFromTheSaveItLeft) {
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int64_t> killSpan(0, kKillSpanTicks);
    std::optional<SavedGameRecord> saved; // what the last run left
    int loads = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        LogFollower log("");
        const platform::ChildResult result = Run(run, killSpan(random), log);
        log.Catch();
        const bool ended = FirstEvent(log.Events(), "game_end") != nullptr;
        ASSERT_TRUE(result.exited ? ended && result.exitStatus == 0 : !ended) << result.output;

        const JsonValue* load = FirstEvent(log.Events(), "load");
        if (saved) {
            // Continued from the save, with the saved player to roll.
            ASSERT_NE(load, nullptr) << result.output;
            EXPECT_EQ(FirstEvent(log.Events(), "game_start"), nullptr);
            const SavedPlayer& toRoll = saved->players[size_t(saved->currentPlayer)];
            const std::string colour(kColours[size_t(toRoll.colour)].name);
            EXPECT_EQ((*load)["player"].text, colour);
            EXPECT_EQ((*load)["from"].text, "save");
            const JsonValue* turn = FirstEvent(log.Events(), "turn");
            ASSERT_NE(turn, nullptr);
            EXPECT_EQ((*turn)["player"].text, colour);
            EXPECT_EQ((*turn)["square"].number, toRoll.square);
            EXPECT_EQ((*turn)["money"][colour].number, toRoll.money);
            ++loads;
        } else {
            EXPECT_EQ(load, nullptr);
        }

        // Whatever moment the kill hit, the file is whole.
        const DecodedSave left = DecodeSavedGame(test::ReadFileBytes(Save()));
        ASSERT_NE(left.contents, SaveContents::Damaged) << left.reason;
        saved.reset();
        if (left.contents == SaveContents::Game) {
            saved = left.game;
        }
    }
    EXPECT_GE(loads, kRuns / 2);

    // A new game chosen over the save marks it empty; the new game's first
    // turn is not saved.
    ASSERT_TRUE(saved);
    LogFollower log("");
    Run(kRuns, 0, log, "new");
    log.Catch();
    EXPECT_EQ(FirstEvent(log.Events(), "load"), nullptr);
    EXPECT_NE(FirstEvent(log.Events(), "game_start"), nullptr);
    EXPECT_EQ(DecodeSavedGame(test::ReadFileBytes(Save())).contents, SaveContents::Empty);
}

} // namespace
