// The haunted house played tick by tick on the generated data set, the
// pointer set by the test: how ghosts come and go and are counted, the
// doors swinging open and shut round the hoover, and Ravi and Rerur
// stunning it.
#include "activities/DataSetStage.h"
#include "activities/house/HauntedHouseStage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Ghost = HauntedHouseStage::Ghost;

// In the level-1 floor's bottom-left corner, and in the house's left floor:
// far from every entry spot.
constexpr InputPoint kRoomCorner{20, 390};
constexpr InputPoint kHouseCorner{20, 250};

class HouseStageTest : public test::DataSetStageFixture<HauntedHouseStage> {
protected:
    // The slot invariants every tick: at most 8 present (generating,
    // drifting, sucked up or leaving), never two generated at one spot.
    void CheckSlots(int32_t level) {
        int present = 0;
        std::array<int, 3> atSpot{};
        for (int slot = 0; slot < HauntedHouseStage::kGhosts; ++slot) {
            const Ghost& ghost = m_stage->GhostAt(slot);
            present += ghost.state != HauntedHouseStage::kFreeSlot ? 1 : 0;
            if (ghost.entry >= 0) {
                ++atSpot[size_t(ghost.entry)];
                ASSERT_EQ(ghost.state, HauntedHouseStage::kGenerated + ghost.entry);
            }
            if (level == 0) {
                ASSERT_NE(ghost.entry, 2);
                ASSERT_NE(ghost.state, HauntedHouseStage::kGenerated + 2);
                ASSERT_LT(ghost.state, HauntedHouseStage::kLeaving + 2);
            }
        }
        ASSERT_EQ(present, m_stage->GhostsPresent()) << "level " << level;
        ASSERT_LE(present, 8);
        for (const int count : atSpot) {
            ASSERT_LE(count, 1);
        }
    }

    // The pointer a full reach ahead of the hoover towards where.
    void SteerTowards(double x, double y) {
        const auto& hoover = m_stage->HooverState();
        const double dx = x - hoover.x;
        const double dy = y - hoover.y;
        const double distance = std::max(1.0, std::hypot(dx, dy));
        const double reach = std::max(distance, 150.0);
        Point({int32_t(std::clamp(hoover.x + dx / distance * reach, 0.0, 639.0)),
               int32_t(std::clamp(hoover.y + dy / distance * reach, 0.0, 479.0))});
    }
};

TEST_F(HouseStageTest, GhostsComeAndGoWithinTheLimitsAndOnlyCaughtOnesCount) {
    for (int32_t level = 0; level < 3; ++level) {
        StartPlaying(level, level == 0 ? kRoomCorner : kHouseCorner);
        int caught = 0;
        int escaped = 0;
        std::array<int32_t, HauntedHouseStage::kGhosts> was{};
        std::array<bool, 3> spotsUsed{};
        for (int tick = 0; tick < 900 && m_stage->m_state == kStagePlaying; ++tick) {
            for (int slot = 0; slot < HauntedHouseStage::kGhosts; ++slot) {
                was[size_t(slot)] = m_stage->GhostAt(slot).state;
            }
            Step();
            ASSERT_NO_FATAL_FAILURE(CheckSlots(level));
            for (int slot = 0; slot < HauntedHouseStage::kGhosts; ++slot) {
                const Ghost& ghost = m_stage->GhostAt(slot);
                if (ghost.entry >= 0) {
                    spotsUsed[size_t(ghost.entry)] = true;
                }
                if (ghost.state == HauntedHouseStage::kFreeSlot) {
                    caught += was[size_t(slot)] == HauntedHouseStage::kSuckedUp ? 1 : 0;
                    escaped += was[size_t(slot)] >= HauntedHouseStage::kLeaving ? 1 : 0;
                }
            }
            if (m_stage->m_state == kStagePlaying) {
                ASSERT_EQ(m_stage->GetScore(), 10 - caught) << "level " << level;
            }
        }
        // The spot farthest from the hoover comes first; the house tries
        // the others when it is taken, the room waits.
        EXPECT_TRUE(spotsUsed[1]) << "level " << level;
        EXPECT_EQ(spotsUsed[0], level > 0) << "level " << level;
        EXPECT_EQ(spotsUsed[2], level > 0) << "level " << level;
        if (level == 0) {
            EXPECT_GT(escaped, 0) << "ghosts leave the room through the back walls";
        } else {
            EXPECT_EQ(escaped, 0) << "ghosts of the house pass through walls and stay";
        }
        m_stage.Reset();
    }
}

TEST_F(HouseStageTest, ADoorStaysOpenWhileTheHooverIsInItsZonesAndShutsAfterOpening) {
    StartPlaying(1, {320, 390});
    // Into door 0's first trigger zone, on the bottom floor.
    ASSERT_TRUE(StepUntil(
        [&] {
            SteerTowards(230, 360);
            return m_stage->HooverState().doorZone == 0;
        },
        300));
    const auto& door = m_stage->DoorAt(0);
    EXPECT_EQ(door.state, HauntedHouseStage::kOpeningClock);
    ASSERT_TRUE(StepUntil([&] { return door.state == HauntedHouseStage::kOpenClock; }, 100));
    Point({230, 360});
    for (int tick = 0; tick < 100; ++tick) {
        Step();
        ASSERT_EQ(door.state, HauntedHouseStage::kOpenClock);
    }
    // Out of every zone: it swings shut and stays shut.
    ASSERT_TRUE(StepUntil(
        [&] {
            SteerTowards(400, 400);
            return m_stage->HooverState().doorZone < 0;
        },
        300));
    EXPECT_TRUE(StepUntil([&] { return door.state == HauntedHouseStage::kShuttingClock; }, 3));
    EXPECT_TRUE(StepUntil([&] { return door.state == HauntedHouseStage::kShut; }, 100));
}

TEST_F(HouseStageTest, RaviAndRerurStunTheHooverForThirtyTicksWithoutStunningAgain) {
    StartPlaying(2, kHouseCorner);
    const auto& hoover = m_stage->HooverState();
    // Chase whichever figure is out.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int slot = 0; slot < HauntedHouseStage::kFigures; ++slot) {
                const auto& figure = m_stage->FigureAt(slot);
                if (figure.state == 0) {
                    SteerTowards(figure.x, figure.y);
                }
            }
            return hoover.state == 1;
        },
        900));
    EXPECT_EQ(hoover.stunTimer, 30);
    const double x = hoover.x;
    const double y = hoover.y;
    Point({639, 0});
    int stunned = 0;
    while (hoover.state == 1 && stunned < 100) {
        Step();
        ++stunned;
        ASSERT_LE(hoover.stunTimer, 30 - std::min(stunned, 30));
    }
    EXPECT_EQ(stunned, 31); // 30 ticks counted down, then the one that ends it
    EXPECT_EQ(hoover.x, x);
    EXPECT_EQ(hoover.y, y);
}

} // namespace
