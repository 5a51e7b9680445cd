// The mini golf run alone by the robot on the real game program, headless on
// the virtual clock: playing to win it wins every level from the one it
// starts on, playing to lose it loses the first.
#include "ActivityRun.h"

namespace {

using GolfRuns = test::ActivityRuns;

TEST_F(GolfRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("minigolf", start, "win");
        EXPECT_EQ(outcome.levels, WonFrom(start)) << "from level " << start;
        EXPECT_EQ(outcome.result, "won") << "from level " << start;
    }
}

TEST_F(GolfRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("minigolf", start, "lose");
        EXPECT_EQ(outcome.levels, (std::vector<std::pair<int64_t, std::string>>{{start, "lost"}}))
            << "from level " << start;
        EXPECT_EQ(outcome.result, "lost") << "from level " << start;
    }
}

} // namespace
