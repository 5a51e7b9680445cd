// The helicopter's rules without sprites: how fast a tug sails with the bags
// it has left and the bow wave that shows it, the sinking picture by bags
// and direction, the helicopter's flight limits and turns, and the boxes
// the hook, the tugs and the speedboat are tested with.
#include "activities/heli/HeliRules.h"

#include <gtest/gtest.h>

namespace {

using namespace heli;

TEST(HeliRules, ATugSailsFasterTheFewerBagsItCarriesAndShowsABiggerWave) {
    const struct {
        int32_t bags;
        int32_t cap;
        int32_t step; // of ten
    } cases[] = {
        {3, 2 * kOne, 3},
        {1, 3 * kOne, 2},
        {2, 3 * kOne, 2},
        {0, 4 * kOne, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedCap(c.bags), c.cap) << c.bags;
        EXPECT_EQ(WaveStep(c.cap, 10), c.step) << c.bags;
    }
    EXPECT_EQ(WaveStep(0, 10), 5); // standing still: no wave
    // From standstill it takes 128 ticks to reach 2 pixels per tick.
    EXPECT_EQ(128 * kAccel, 2 * kOne);
}

TEST(HeliRules, ASunkTugShowsTheBagsStillAboardFacingItsWay) {
    const struct {
        int32_t bags;
        int32_t fromLeft;
        int32_t sequence;
    } cases[] = {
        {0, 0, 0}, {1, 0, 2}, {2, 0, 1}, {3, 0, 3}, {0, 1, 4}, {1, 1, 6}, {2, 1, 5}, {3, 1, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SinkSequence(c.bags, c.fromLeft), c.sequence) << c.bags << " " << c.fromLeft;
    }
}

TEST(HeliRules, TheHelicopterClosesInOnTheMouseAndKeepsItsBodyBetweenTheLimits) {
    const struct {
        Flight from;
        int32_t mouseX, mouseY;
        Flight to;
    } cases[] = {
        {{320, 240}, 322, 242, {320, 240}},  // within 4 pixels: still
        {{320, 240}, 420, 240, {325, 240}},  // a twentieth of the way
        {{320, 240}, 920, 240, {330, 240}},  // at most 200 counted
        {{320, 92}, 320, 0, {320, 90}},      // the top limit, 70 + 40 / 2
        {{320, 419}, 320, 479, {320, 420}},  // the bottom limit, 440 - 40 / 2
        {{600, 240}, 2000, 240, {610, 240}}, // not held sideways
    };
    for (const auto& c : cases) {
        const Flight to = Fly(c.from, c.mouseX, c.mouseY, 40);
        EXPECT_DOUBLE_EQ(to.x, c.to.x) << c.mouseX << "," << c.mouseY;
        EXPECT_DOUBLE_EQ(to.y, c.to.y) << c.mouseX << "," << c.mouseY;
    }
}

TEST(HeliRules, ItTurnsLeftAtOnceButRightOnlyBeyondTenPixels) {
    const struct {
        int32_t turn, a, m;
        TurnChange change;
    } cases[] = {
        {kAhead, 320, 319, {1, kLeft}},   {kAhead, 320, 330, {-1, kAhead}},
        {kAhead, 320, 331, {3, kRight}},  {kAhead, 320, 320, {-1, kAhead}},
        {kLeft, 320, 319, {-1, kLeft}},   {kLeft, 320, 320, {2, kAhead}},
        {kRight, 320, 324, {-1, kRight}}, {kRight, 320, 323, {4, kAhead}},
        {kRight, 320, 320, {4, kAhead}},  {kRight, 320, 200, {4, kAhead}},
    };
    for (const auto& c : cases) {
        const TurnChange change = NextTurn(c.turn, c.a, c.m);
        EXPECT_EQ(change.sequence, c.change.sequence) << c.turn << " " << c.m;
        EXPECT_EQ(change.turn, c.change.turn) << c.turn << " " << c.m;
    }
}

TEST(HeliRules, BoxesTouchAtTheirEdgesAndTheHookCatchesWithItsLowerLeft) {
    const Box bag{276, 210, 300, 236};
    EXPECT_TRUE(BoxesTouch(bag, {300, 236, 320, 260}));
    EXPECT_FALSE(BoxesTouch(bag, {301, 236, 320, 260}));
    EXPECT_FALSE(BoxesTouch(bag, {280, 237, 320, 260}));
    EXPECT_TRUE(SpansTouch(bag, {0, 400, 276, 480}));
    // The hook down at (320, 240): its frame and what catches.
    EXPECT_EQ(HookBox({310, 236, 350, 280}), (Box{310, 256, 330, 280}));
    // Clamped to the screen first.
    EXPECT_EQ(HookBox({-20, 460, 20, 504}), (Box{0, 480, 0, 480}));
}

TEST(HeliRules, TugsLeaveOnlyWhollyOffEitherSideAndAreMarkedOnlyWhollyOnScreen) {
    const Box launchedLeft{-146, 106, -34, 154}; // a tug at x -90
    const Box launchedRight{694, 106, 806, 154}; // at 750
    EXPECT_FALSE(OffScreen(launchedLeft));
    EXPECT_FALSE(OffScreen(launchedRight));
    EXPECT_TRUE(OffScreen({-202, 106, -90, 154}));
    EXPECT_FALSE(OffScreen({-201, 106, -89, 154}));
    EXPECT_TRUE(OffScreen({750, 106, 862, 154}));
    EXPECT_TRUE(WhollyOnScreen({0, 106, 640, 154}));
    EXPECT_FALSE(WhollyOnScreen({-1, 106, 111, 154}));
    EXPECT_FALSE(WhollyOnScreen({529, 106, 641, 154}));
}

} // namespace
