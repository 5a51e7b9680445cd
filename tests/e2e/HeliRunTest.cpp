// The helicopter run alone by the robot on the real game program, headless
// on the virtual clock: playing to win it hooks fifteen sacks on every level
// from the one it starts on, playing to lose it never lowers the hook.
#include "ActivityRun.h"

namespace {

using HeliRuns = test::ActivityRuns;

TEST_F(HeliRuns, PlayingToWinWinsEveryLevelFromTheFirstSecondOrThird) {
    for (int start = 1; start <= 3; ++start) {
        ExpectWonFrom("heli", start);
    }
}

TEST_F(HeliRuns, PlayingToLoseLosesTheLevelItStartsOn) {
    for (int start = 1; start <= 3; ++start) {
        ExpectLostAt("heli", start);
    }
}

} // namespace
