// The mini golf run alone by the robot on the real game program, headless on
// the virtual clock: playing to win it wins every level from the one it
// starts on, playing to lose it loses the first.
#include "ActivityRun.h"

namespace {

using GolfRuns = test::ActivityRuns;

TEST_F(GolfRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    ExpectWinsFromEachLevel("minigolf");
}

TEST_F(GolfRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    ExpectLosesEachLevel("minigolf");
}

} // namespace
