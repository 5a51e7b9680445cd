// The haunted house's plan and movement rules without sprites: where the
// entry spots and the hoover's start lie, the wall passages, which way the
// hoover faces, and that it never leaves the floors, stopping in corners.
#include "activities/house/HouseRules.h"

#include "core/Random.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace house;

TEST(HouseRules, EntrySpotsAndTheStartLieInARoomAndOnAFloor) {
    for (int32_t level = 0; level < 3; ++level) {
        const HouseMap& map = MapOf(level);
        for (const IPoint spot : map.entries) {
            // Only the first kRooms outlines are rooms, the later ones being wall passages, so a
            // spot inside a passage alone would fail. The minimum keeps first() in range for a map
            // with fewer outlines.
            EXPECT_GE(Region(map.rooms.first(size_t(std::min<int>(kRooms, int(map.rooms.size())))),
                             spot.x, spot.y),
                      0)
                << level << " " << spot.x << "," << spot.y;
            EXPECT_GE(Region(map.floors, spot.x, spot.y), 0) << level;
        }
        // The same start point is floor 0 on the first map and floor 3 on the others, so a floor
        // index means nothing without its map.
        EXPECT_EQ(Region(map.floors, 320, 390), level == 0 ? 0 : 3) << level;
    }
    // Level 1 lets ghosts out only at its two back spots.
    EXPECT_EQ(MapOf(0).entries.size(), 2u);
    EXPECT_EQ(MapOf(1).entries.size(), 3u);
}

// Of the square from 10 to 20, coordinates 10 and 19 are in and 20 is out, so two shapes sharing
// an upright or level edge do not both claim the points on it.
TEST(HouseRules, CrossingTestCountsTheLeftAndTopEdgesIn) {
    constexpr IPoint kSquare[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case& c : {Case{10, 10, true}, Case{19, 19, true}, Case{20, 15, false},
                          Case{15, 20, false}, Case{9, 15, false}, Case{15, 9, false}}) {
        EXPECT_EQ(InPolygon(kSquare, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(HouseRules, WallPassagesLeadToTheNeighbouringRoomOnly) {
    struct Case {
        int cur, next;
        int32_t state;
    };
    // The answer is 0 for staying in the same room, positive for a passage that adjoins it and -1
    // for anything else, including no region at all. It depends on the room being left: passage 6
    // gives 7 from room 0 but 9 from room 1.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 4, 8}, Case{0, 5, 8}, Case{0, 6, 7}, Case{0, 7, 7}, Case{1, 6, 9},
          Case{1, 9, 8}, Case{2, 8, 6}, Case{2, 11, 9}, Case{3, 5, 6}, Case{3, 10, 7},
          Case{0, 8, -1}, Case{0, 1, -1}, Case{1, 4, -1}, Case{3, -1, -1}, Case{2, 2, 0}}) {
        EXPECT_EQ(PassageState(c.cur, c.next), c.state) << c.cur << " -> " << c.next;
    }
    // Every passage takes a ghost from inside its room into the next one:
    // a point of a passage moved by the offset lands in a room.
    const HouseMap& map = MapOf(1);
    for (int passage = 4; passage < 12; ++passage) {
        int tried = 0;
        int landed = 0;
        for (int y = 0; y < 480; y += 3) {
            for (int x = 0; x < 640; x += 3) {
                if (!InPolygon(map.rooms[size_t(passage)], x, y)) {
                    continue;
                }
                for (const int cur : {0, 1, 2, 3}) {
                    const int32_t state = PassageState(cur, passage);
                    if (state > 0) {
                        // A point is tried once for each room its passage adjoins, so those of
                        // passage 6 count twice, from rooms 0 and 1.
                        ++tried;
                        const IPoint offset = PassageOffset(state);
                        landed += Region(map.rooms.first(kRooms), x - offset.x, y - offset.y) >= 0;
                    }
                }
            }
        }
        EXPECT_GT(tried, 0) << passage;
        // More than half of the tries must land, not all of them: of 100 tries 51 pass and 50
        // fail.
        EXPECT_GT(landed * 2, tried) << passage;
    }
}

TEST(HouseRules, FacingCountsFromStraightDownThroughLeft) {
    struct Case {
        Vec u;
        int32_t step;
    };
    const double s = std::sqrt(0.5);
    // Each of the 16 steps spans 22.5 degrees. Left of the vertical the angle from straight down
    // is divided, so left is 90 / 22.5 = 4. With x at 0 or above the steps count back from 15, so
    // right is 15 - 4 = 11 and up is 15 - 8 = 7. That is why straight down gives 15 while a hair
    // to its left gives 0.
    for (const Case& c :
         {Case{{0, 1}, 15}, Case{{-1e-3, 1}, 0}, Case{{-1, 0}, 4}, Case{{-s, -s}, 6},
          Case{{0, -1}, 7}, Case{{1, 0}, 11}, Case{{s, s}, 13}}) {
        EXPECT_EQ(Facing(Vec2Normalise(c.u), 16), c.step) << c.u.x << "," << c.u.y;
    }
}

TEST(HouseRules, TheHooverNeverLeavesTheFloorsAndStopsInCorners) {
    // The fixed seed makes a failing walk repeatable.
    SeedRandom(3);
    for (int32_t level : {0, 1}) {
        const HouseMap& map = MapOf(level);
        Vec at{320, 390};
        // On the first map this index names no floor although the point lies on floor 0, so
        // MoveHoover has to correct it for the range check below to hold.
        int floor = 3;
        for (int tick = 0; tick < 20000; ++tick) {
            const Vec mouse{double(NextRandom() % 640), double(NextRandom() % 480)};
            // Keeping one target for 20 moves lets the hoover run up against walls and into
            // corners instead of jittering about one place.
            for (int k = 0; k < 20; ++k) {
                at = MoveHoover(at, mouse, 150, floor, map);
                ASSERT_GE(Region(map.floors, int(at.x), int(at.y)), 0)
                    << level << " at " << at.x << "," << at.y;
                ASSERT_LT(size_t(floor), map.floors.size());
            }
        }
    }
    // Pushed into the level-1 floor's bottom-left corner it comes to rest there.
    int floor = 0;
    Vec at{30, 380};
    for (int tick = 0; tick < 200; ++tick) {
        at = MoveHoover(at, {-200, 600}, 150, floor, MapOf(0));
    }
    // One more push must leave the position exactly equal, so a hoover that trembles between two
    // edges fails.
    const Vec rest = at;
    at = MoveHoover(at, {-200, 600}, 150, floor, MapOf(0));
    EXPECT_EQ(at.x, rest.x);
    EXPECT_EQ(at.y, rest.y);
    // The walk began at (30, 380), so these bounds also rule out a hoover that never moved.
    EXPECT_LT(rest.x, 20);
    EXPECT_GT(rest.y, 388);
}

TEST(HouseRules, ALevelOneHooverNamingAMissingFloorWaitsForALandingStep) {
    int floor = 3;
    const Vec at{320, 398};
    // Off the floor: no slide along a polygon the level lacks.
    const Vec still = MoveHoover(at, {320, 900}, 150, floor, MapOf(0));
    EXPECT_EQ(floor, 3);
    EXPECT_EQ(still.x, at.x);
    EXPECT_EQ(still.y, at.y);
    // The index is still 3 from the call above; this step ends on a floor, and only then is the
    // index replaced, by 0.
    const Vec moved = MoveHoover(at, {320, 200}, 150, floor, MapOf(0));
    ASSERT_GE(Region(MapOf(0).floors, int(moved.x), int(moved.y)), 0);
    EXPECT_EQ(floor, 0);
    EXPECT_LT(moved.y, at.y);
}

TEST(HouseRules, BoxesTouchAtTheirEdgesAndGrowAboutTheirCentre) {
    const Box a{10, 10, 30, 30};
    EXPECT_TRUE(Touch(a, Box{30, 30, 40, 40}));
    EXPECT_FALSE(Touch(a, Box{31, 10, 40, 30}));
    EXPECT_FALSE(Touch(a, Box{10, 31, 30, 40}));
    // The size is a percentage: 20 pixels wide becomes 22, one more on each side.
    const Box grown = Grown(a, 110);
    EXPECT_EQ(grown.left, 9);
    EXPECT_EQ(grown.right, 31);
    EXPECT_EQ(grown.top, 9);
    EXPECT_EQ(grown.bottom, 31);
    const Box clamped = ClampToScreen(Box{-5, -8, 650, 490});
    EXPECT_EQ(clamped.left, 0);
    EXPECT_EQ(clamped.top, 0);
    EXPECT_EQ(clamped.right, 640);
    EXPECT_EQ(clamped.bottom, 480);
}

} // namespace
