// The activity clock: its steps over the limit, the warning beeps and
// freezing, on the virtual clock.
#include "stage/BaseStage.h"
#include "support/StageFixture.h"

#include <memory>

namespace {

constexpr uint32_t kMinute = 60000;

class ClockTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_stage = std::make_unique<BaseStage>();
        m_stage->CreateClock();
        m_stage->SetClockLimit(kMinute);
    }
    void TearDown() override {
        m_stage.reset();
        StageFixture::TearDown();
    }

    // Moves the clock to elapsed ms after the start and updates the stage.
    int UpdateAt(uint32_t elapsed) {
        Advance(elapsed - m_elapsed);
        m_elapsed = elapsed;
        return m_stage->UpdateClock();
    }
    uint32_t Face() const { return m_stage->ClockActor()->Sprite()->Step(); }
    void Start() {
        m_stage->StartClock();
        m_elapsed = 0;
    }

    std::unique_ptr<BaseStage> m_stage;
    uint32_t m_elapsed = 0;
};

TEST_F(ClockTest, EachStepLastsASixtiethOfTheLimitAndTheLastOneEndsTheTime) {
    Start();
    EXPECT_EQ(UpdateAt(999), 0);
    EXPECT_EQ(Face(), 0u);
    EXPECT_EQ(UpdateAt(1000), 0);
    EXPECT_EQ(Face(), 1u);
    EXPECT_EQ(UpdateAt(58999), 0);
    EXPECT_EQ(Face(), 58u);
    EXPECT_FALSE(m_stage->IsTimeUp());
    EXPECT_EQ(UpdateAt(59000), 1);
    EXPECT_EQ(Face(), kClockLastStep);
    EXPECT_TRUE(m_stage->IsTimeUp());
    // Past the limit the face stays on its last step.
    EXPECT_EQ(UpdateAt(90000), 1);
    EXPECT_EQ(Face(), kClockLastStep);
}

TEST_F(ClockTest, AStoppedClockNeitherMovesNorEndsTheTime) {
    Start();
    UpdateAt(20000);
    m_stage->StopClock();
    EXPECT_EQ(UpdateAt(70000), 0);
    EXPECT_EQ(Face(), 20u);
    EXPECT_FALSE(m_stage->IsTimeUp());
    m_stage->ResetClock();
    EXPECT_EQ(Face(), 0u);
}

TEST_F(ClockTest, WarningBeepsSoundAsEachThresholdIsPassedAtMostEightInAStagesLife) {
    struct Moment {
        uint32_t elapsed;
        int32_t beeps;
    };
    // 14 % of a minute is 8400 ms: the first beep once less remains.
    const Moment moments[] = {
        {51600, 0}, {51601, 1}, {51700, 1}, {52801, 2}, {54001, 3}, {55201, 4},
        {56401, 5}, {57601, 6}, {58801, 7}, {59000, 7}, {60000, 7}, {60001, 8},
    };
    Start();
    for (const Moment& moment : moments) {
        UpdateAt(moment.elapsed);
        EXPECT_EQ(m_stage->BeepCount(), moment.beeps) << "at " << moment.elapsed << " ms";
    }
    // The next level's clock starts again, but the stage has no beeps left.
    Start();
    UpdateAt(59999);
    UpdateAt(60001);
    EXPECT_EQ(m_stage->BeepCount(), 8);
}

TEST_F(ClockTest, OneUpdateSoundsOneBeepEvenWhenSeveralThresholdsWerePassed) {
    Start();
    UpdateAt(58900);
    EXPECT_EQ(m_stage->BeepCount(), 1);
    UpdateAt(58901);
    EXPECT_EQ(m_stage->BeepCount(), 2);
}

TEST_F(ClockTest, PausedTimeDoesNotCountAndTheClockGoesOnFromTheSameStep) {
    Start();
    UpdateAt(10500);
    ASSERT_EQ(Face(), 10u);
    m_stage->Pause();
    EXPECT_TRUE(m_stage->Paused());
    // Nothing updates a frozen stage's clock.
    Advance(5000);
    m_elapsed += 5000;
    m_stage->Resume();
    EXPECT_FALSE(m_stage->Paused());
    UpdateAt(15600);
    EXPECT_EQ(Face(), 10u);
    UpdateAt(16500);
    EXPECT_EQ(Face(), 11u);
    // A second Resume changes nothing.
    m_stage->Resume();
    UpdateAt(17500);
    EXPECT_EQ(Face(), 12u);
}

} // namespace
