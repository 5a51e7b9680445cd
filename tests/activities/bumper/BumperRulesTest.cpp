// The bumper cars' arena and driving rules: spots, zones, posts and walls,
// headings and turns, a tick's drive and two cars pushed apart.
#include "activities/bumper/BumperRules.h"

#include <gtest/gtest.h>

namespace {

using namespace bumper;

TEST(BumperRules, BalloonSpotsStandOnTheirPerspectiveGrid) {
    const struct {
        int cell;
        double x, y;
    } cases[] = {{0, 143, 153}, {9, 545, 153},  {19, 551, 172},
                 {90, 67, 387}, {99, 623, 387}, {45, 367, 238}};
    for (const auto& c : cases) {
        EXPECT_EQ(BalloonSpot(c.cell).x, c.x) << c.cell;
        EXPECT_EQ(BalloonSpot(c.cell).y, c.y) << c.cell;
    }
}

TEST(BumperRules, SplatZonesAreStretchedEllipsesWithAnOpenEdge) {
    const SplatZone& ice1 = kSplatZones[0]; // (160, 330), radius 50, stretch 1.3
    EXPECT_TRUE(InZone(ice1, 160, 330));
    EXPECT_TRUE(InZone(ice1, 224, 330));  // 64 / 1.3 < 50
    EXPECT_FALSE(InZone(ice1, 226, 330)); // 66 / 1.3 > 50
    EXPECT_FALSE(InZone(ice1, 160, 380)); // exactly on the edge is outside
    EXPECT_TRUE(InZone(ice1, 160, 281));
    int ice = 0;
    for (const SplatZone& zone : kSplatZones) {
        ice += zone.ice ? 1 : 0;
    }
    EXPECT_EQ(ice, 5);
    EXPECT_TRUE(kSplatZones[4].ice);
    EXPECT_FALSE(kSplatZones[5].ice);
}

TEST(BumperRules, PostsPushCarsOutAndWallsHoldThem) {
    const struct {
        Vec in;
        Vec out;
    } cases[] = {
        {{10, 100}, {120, 100}},  // into the left post: out along the radius
        {{30, 110}, {113, 137}},  // 120 / sqrt(1000) * (30, 10), truncated
        {{630, 100}, {520, 100}}, // the right post
        {{320, 240}, {320, 240}},  {{700, 500}, {620, 430}}, // the walls
        {{5.7, 300.9}, {20, 300}}, {{250.9, 71.5}, {250, 71}},
    };
    for (const auto& c : cases) {
        const Vec out = ApplyPosts(c.in);
        EXPECT_EQ(out.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(out.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST(BumperRules, HeadingsFollowTheMoveLinearlyInEachQuadrant) {
    const struct {
        double dx, dy;
        int heading;
    } cases[] = {{0, 1, 0},  {-1, 0, 16},  {0, -1, 32}, {1, 0, 48}, {-1, 1, 11},
                 {1, 1, 53}, {-1, -1, 21}, {1, -1, 43}, {0, 0, 0},  {1, 0.001, 48}};
    for (const auto& c : cases) {
        EXPECT_EQ(DesiredHeading(c.dx, c.dy), c.heading) << c.dx << "," << c.dy;
    }
}

TEST(BumperRules, TurnsFourStepsTheShortWayRound) {
    const struct {
        int cur, want, next;
    } cases[] = {
        {0, 50, 60},                            // down from 0 wraps to 60
        {60, 2, 0},                             // up from 60 wraps to 0
        {10, 12, 12},                           // near enough: straight onto it
        {10, 20, 14}, {20, 10, 16}, {5, 40, 1}, // more than half a turn: the other way
        {40, 5, 44},  {33, 33, 33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurnTowards(c.cur, c.want), c.next) << c.cur << " to " << c.want;
    }
}

Car PlayerAt(double x, double y, double tx, double ty) {
    Car car;
    car.active = true;
    car.x = x;
    car.y = y;
    car.targetX = tx;
    car.targetY = ty;
    car.speed = 0.1;
    return car;
}

TEST(BumperRules, ACarCoversAFractionOfTheWayAThirdInFloss) {
    Car car = PlayerAt(320, 240, 420, 240);
    MoveCar(car, 56);
    EXPECT_DOUBLE_EQ(car.x, 330);
    EXPECT_DOUBLE_EQ(car.y, 240);
    EXPECT_EQ(car.heading, 60); // turning towards 48 (right), 4 steps a tick

    Car far = PlayerAt(100.9, 240, 620, 240); // at most 100 of the distance counts
    MoveCar(far, 56);
    EXPECT_DOUBLE_EQ(far.x, 110);

    Car stuck = PlayerAt(320, 240, 420, 240);
    stuck.stuck = true;
    MoveCar(stuck, 56);
    EXPECT_DOUBLE_EQ(stuck.x, 320 + 100.0 / 3 * 0.1);

    Car spinning = PlayerAt(320, 240, 420, 240);
    spinning.spinning = true;
    spinning.heading = 62;
    MoveCar(spinning, 56);
    EXPECT_EQ(spinning.heading, 2); // spins on whatever the way
    EXPECT_DOUBLE_EQ(spinning.x, 330);
}

TEST(BumperRules, TheCarsFrameStaysBetweenTheTopAndBottomWalls) {
    Car up = PlayerAt(320, 100, 320, 0);
    MoveCar(up, 56);
    EXPECT_DOUBLE_EQ(up.y, 98); // 70 + 56 / 2
    Car down = PlayerAt(320, 400, 320, 480);
    MoveCar(down, 57);
    EXPECT_DOUBLE_EQ(down.y, 402); // 430 - 57 / 2, halved in whole pixels
    Car noFrame = PlayerAt(320, 80, 320, 0);
    MoveCar(noFrame, 0);
    EXPECT_DOUBLE_EQ(noFrame.y, 72);
}

TEST(BumperRules, TouchingCarsArePushedApartAlongTheirLine) {
    Car player = PlayerAt(300, 240, 0, 0);
    Car ravi = PlayerAt(320.8, 240, 0, 0);
    ravi.speed = 0.09;
    ASSERT_TRUE(Touching(player, ravi));
    PushApart(player, ravi, 40, ravi.speed + 42);
    EXPECT_DOUBLE_EQ(ravi.x, 340);
    EXPECT_DOUBLE_EQ(player.x, 297); // 340 - 42.09, in whole pixels
    EXPECT_FALSE(Touching(player, ravi));

    Car atWall = PlayerAt(610, 240, 0, 0);
    Car pushed = PlayerAt(615, 240, 0, 0);
    PushApart(atWall, pushed, 40, 42.08);
    EXPECT_DOUBLE_EQ(pushed.x, 620);
    EXPECT_DOUBLE_EQ(atWall.x, 577);

    const Car a = PlayerAt(100, 100, 0, 0);
    EXPECT_FALSE(Touching(a, PlayerAt(140, 100, 0, 0))); // 40 apart do not touch
    EXPECT_TRUE(Touching(a, PlayerAt(139, 100, 0, 0)));
}

} // namespace
