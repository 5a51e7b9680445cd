// The bumper cars run alone by the robot on the real game program, headless
// on the virtual clock: playing to win it wins every level from the one it
// starts on, playing to lose it loses the first.
#include "ActivityRun.h"

namespace {

using BumperRuns = test::ActivityRuns;

TEST_F(BumperRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    ExpectWinsFromEachLevel("bumper");
}

TEST_F(BumperRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    ExpectLosesEachLevel("bumper");
}

} // namespace
