// The real game program with the game log and the robot switched on from the
// environment, headless on the virtual clock: a good set-up runs and ends
// cleanly, a bad one stops at start-up with status 2 and says what is wrong.
#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Run adds the common environment to the entries a test hands it and starts the game with a script
// that closes it at 40. One test gives it a valid set-up and checks the shape of the game log; the
// other goes through a table of invalid ones and checks status, message and trace. The home folder
// is shared by all the runs of a test, so log and trace paths stay the same from one run to the
// next.
class PlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_home / "run");
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    }

    platform::ChildResult Run(std::vector<std::string> env) {
        // env is the function's own copy, so the table of cases below stays unchanged. A test
        // should not pass a name listed here, or it would be in the list twice.
        env.insert(env.end(), {
                                  "XDG_RUNTIME_DIR=" + (m_home / "run").string(),
                                  "TYKELET_SETTINGS=" + (m_home / "settings.reg").string(),
                                  "TYKELET_VIRTUAL_CLOCK=1",
                                  "TYKELET_SCRIPT=40:close",
                                  "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy",
                                  "DISPLAY",
                                  "TYKELET_TRACE=" + Trace().string(),
                              });
        return platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"}, env, 30000);
    }

    // Used both to tell the game where to write and to read the file back, so the two cannot drift
    // apart.
    std::filesystem::path Trace() const { return m_home / "trace.txt"; }

    test::TempDir m_home;
};

TEST_F(PlayRun, WithTheLogAndTheRobotTheGameRunsAndEndsCleanly) {
    const std::string log = (m_home / "game.log").string();
    // The old line does not have the form checked below, so the test fails if the game appends to
    // an existing log instead of starting it afresh.
    m_home.Write("game.log", "left from an older run\n");
    const auto run = Run({"TYKELET_GAMELOG=" + log, "TYKELET_ROBOT=1", "TYKELET_ROBOT_PLAYERS=r",
                          "TYKELET_ROBOT_SAVED=new"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(log));
    std::istringstream lines(test::ReadFileBytes(log));
    for (std::string line; std::getline(lines, line);) {
        // Checking both ends of the line also catches one that was cut short or run together with
        // other text.
        EXPECT_TRUE(line.starts_with("{\"tick\":") && line.ends_with("}")) << line;
    }
}

TEST_F(PlayRun, ABadSetUpStopsAtStartUpWithStatus2) {
    // Each case breaks one rule. In "rq" the r is fine and only q is refused; in "bb" both letters
    // are valid but repeated; "bumper:4" has a known name with a level outside 1 to 3. The last
    // case names a log in folders that were never made, so opening it fails with the system's own
    // message.
    const struct {
        std::vector<std::string> env;
        std::string message;
    } cases[] = {
        {{"TYKELET_ROBOT=1", "TYKELET_ROBOT_PLAYERS=rq"},
         "TYKELET_ROBOT_PLAYERS=\"rq\" not understood: q is not one of the letters r, y, b, g"},
        {{"TYKELET_ROBOT=1", "TYKELET_ROBOT_PLAYERS=bb"},
         "TYKELET_ROBOT_PLAYERS=\"bb\" not understood: b is given twice"},
        {{"TYKELET_ROBOT=one"}, "TYKELET_ROBOT=\"one\" not understood"},
        {{"TYKELET_ROBOT=1", "TYKELET_ROBOT_SAVED=later"},
         "TYKELET_ROBOT_SAVED=\"later\" not understood"},
        {{"TYKELET_ROBOT=1", "TYKELET_ROBOT_AIM=draw"},
         "TYKELET_ROBOT_AIM=\"draw\" not understood: either win or lose"},
        {{"TYKELET_ACTIVITY=dodgems:1"},
         "TYKELET_ACTIVITY=\"dodgems:1\" not understood: no activity is called that; NAME:LEVEL, "
         "NAME one of roller, house, water, heli, minigolf, bumper, ferris, merry"},
        {{"TYKELET_ACTIVITY=bumper:4"},
         "TYKELET_ACTIVITY=\"bumper:4\" not understood: the level is 1, 2 or 3"},
        {{"TYKELET_GAMELOG=" + (m_home / "no" / "such" / "game.log").string()},
         "TYKELET_GAMELOG=\"" + (m_home / "no" / "such" / "game.log").string() +
             "\" cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto run = Run(c.env);
        // A run that did not exit ends the whole test, while a wrong status or message is noted
        // and the next case still runs.
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitStatus, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // An empty trace shows that the set-up was refused before the game wrote its first trace
        // line.
        EXPECT_EQ(test::ReadFileBytes(Trace()), "") << "the game never started";
    }
}

} // namespace
