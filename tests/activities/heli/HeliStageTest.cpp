// The helicopter played tick by tick on the generated data set, the pointer
// and the button fed by the test: the hook's cycle, the tugs' lanes and
// speeds, Ravi's speedboat sinking only the tugs it has passed, and the
// level won only once the fifteenth sack is up.
#include "activities/heli/HeliStage.h"

#include "activities/ActivityActors.h"
#include "activities/DataSetStage.h"
#include "input/InputDevices.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using heli::Box;

// Below every lane's reach: the hook catches nothing here.
constexpr InputPoint kLow{320, 470};

class HeliStageTest : public test::DataSetStageFixture<HeliStage> {
protected:
    void StartPlaying(int32_t level) { DataSetStageFixture::StartPlaying(level, kLow); }
    // The pointer set so that the hook's catching box closes in on the
    // nearest sack still aboard; false when there is none on the screen.
    bool SteerToASack() {
        double best = 1e9;
        bool found = false;
        for (int slot = 0; slot < heli::kSlots; ++slot) {
            const HeliStage::Tug& tug = m_stage->Slot(slot);
            for (const int bit : {1, 2}) {
                if (tug.afloat == 0 || (tug.bags & bit) == 0) {
                    continue;
                }
                const Box bag = ActorFrameBox(bit == 1 ? *tug.bagA : *tug.bagB);
                const double x = (bag.left + bag.right) / 2.0;
                const double y = (bag.top + bag.bottom) / 2.0 - 28;
                const double distance = std::hypot(x - m_stage->X(), y - m_stage->Y());
                if (x > 40 && x < 600 && distance < best) {
                    best = distance;
                    found = true;
                    const double ahead = tug.fromLeft != 0 ? 40 : -40;
                    m_pointer = {
                        int32_t(std::clamp(x + ahead + (x - m_stage->X()) * 4, 0.0, 639.0)),
                        int32_t(std::clamp(y + (y - m_stage->Y()) * 4, 60.0, 400.0))};
                }
            }
        }
        return found;
    }
};

TEST_F(HeliStageTest, TheHookIgnoresClicksUntilUpAndComesUpEmptyTwoSecondsAfterReachingTheWater) {
    StartPlaying(0);
    // The body's frame stops on the bottom limit.
    ASSERT_TRUE(StepUntil([&] { return m_stage->Y() == 420; }));
    Click();
    ASSERT_TRUE(StepUntil([&] { return m_stage->HookStateNow() == HeliStage::kHookLowering; }, 5));
    // A click while the hook goes down changes nothing.
    Step();
    Click();
    Step();
    Step();
    EXPECT_EQ(m_stage->HookStateNow(), HeliStage::kHookLowering);
    ASSERT_TRUE(StepUntil([&] { return m_stage->HookStateNow() == HeliStage::kHookWaiting; }, 40));
    const uint32_t down = timeGetTime();
    Click(); // and while it waits at the water
    ASSERT_TRUE(StepUntil([&] { return m_stage->HookStateNow() != HeliStage::kHookWaiting; }));
    EXPECT_EQ(m_stage->HookStateNow(), HeliStage::kHookRisingEmpty);
    const uint32_t waited = timeGetTime() - down;
    EXPECT_GE(waited, 2000u);
    EXPECT_LE(waited, 2000u + 3 * 40u);
    ASSERT_TRUE(StepUntil([&] { return m_stage->HookStateNow() == HeliStage::kHookRaised; }, 40));
    EXPECT_EQ(m_stage->GetScore(), 15);
}

// Every tug sets out into a free lane, away from the speedboat, and speeds
// up from standstill by 1/64 pixel a tick to the cap its sacks allow; on
// level 1 every tug ends off the screen, on level 2 the tugs that end on it
// were passed by the boat and left behind.
TEST_F(HeliStageTest, TugsKeepTheirLanesAndSpeedsAndSinkOnlyWhenTheBoatHasPassed) {
    for (int32_t level = 0; level < 2; ++level) {
        StartPlaying(level);
        std::array<HeliStage::Tug, heli::kSlots> before{};
        bool boatBefore = false;
        int32_t boatLaneBefore = -1;
        int sunk = 0;
        int retired = 0;
        for (int tick = 0; tick < 1400 && m_stage->m_state == kStagePlaying; ++tick) {
            m_pointer = {320, 200 + (tick / 100) % 2 * 100};
            Step();
            std::array<int, heli::kLanes> sailing{};
            for (int slot = 0; slot < heli::kSlots; ++slot) {
                const HeliStage::Tug& tug = m_stage->Slot(slot);
                const HeliStage::Tug& was = before[size_t(slot)];
                if (tug.afloat != 0) {
                    ++sailing[size_t(tug.lane)];
                    EXPECT_LE(tug.tugSpeed, heli::SpeedCap(tug.bags));
                    if (was.afloat == 0) {
                        EXPECT_EQ(tug.tugSpeed, 0);
                        EXPECT_FALSE(boatBefore && boatLaneBefore == tug.lane);
                    } else {
                        EXPECT_LE(tug.tugSpeed - was.tugSpeed, heli::kAccel);
                    }
                } else if (was.afloat != 0 && tick > 0) {
                    ++retired;
                    if (!heli::OffScreen(ActorFrameBox(*tug.tug))) {
                        ++sunk;
                        EXPECT_EQ(level, 1);
                        EXPECT_EQ(was.hit, 1);
                        ASSERT_NE(m_stage->Boat(), nullptr);
                        EXPECT_FALSE(heli::SpansTouch(ActorFrameBox(*tug.tug),
                                                      ActorFrameBox(*m_stage->Boat())));
                        EXPECT_TRUE(tug.sinking->Sprite()->m_visible);
                    }
                }
                before[size_t(slot)].afloat = tug.afloat;
                before[size_t(slot)].lane = tug.lane;
                before[size_t(slot)].tugSpeed = tug.tugSpeed;
                before[size_t(slot)].hit = tug.hit;
            }
            for (const int count : sailing) {
                EXPECT_LE(count, 1);
            }
            boatBefore = m_stage->BoatRunning();
            boatLaneBefore = m_stage->BoatLane();
        }
        EXPECT_GT(retired, 2) << "level " << level + 1;
        if (level == 1) {
            EXPECT_GT(sunk, 0);
        }
        m_stage.Reset();
    }
}

TEST_F(HeliStageTest, TheLevelIsWonOnlyOnceTheLastSackHasComeUp) {
    StartPlaying(0);
    m_stage->SetScore(1);
    bool hooked = false;
    int code = kResultRunning;
    for (int tick = 0; tick < 1500 && code == kResultRunning; ++tick) {
        if (!hooked) {
            const bool aimed = SteerToASack();
            if (aimed && m_stage->HookStateNow() == HeliStage::kHookRaised && m_clickTicks == 0 &&
                std::abs(m_pointer.x - m_stage->X()) < 60 &&
                std::abs(m_pointer.y - m_stage->Y()) < 60) {
                Click();
            }
        }
        code = Step();
        if (!hooked && m_stage->GetScore() == 0) {
            hooked = true;
            EXPECT_EQ(m_stage->m_won, 0);
            EXPECT_EQ(m_stage->m_state, kStagePlaying);
            EXPECT_EQ(m_stage->HookStateNow(), HeliStage::kHookWaiting);
        }
    }
    ASSERT_TRUE(hooked);
    EXPECT_EQ(code, kResultLevelWon);
    EXPECT_EQ(m_stage->m_won, 1);
    EXPECT_EQ(m_stage->m_level, 1);
}

} // namespace
