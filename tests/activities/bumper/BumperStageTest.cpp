// The bumper cars played tick by tick on the generated data set, the
// pointer set by the test: the balloons on the grid, the throwers and their
// splats, the computer cars, and winning and losing a level.
#include "activities/bumper/BumperStage.h"

#include "activities/DataSetStage.h"

#include <algorithm>
#include <cmath>

namespace {

using bumper::Car;

// Above the first row of balloons by more than a car's reach.
constexpr InputPoint kOutOfReach{320, 70};

class BumperStageTest : public test::DataSetStageFixture<BumperStage> {
protected:
    void StartPlaying(int32_t level) { DataSetStageFixture::StartPlaying(level, kOutOfReach); }
    // The pointer a full stride ahead of the player's car towards where.
    void SteerTowards(bumper::Vec where) {
        const Car& car = m_stage->CarAt(BumperStage::kPlayer);
        const double dx = where.x - car.x;
        const double dy = where.y - car.y;
        const double distance = std::max(1.0, std::hypot(dx, dy));
        const double reach = std::max(distance, 100.0);
        Point({int32_t(std::clamp(car.x + dx / distance * reach, 0.0, 639.0)),
               int32_t(std::clamp(car.y + dy / distance * reach, 0.0, 479.0))});
    }
    int ActiveCells() const {
        int active = 0;
        for (int cell = 0; cell < bumper::kCells; ++cell) {
            active += m_stage->Cell(cell).active ? 1 : 0;
        }
        return active;
    }
    // The nearest balloon waiting to be hit, or the arena's middle.
    bumper::Vec NearestBalloon() const {
        const Car& car = m_stage->CarAt(BumperStage::kPlayer);
        bumper::Vec best = bumper::kArenaMiddle;
        double nearest = 1e9;
        for (int cell = 0; cell < bumper::kCells; ++cell) {
            const BumperStage::Balloon& balloon = m_stage->Cell(cell);
            const double distance = std::hypot(balloon.x - car.x, balloon.y - car.y);
            if (balloon.active && balloon.state == BumperStage::kWaiting && distance < nearest) {
                nearest = distance;
                best = {balloon.x, balloon.y};
            }
        }
        return best;
    }
};

TEST_F(BumperStageTest, EachLevelKeepsItsBalloonsUpAndShowsThem) {
    const int limits[] = {4, 6, 2};
    for (int32_t level = 0; level < 3; ++level) {
        StartPlaying(level);
        for (int tick = 0; tick < 200; ++tick) {
            Step();
            ASSERT_EQ(m_stage->BallsUp(), ActiveCells()) << "level " << level;
            ASSERT_LE(m_stage->BallsUp(), limits[level]) << "level " << level;
        }
        EXPECT_EQ(m_stage->BallsUp(), limits[level]) << "level " << level;
        for (int cell = 0; cell < bumper::kCells; ++cell) {
            const BumperStage::Balloon& balloon = m_stage->Cell(cell);
            if (balloon.active) {
                const bumper::Vec spot = bumper::BalloonSpot(cell);
                EXPECT_EQ(balloon.x, spot.x);
                EXPECT_EQ(balloon.y, spot.y);
                EXPECT_TRUE(balloon.state == BumperStage::kWaiting ||
                            balloon.state == BumperStage::kBursting);
            }
        }
        m_stage.Reset();
    }
}

TEST_F(BumperStageTest, BalloonsTheCarBurstsLowerTheCounterAndFreeTheirCells) {
    StartPlaying(0);
    const int32_t start = m_stage->GetScore();
    ASSERT_EQ(start, 25);
    ASSERT_TRUE(StepUntil([&] {
        SteerTowards(NearestBalloon());
        return m_stage->GetScore() <= start - 3;
    }));
    EXPECT_GE(m_stage->GetScore(), start - 4);
    EXPECT_EQ(m_stage->BallsUp(), ActiveCells());
}

TEST_F(BumperStageTest, ParkedOutOfReachTheTimeRunsOutAndTheRunIsLost) {
    StartPlaying(0);
    // On its way to the wall the car may catch a balloon or two.
    ASSERT_TRUE(StepUntil([&] { return m_stage->CarAt(BumperStage::kPlayer).y <= 98; }));
    const int32_t parked = m_stage->GetScore();
    int code = 0;
    for (int tick = 0; tick < 2000 && code == 0; ++tick) {
        code = Step();
    }
    EXPECT_EQ(code, kResultRunLost);
    EXPECT_EQ(m_stage->GetScore(), parked);
    const Car& car = m_stage->CarAt(BumperStage::kPlayer);
    EXPECT_EQ(car.y, 98); // the frame's top edge on the top wall
}

TEST_F(BumperStageTest, SteeredAfterTheBalloonsTheFirstLevelIsWonAndTheSecondBegins) {
    StartPlaying(0);
    int code = 0;
    for (int tick = 0; tick < 2000 && code == 0; ++tick) {
        SteerTowards(NearestBalloon());
        code = Step();
    }
    EXPECT_EQ(code, kResultLevelWon);
    EXPECT_EQ(m_stage->m_level, 1);
    EXPECT_EQ(m_stage->m_won, 1);
    ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
    EXPECT_EQ(m_stage->GetScore(), 25);
    EXPECT_EQ(m_stage->ClockLimit(), 30000u);
    EXPECT_TRUE(m_stage->ThrowEntry(BumperStage::kThrowerRavi).active);
    EXPECT_EQ(m_stage->CarAt(BumperStage::kPlayer).x, 320);
}

TEST_F(BumperStageTest, LandedSplatsSpinOrSlowThePlayersCarOnly) {
    StartPlaying(1);
    bool spun = false;
    bool stuck = false;
    for (int tick = 0; tick < 1500 && !(spun && stuck); ++tick) {
        // Drive to the first splat lying on the floor of the kind still untried.
        bumper::Vec where = bumper::kArenaMiddle;
        for (int entry = BumperStage::kFirstSplat; entry < BumperStage::kThrowEntries; ++entry) {
            const auto& zone = bumper::kSplatZones[size_t(entry - BumperStage::kFirstSplat)];
            if (m_stage->ThrowEntry(entry).active && (zone.ice ? !spun : !stuck)) {
                where = {double(zone.x), double(zone.y)};
                break;
            }
        }
        SteerTowards(where);
        Step();
        const Car& car = m_stage->CarAt(BumperStage::kPlayer);
        spun = spun || car.spinning;
        stuck = stuck || car.stuck;
    }
    EXPECT_TRUE(spun);
    EXPECT_TRUE(stuck);
    // Each thrower throws only his own treats.
    for (const int entry : {BumperStage::kThrowerRavi, BumperStage::kThrowerRerur}) {
        const BumperStage::Thrown& thrower = m_stage->ThrowEntry(entry);
        if (thrower.throwState != 0) {
            EXPECT_EQ(
                bumper::kSplatZones[size_t(thrower.throwTarget - BumperStage::kFirstSplat)].ice,
                entry == BumperStage::kThrowerRerur);
        }
    }
}

TEST_F(BumperStageTest, ComputerCarsChaseBalloonsBounceOffAndWinNothingForThePlayer) {
    StartPlaying(2);
    const Car& ravi = m_stage->CarAt(1);
    const Car& rerur = m_stage->CarAt(2);
    EXPECT_TRUE(ravi.active);
    EXPECT_TRUE(rerur.active);
    EXPECT_EQ(ravi.x, 213);
    EXPECT_EQ(rerur.x, 426);
    Step(); // no balloon up yet when they pick: the middle
    EXPECT_EQ(ravi.targetX, 320);
    EXPECT_EQ(rerur.targetY, 240);
    int burst = 0;
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        for (int cell = 0; cell < bumper::kCells; ++cell) {
            burst += m_stage->Cell(cell).state == BumperStage::kBursting ? 1 : 0;
        }
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                const Car& first = m_stage->CarAt(a);
                const Car& second = m_stage->CarAt(b);
                EXPECT_GE(std::hypot(std::trunc(first.x) - std::trunc(second.x),
                                     std::trunc(first.y) - std::trunc(second.y)),
                          39.0)
                    << "cars " << a << " and " << b << " overlap after the bounce";
            }
        }
    }
    EXPECT_GT(burst, 0);
    EXPECT_EQ(m_stage->GetScore(), 20); // the player's car stayed out of reach
}

} // namespace
