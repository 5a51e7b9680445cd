// The mini golf played tick by tick on the generated data set, the pointer
// and the button worked by the test: where each shot goes as the dial
// turns, what it scores, the last level's blocked obstacles, clicks that
// take no shot, the held button at the start, and winning and losing.
#include "activities/golf/GolfStage.h"

#include "activities/DataSetStage.h"

namespace {

constexpr InputPoint kCourse{320, 250};
constexpr InputPoint kPresenter{30, 450};

class GolfStageTest : public test::DataSetStageFixture<GolfStage> {
protected:
    void SetUp() override {
        DataSetStageFixture::SetUp();
        Point(kCourse);
    }
    void TearDown() override {
        if (m_held) {
            test::SendButton(SDL_BUTTON_LEFT, false);
        }
        DataSetStageFixture::TearDown();
    }
    void Hold(bool down) {
        test::SendButton(SDL_BUTTON_LEFT, down);
        m_held = down;
    }
    // A whole click where the pointer is.
    void Click() {
        Hold(true);
        Step();
        Step();
        Hold(false);
        Step();
    }
    void StartPlaying(int32_t level) {
        m_pointer = kCourse;
        Make(level);
        ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
    }
    int32_t Spacing() const {
        const bool last = m_stage->GetLevel() == golf::kLastLevel;
        return m_stage->DialSteps() / (last ? 2 * golf::kTargets : golf::kTargets);
    }
    // Clicks when the dial is `unit` units into a target's span of units
    // and answers the dial's unit the stage took the click at.
    int32_t ShootAt(int32_t unit) {
        const int32_t span = 2 * Spacing();
        EXPECT_TRUE(StepUntil([&] {
            return m_stage->m_state == kStagePlaying && m_stage->DialUnit() % span == unit % span;
        }));
        Hold(true);
        Step();
        Step();
        Hold(false);
        EXPECT_TRUE(StepUntil([&] { return m_stage->m_state == GolfStage::kStateShot; }, 10));
        return m_stage->DialShown();
    }
    const GSI_CSprite& SpriteOf(int actor) const { return *m_stage->ActorAt(actor)->Sprite(); }

    bool m_held = false;
};

// The first dial step at or after step where a shot settles.
int32_t SettlingStep(int32_t step, int32_t steps, int32_t level) {
    while (!golf::SettledTarget(step, steps, level)) {
        step = (step + 1) % steps;
    }
    return step;
}

TEST_F(GolfStageTest, EachShotGoesToTheNextTargetTheDialReachesAndOnlyOpenObstaclesScore) {
    for (int32_t level = 0; level < 3; ++level) {
        StartPlaying(level);
        const int32_t steps = m_stage->DialSteps();
        ASSERT_EQ(steps % (level == golf::kLastLevel ? 24 : 12), 0);
        // The click's delay through the input, so the next click can land
        // exactly on a target.
        const int32_t pressed = m_stage->DialUnit();
        const int32_t delay = ShootAt(pressed) - pressed;
        ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
        bool onTarget = false;
        bool rebounded = false;
        // Until the level is won, which would start the next.
        for (int shot = 0; shot < 10 && m_stage->GetScore() > 0; ++shot) {
            // Every other shot is clicked as the dial stands on a target.
            const int32_t clicked = ShootAt(shot % 2 == 0 ? 2 * Spacing() - delay : 2 * shot + 2);
            const int32_t settle = SettlingStep(clicked / 2, steps, level);
            const int target = *golf::SettledTarget(settle, steps, level);
            const int32_t score = m_stage->GetScore();
            Step();
            if (settle == clicked / 2) {
                onTarget = true;
                EXPECT_TRUE(m_stage->Settled()) << "a target under the dial is taken at once";
            }
            ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == GolfStage::kStateArriving; }));
            const bool blocked =
                level == golf::kLastLevel && golf::IsBlocked(target, settle, steps);
            EXPECT_EQ(m_stage->Target(), target) << "level " << level << " clicked " << clicked;
            EXPECT_EQ(m_stage->ShotActor(),
                      target + (blocked ? golf::kFirstBlocked : golf::kFirstTarget));
            EXPECT_EQ(SpriteOf(golf::kDial).Step(), uint32_t(settle));
            EXPECT_TRUE(SpriteOf(m_stage->ShotActor()).m_visible);
            rebounded = rebounded || blocked;
            const int ball = m_stage->ShotActor();
            ASSERT_TRUE(StepUntil([&] { return m_stage->m_state != GolfStage::kStateArriving; }));
            EXPECT_EQ(m_stage->GetScore(), score + (blocked ? 0 : golf::TargetScore(target)));
            EXPECT_FALSE(SpriteOf(ball).m_visible);
            // The putter rests again after a scored ball, and stays put
            // after a rebound.
            EXPECT_EQ(SpriteOf(golf::kPutter).Sequence(), blocked ? 1u : 0u);
            EXPECT_EQ(SpriteOf(golf::kPutter).Step(), blocked ? 5u : 0u);
        }
        EXPECT_TRUE(onTarget) << "level " << level;
        EXPECT_EQ(rebounded, level == golf::kLastLevel);
        m_stage.Reset();
    }
}

TEST_F(GolfStageTest, AClickOnThePresenterTakesNoShot) {
    StartPlaying(0);
    m_pointer = kPresenter;
    Click();
    for (int tick = 0; tick < 20; ++tick) {
        Step();
        ASSERT_EQ(m_stage->m_state, kStagePlaying);
    }
    m_pointer = kCourse;
    Click();
    EXPECT_TRUE(StepUntil([&] { return m_stage->m_state == GolfStage::kStateShot; }, 3));
}

TEST_F(GolfStageTest, AButtonHeldAtTheStartHoldsTheLevelBackUntilReleased) {
    Hold(true);
    Make(0);
    ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStageStarting; }));
    for (int tick = 0; tick < 50; ++tick) {
        Step();
        ASSERT_EQ(m_stage->m_state, kStageStarting);
    }
    Hold(false);
    EXPECT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }, 3));
    // Five obstacles win the level; the next one starts when the button is up.
    while (m_stage->m_state == kStagePlaying && m_stage->GetScore() > 0) {
        const int32_t span = 2 * Spacing();
        const int32_t unit = m_stage->DialUnit();
        const int32_t settle = (unit / span + 1) * span % (2 * m_stage->DialSteps());
        if (golf::IsObstacle(*golf::SettledTarget(settle / 2, m_stage->DialSteps(), 0))) {
            ShootAt(2);
            ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
        } else {
            Step();
        }
    }
    EXPECT_EQ(m_stage->GetScore(), 0);
    ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStageLevelWon; }, 3));
    Hold(true);
    ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStageNextLevelStart; }));
    for (int tick = 0; tick < 50; ++tick) {
        Step();
        ASSERT_EQ(m_stage->m_state, kStageNextLevelStart);
    }
    Hold(false);
    ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }, 3));
    EXPECT_EQ(m_stage->GetLevel(), 1);
    for (int tick = 0; tick < 10; ++tick) {
        Step();
        EXPECT_EQ(m_stage->m_state, kStagePlaying) << "the release took no shot";
    }
}

TEST_F(GolfStageTest, FlagsNeverScoreAndTheRunIsLostWhenTheTimeRunsOut) {
    StartPlaying(0);
    int code = kResultRunning;
    for (int tick = 0; tick < 3000 && code == kResultRunning; ++tick) {
        if (m_stage->m_state == kStagePlaying && m_stage->DialUnit() % (2 * Spacing()) == 2 &&
            !golf::IsObstacle(int(m_stage->DialUnit() / 2 / Spacing() + 1) % golf::kTargets)) {
            Click();
        }
        code = Step();
        ASSERT_EQ(m_stage->GetScore(), 5);
    }
    EXPECT_EQ(code, kResultRunLost);
    EXPECT_EQ(m_stage->m_won, 0);
}

} // namespace
