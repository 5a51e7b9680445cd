// The bumper cars run alone by the robot on the real game program, headless
// on the virtual clock: playing to win it wins every level from the one it
// starts on, playing to lose it loses the first.
#include "platform/ChildProcess.h"
#include "support/JsonValue.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using test::JsonValue;

constexpr uint32_t kRunTimeoutMs = 300000;

struct Outcome {
    std::vector<std::pair<int64_t, std::string>> levels; // level, result
    std::string result;                                  // of the whole run
};

class BumperRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TYKELET_DATA_DIR "/install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " TYKELET_DATA_DIR;
        }
        std::filesystem::create_directories(m_home / "run");
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    }

    Outcome Run(int level, const char* aim) {
        const std::string log = (m_home / ("bumper" + std::to_string(level) + aim)).string();
        const platform::ChildResult run =
            platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"},
                               {
                                   "XDG_RUNTIME_DIR=" + (m_home / "run").string(),
                                   "XDG_DATA_HOME=" + (m_home / "data").string(),
                                   "TYKELET_SETTINGS=" + (m_home / "settings.reg").string(),
                                   "TYKELET_VIRTUAL_CLOCK=1",
                                   "SDL_VIDEODRIVER=dummy",
                                   "SDL_AUDIODRIVER=dummy",
                                   "TYKELET_GAMELOG=" + log,
                                   "TYKELET_ROBOT=7",
                                   "TYKELET_ROBOT_AIM=" + std::string(aim),
                                   "TYKELET_ACTIVITY=bumper:" + std::to_string(level),
                               },
                               kRunTimeoutMs);
        EXPECT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        Outcome outcome;
        for (const JsonValue& event : test::ReadJsonLines(log)) {
            const std::string& name = event["event"].text;
            if (name == "level_end") {
                EXPECT_EQ(event["activity"].text, "bumper");
                outcome.levels.emplace_back(int64_t(event["level"].number), event["result"].text);
            } else if (name == "activity_end") {
                outcome.result = event["result"].text;
            }
        }
        return outcome;
    }

    test::TempDir m_home;
};

TEST_F(BumperRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    for (int start = 1; start <= 3; ++start) {
        const Outcome outcome = Run(start, "win");
        std::vector<std::pair<int64_t, std::string>> expected;
        for (int level = start; level <= 3; ++level) {
            expected.emplace_back(level, "won");
        }
        EXPECT_EQ(outcome.levels, expected) << "from level " << start;
        EXPECT_EQ(outcome.result, "won") << "from level " << start;
    }
}

TEST_F(BumperRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= 3; ++start) {
        const Outcome outcome = Run(start, "lose");
        EXPECT_EQ(outcome.levels, (std::vector<std::pair<int64_t, std::string>>{{start, "lost"}}))
            << "from level " << start;
        EXPECT_EQ(outcome.result, "lost") << "from level " << start;
    }
}

} // namespace
