// Each built activity run alone by the robot on the real game program,
// headless on the virtual clock: playing to win it wins every level from the
// one it starts on, playing to lose it loses the first.
#include "GameHome.h"
#include "support/JsonValue.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using test::JsonValue;

// Five minutes for one run of the program, which may play through several levels.
constexpr uint32_t kRunTimeoutMs = 300000;

// What one run wrote to its game log, with the levels in the order they ended. The result stays
// empty if the log has no activity_end, so a run that stops early can't match "won" or "lost".
struct Outcome {
    std::vector<std::pair<int64_t, std::string>> levels; // level, result
    std::string result;                                  // of the whole run
};

struct Activity {
    const char* name; // as TYKELET_ACTIVITY takes it
    int levels;
};

class ActivityRuns : public GameHomeTest, public ::testing::WithParamInterface<Activity> {
protected:
    // Starts the game with the activity, level and aim set through its environment, waits for it
    // to end, and rebuilds the outcome from the log it wrote.
    Outcome Run(int level, const char* aim) {
        const std::string name = GetParam().name;
        // Activity, level and aim are all in the file name, such as heli2win, so the runs within
        // one test don't read each other's events.
        const std::string log = (m_home / (name + std::to_string(level) + aim)).string();
        const platform::ChildResult run = RunGame(
            {
                "TYKELET_VIRTUAL_CLOCK=1",
                "TYKELET_GAMELOG=" + log,
                "TYKELET_ROBOT=7",
                "TYKELET_ROBOT_AIM=" + std::string(aim),
                "TYKELET_ACTIVITY=" + name + ":" + std::to_string(level),
            },
            kRunTimeoutMs);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns an Outcome. The log is read even after a bad exit.
        EXPECT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        Outcome outcome;
        for (const JsonValue& event : test::ReadJsonLines(log)) {
            const std::string& what = event["event"].text;
            // Events of other kinds are skipped, so the log may gain new ones without upsetting
            // these tests.
            if (what == "level_end") {
                EXPECT_EQ(event["activity"].text, name);
                outcome.levels.emplace_back(int64_t(event["level"].number), event["result"].text);
            } else if (what == "activity_end") {
                outcome.result = event["result"].text;
            }
        }
        return outcome;
    }
};

TEST_P(ActivityRuns, PlayingToWinWinsEveryLevelFromTheOneItStartsOn) {
    for (int start = 1; start <= GetParam().levels; ++start) {
        const Outcome outcome = Run(start, "win");
        std::vector<std::pair<int64_t, std::string>> expected;
        // A win must lead on to the next level: with three levels, a start at 2 has to give (2,
        // won) and (3, won), in that order and nothing more.
        for (int level = start; level <= GetParam().levels; ++level) {
            expected.emplace_back(level, "won");
        }
        EXPECT_EQ(outcome.levels, expected) << "from level " << start;
        EXPECT_EQ(outcome.result, "won") << "from level " << start;
    }
}

TEST_P(ActivityRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= GetParam().levels; ++start) {
        const Outcome outcome = Run(start, "lose");
        // The list must hold exactly one entry, so this also checks that a lost level ends the run
        // with no second try and no next level.
        EXPECT_EQ(outcome.levels, (std::vector<std::pair<int64_t, std::string>>{{start, "lost"}}))
            << "from level " << start;
        EXPECT_EQ(outcome.result, "lost") << "from level " << start;
    }
}

// The level counts set how many starts are tried, so they must match the game's. The lambda puts
// the activity's name at the end of the test's name; GoogleTest wants such names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Built, ActivityRuns,
                         ::testing::Values(Activity{"bumper", 3}, Activity{"heli", 3},
                                           Activity{"minigolf", 3}, Activity{"house", 3}),
                         [](const auto& run) { return std::string(run.param.name); });

} // namespace
