// A fixture that runs one activity alone by the robot on the real game
// program, headless on the virtual clock, and reads back from the game log
// how each level and the whole run ended.
#pragma once

#include "platform/ChildProcess.h"
#include "support/JsonValue.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace test {

// Run starts the game as a child process steered by environment variables alone, then turns the
// JSON lines of its log into an ActivityOutcome. A test compares the levels in it with a list
// built by Levels, and the result with a plain string. SetUp has to come first, since the child is
// pointed at the runtime folder made there. Runs within one test share a home folder and so a
// settings file, but each writes a log of its own.
struct ActivityOutcome {
    std::vector<std::pair<int64_t, std::string>> levels; // level, result
    std::string result;                                  // of the whole run
};

class ActivityRuns : public ::testing::Test {
protected:
    // The limit holds for each child, not for the test: three runs in a row may take up to 3 *
    // 300000 ms, a quarter of an hour.
    static constexpr uint32_t kRunTimeoutMs = 300000;

    void SetUp() override {
        if (!std::filesystem::exists(TYKELET_DATA_DIR "/install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " TYKELET_DATA_DIR;
        }
        std::filesystem::create_directories(m_home / "run");
        // The XDG rules want the runtime folder open to its owner alone (mode 0700), while
        // create_directories leaves the mode to the umask.
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    }

    // TYKELET_ACTIVITY=activity:level with the robot playing to aim.
    ActivityOutcome Run(const std::string& activity, int level, const char* aim) {
        // The name keeps the runs of one test apart: bumper, 2 and win give "bumper2win", so no
        // run reads the events of another.
        const std::string log = (m_home / (activity + std::to_string(level) + aim)).string();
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
                                   "TYKELET_ACTIVITY=" + activity + ":" + std::to_string(level),
                               },
                               kRunTimeoutMs);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that answers one. After a failed run the log is still read, as far as it goes.
        EXPECT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        ActivityOutcome outcome;
        // Levels are kept in the order the log ends them, and other events are passed over.
        // Without an activity_end event the result stays empty, which matches neither "won" nor
        // "lost".
        for (const JsonValue& event : ReadJsonLines(log)) {
            const std::string& name = event["event"].text;
            if (name == "level_end") {
                EXPECT_EQ(event["activity"].text, activity);
                outcome.levels.emplace_back(int64_t(event["level"].number), event["result"].text);
            } else if (name == "activity_end") {
                outcome.result = event["result"].text;
            }
        }
        return outcome;
    }

    // Levels start to 3, each with the same result.
    static std::vector<std::pair<int64_t, std::string>> Levels(int start, int last,
                                                               const char* result) {
        std::vector<std::pair<int64_t, std::string>> levels;
        // Both ends count: 2 and 3 with "won" give {2, won}, {3, won}, and equal ends give a
        // single level.
        for (int level = start; level <= last; ++level) {
            levels.emplace_back(level, result);
        }
        return levels;
    }

    TempDir m_home;
};

} // namespace test
