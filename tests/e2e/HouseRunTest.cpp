// The haunted house run alone by the robot on the real game program,
// headless on the virtual clock: playing to win it sucks up every ghost it
// needs on each level from the one it starts on, through the house's doors;
// playing to lose it waits in a corner until the clock runs out.
#include "ActivityRuns.h"

namespace {

using HouseRuns = test::ActivityRuns;

TEST_F(HouseRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("house", start, "win");
        EXPECT_EQ(outcome.levels, Levels(start, 3, "won")) << "from level " << start;
        EXPECT_EQ(outcome.result, "won") << "from level " << start;
    }
}

TEST_F(HouseRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("house", start, "lose");
        EXPECT_EQ(outcome.levels, Levels(start, start, "lost")) << "from level " << start;
        EXPECT_EQ(outcome.result, "lost") << "from level " << start;
    }
}

} // namespace
