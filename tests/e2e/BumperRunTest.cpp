// The bumper cars run alone by the robot on the real game program, headless
// on the virtual clock: playing to win it wins every level from the one it
// starts on, playing to lose it loses the first.
#include "ActivityRuns.h"

namespace {

using BumperRuns = test::ActivityRuns;

TEST_F(BumperRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("bumper", start, "win");
        EXPECT_EQ(outcome.levels, Levels(start, 3, "won")) << "from level " << start;
        EXPECT_EQ(outcome.result, "won") << "from level " << start;
    }
}

TEST_F(BumperRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= 3; ++start) {
        const test::ActivityOutcome outcome = Run("bumper", start, "lose");
        EXPECT_EQ(outcome.levels, Levels(start, start, "lost")) << "from level " << start;
        EXPECT_EQ(outcome.result, "lost") << "from level " << start;
    }
}

} // namespace
