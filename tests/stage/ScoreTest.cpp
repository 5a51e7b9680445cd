// The score counter: clamped to its range and shown as its sprite's step.
#include "stage/BaseStage.h"
#include "support/StageFixture.h"

#include <memory>

namespace {

using ScoreTest = test::StageFixture;

TEST_F(ScoreTest, AddingKeepsTheCounterInItsRangeAndShowsIt) {
    struct Case {
        int32_t start;
        int32_t delta;
        int32_t expected;
    };
    // The first two cases leave the range on either side: 3 - 5 = -2 is held at 0 and 3 + 30 = 33
    // is held at 25. The last two sit on the upper limit, which is itself a legal value.
    const Case cases[] = {{3, -5, 0}, {3, 30, 25}, {3, -1, 2}, {25, 0, 25}, {0, 25, 25}};
    BaseStage stage;
    stage.CreateScore();
    stage.SetScoreRange(0, 25);
    for (const Case& c : cases) {
        stage.SetScore(c.start);
        stage.AddScore(c.delta);
        EXPECT_EQ(stage.GetScore(), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(stage.ScoreActor()->Sprite()->Step(), uint32_t(c.expected));
    }
    // Setting the value directly is held to the same range as adding to it, one step outside at
    // the top and seven at the bottom.
    stage.SetScore(-7);
    EXPECT_EQ(stage.GetScore(), 0);
    stage.SetScore(26);
    EXPECT_EQ(stage.GetScore(), 25);
}

TEST_F(ScoreTest, MakingTheCounterAgainKeepsItsSpriteAndStartsAtZero) {
    BaseStage stage;
    stage.CreateScore();
    const GSI_CSprite* sprite = stage.ScoreActor()->Sprite();
    stage.SetScore(9);
    // Nothing is released between the two calls. The same sprite pointer has to survive while the
    // value goes from 9 back to 0.
    stage.CreateScore();
    EXPECT_EQ(stage.ScoreActor()->Sprite(), sprite);
    EXPECT_EQ(stage.GetScore(), 0);
}

TEST_F(ScoreTest, WithoutACounterSpriteTheValueIsStillKept) {
    BaseStage stage;
    stage.SetScoreRange(-5, 5);
    stage.AddScore(-9);
    EXPECT_EQ(stage.GetScore(), -5);
}

TEST_F(ScoreTest, AnIconReplacesThePreviousOne) {
    BaseStage stage;
    stage.SetScoreIcon(test::kStageIconFile);
    // This pointer is used only until the second SetScoreIcon call. Afterwards the actor is
    // fetched afresh, because the old one may be gone.
    const BaseActor* first = stage.ScoreIconActor();
    ASSERT_NE(first->Sprite(), nullptr);
    EXPECT_TRUE(first->Sprite()->m_visible);
    stage.SetScoreIcon(test::kStageIconFile);
    EXPECT_NE(stage.ScoreIconActor()->Sprite(), nullptr);
}

} // namespace
