// Actors: one sprite per file named in any letter case, drawing only with a
// sprite; the click map's actor makes its map current and leaves it loaded.
#include "stage/BaseActor.h"
#include "stage/PlayerActor.h"
#include "support/StageFixture.h"

namespace {

using ActorTest = test::StageFixture;

TEST_F(ActorTest, TheSameFileInAnyLetterCaseKeepsTheFirstSprite) {
    BaseActor actor;
    GSI_CSprite* first = actor.SetAnimation(test::kStageFigureFile, 7);
    ASSERT_NE(first, nullptr);
    // A null result means that no new sprite was made, not that loading failed; the first pointer
    // stays valid.
    EXPECT_EQ(actor.SetAnimation("DATA/GFX/Test/FIGURE.GAS", 7), nullptr);
    EXPECT_EQ(actor.Sprite(), first);
    // Another file replaces it.
    EXPECT_NE(actor.SetAnimation(test::kStageIconFile, 7), nullptr);
    EXPECT_EQ(*actor.Name(), test::kStageIconFile);
}

// The constructor stores the name without loading a sprite. SetAnimation then takes the file as
// already set and does nothing, so the show and draw calls below must cope with having no sprite.
TEST_F(ActorTest, AnActorNamedAfterItsFileHasNoSpriteAndDrawsNothing) {
    BaseActor actor(test::kStageFigureFile);
    EXPECT_EQ(actor.SetAnimation(test::kStageFigureFile, 7), nullptr);
    EXPECT_EQ(actor.Sprite(), nullptr);
    actor.ShowSequence("DEFAULT", 2);
    actor.ShowSequenceIndex(1, 0);
    actor.Draw();
}

TEST_F(ActorTest, ShowingASequencePlaysItFromTheStepAtTheActorsPlace) {
    BaseActor actor;
    actor.SetAnimation(test::kStageFigureFile, 0);
    actor.ShowSequenceIndex(1, 2);
    // Taken once and used throughout, as showing another sequence changes this sprite and does not
    // replace it.
    GSI_CSprite& sprite = *actor.Sprite();
    EXPECT_EQ(sprite.Sequence(), 1u);
    EXPECT_EQ(sprite.Step(), 2u);
    EXPECT_TRUE(sprite.IsPlaying());
    actor.ShowSequence("DEFAULT", 5);
    // "DEFAULT" is the name of the sequence with index 0.
    EXPECT_EQ(sprite.Sequence(), 0u);
    EXPECT_EQ(sprite.Step(), 5u);
    EXPECT_EQ(actor.GetPosition(), std::make_pair(kActorCentreX, kActorCentreY));
}

TEST_F(ActorTest, AClickMapActorMakesItsMapCurrentAndLeavesItLoaded) {
    {
        // The inner block destroys the actor before the last checks. The map belongs to the host's
        // mouse, so it outlives the actor that loaded it.
        PlayerActor map("data/gfx/hotspot/activity.png");
        EXPECT_EQ(PlayerActor::ClickMapController(), &m_host->mouse);
        EXPECT_EQ(m_host->mouse.MapName(), "data/gfx/hotspot/activity.png");
        EXPECT_EQ(m_host->mouse.AreaAt(320, 240), 1);
        // The file given here is a click map, so the actor gets no sprite from it.
        EXPECT_EQ(map.Sprite(), nullptr);
    }
    EXPECT_EQ(m_host->mouse.MapName(), "data/gfx/hotspot/activity.png");
    EXPECT_EQ(m_host->mouse.AreaAt(600, 460), test::kMapExitArea);
}

} // namespace
