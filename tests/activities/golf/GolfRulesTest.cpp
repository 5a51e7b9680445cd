// The mini golf's arithmetic: where a shot settles, which obstacles the last
// level blocks, what each target scores and sounds like.
#include "activities/golf/GolfRules.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Twelve targets share the dial evenly: 96 steps put one on every 8th step, 72 on every 6th, so
// step 88 of 96 is target 11. On level 2 a half turn of 48 holds all twelve, 4 steps apart, so
// step 52 is 4 into the second half and gives target 1.
TEST(GolfRules, AShotSettlesOnlyWhereTheDialStandsOnATarget) {
    const struct {
        int32_t step;
        int32_t steps;
        int32_t level;
        int expected; // -1: the dial runs on
    } cases[] = {
        {0, 96, 0, 0},
        {8, 96, 0, 1},
        {7, 96, 0, -1},
        {9, 96, 0, -1},
        {88, 96, 0, 11},
        {95, 96, 0, -1},
        {6, 72, 1, 1},
        {5, 72, 1, -1},
        {66, 72, 1, 11},
        // The last level passes every target once in each half turn.
        {4, 96, 2, 1},
        {44, 96, 2, 11},
        {48, 96, 2, 0},
        {52, 96, 2, 1},
        {47, 96, 2, -1},
        {92, 96, 2, 11},
        {2, 96, 2, -1},
    };
    for (const auto& c : cases) {
        // An empty result becomes -1, which no target uses.
        const std::optional<int> target = golf::SettledTarget(c.step, c.steps, c.level);
        EXPECT_EQ(target.value_or(-1), c.expected)
            << "step " << c.step << " of " << c.steps << " on level " << c.level;
    }
}

// Even targets are obstacles, odd ones flags. Steps 0 to 47 block 0, 4 and 8, steps 48 to 95 block
// 2, 6 and 10; the cases at 47 and 48 pin the change.
TEST(GolfRules, HalfTheObstaclesAreBlockedInEachHalfTurnAndFlagsNever) {
    const struct {
        int target;
        int32_t step;
        bool blocked;
    } cases[] = {
        {0, 0, true},    {4, 10, true},  {8, 47, true},  {2, 0, false},   {6, 20, false},
        {10, 47, false}, {0, 48, false}, {8, 95, false}, {2, 48, true},   {6, 60, true},
        {10, 95, true},  {1, 0, false},  {3, 48, false}, {11, 95, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(golf::IsBlocked(c.target, c.step, 96), c.blocked)
            << "target " << c.target << " at step " << c.step;
    }
}

TEST(GolfRules, ObstaclesLowerTheCounterAndEachArrivalHasItsSound) {
    const char* const kObstacles[] = {"eskimo", "wigwam",        "windmill",
                                      "castle", "helterskelter", "office"};
    for (int target = 0; target < golf::kTargets; ++target) {
        const bool obstacle = target % 2 == 0;
        EXPECT_EQ(golf::TargetScore(target), obstacle ? -1 : 0) << target;
        const std::string expected =
            std::string("activities/minigolf/") + (obstacle ? kObstacles[target / 2] : "flag");
        EXPECT_EQ(golf::ArrivalSound(golf::kFirstTarget + target), expected) << target;
        // The rebound sound is the same for all twelve numbers, flags included, although a flag is
        // never blocked.
        EXPECT_STREQ(golf::ArrivalSound(golf::kFirstBlocked + target),
                     "activities/minigolf/rebound_windmill")
            << target;
    }
}

} // namespace
