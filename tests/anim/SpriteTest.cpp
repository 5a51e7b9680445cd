// Sprites and the sprite manager: creation flags, playback on advancing
// ticks, steps, fades on the frame time, frame sounds once per play, and the
// manager's list.
#include "GSI/AnimationManager.h"
#include "GSI/SpriteManager.h"
#include "GSI/dd/DisplayState.h"
#include "GasFixture.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

namespace {

Gas2Block Block(Gas2BlockKind kind, std::vector<uint16_t> frames, std::vector<Gas2Cue> cues = {}) {
    return {kind, std::move(frames), 0, std::move(cues)};
}

// Seven frames; "DEFAULT" shows 0, 1, 2; "LOOP" 0..3 then loops over 4, 5;
// "SOUNDS" loops over 0, 1 with both sounds on its first step.
std::string WriteSpriteFile(const test::TempDir& dir) {
    // The frames are numbered 0 to 6, and only "SECOND" uses 6.
    Gas2Writer writer = test::WriterWithFrames(7);
    // One name has an extension and the other has none; when played, both are reported without
    // one.
    writer.AddSound("sfx\\a.wav");
    writer.AddSound("sfx\\b");
    const Gas2Block defaults[] = {Block(Gas2BlockKind::PlayOnce, {0, 1, 2})};
    const Gas2Block loop[] = {Block(Gas2BlockKind::PlayOnce, {0, 1, 2, 3}),
                              Block(Gas2BlockKind::Loop, {4, 5})};
    // Each cue is a step position and then the index of a sound in the order added above, so both
    // sounds sit on position 0.
    const Gas2Block sounds[] = {Block(Gas2BlockKind::Loop, {0, 1}, {{0, 0}, {0, 1}})};
    const Gas2Block second[] = {Block(Gas2BlockKind::PlayOnce, {6})};
    // The order fixes the indices the tests use: "SECOND" is 0 and so the one shown without
    // SPRITE_DEFAULT, "LOOP" is 2, "EMPTY" is 4, and 5 is the first index that does not exist.
    EXPECT_TRUE(writer.AddSequence("SECOND", second));
    EXPECT_TRUE(writer.AddSequence("DEFAULT", defaults));
    EXPECT_TRUE(writer.AddSequence("LOOP", loop));
    EXPECT_TRUE(writer.AddSequence("SOUNDS", sounds));
    EXPECT_TRUE(writer.AddSequence("EMPTY", {}));
    return test::WriteGas(dir, writer, "sprite.gas");
}

class Sprite : public ::testing::Test {
protected:
    // The reference returned is the only one to the sprite, so resetting it destroys the sprite.
    WRef<GSI_CSprite> Make(uint32_t flags = 0) {
        return WRef<GSI_CSprite>(new GSI_CSprite(m_path, flags));
    }

    // The frames shown after each of `ticks` advancing ticks.
    static std::vector<uint32_t> Advance(GSI_CSprite& sprite, int ticks) {
        // Update shows the current step's frame before it moves on, so the first entry is the step
        // the sprite already stood on.
        std::vector<uint32_t> shown;
        for (int i = 0; i < ticks; ++i) {
            sprite.Update();
            shown.push_back(sprite.m_frame);
        }
        return shown;
    }

    // Members are built in this order, and m_path needs m_dir to exist before it can write the
    // file. Sprites are locals of the tests, so they are gone before the manager and the folder.
    test::TempDir m_dir;
    std::string m_path = WriteSpriteFile(m_dir);
    GSI_CSpriteManager m_manager;
    test::FrameSoundCapture m_sounds;
};

TEST_F(Sprite, CreationFlags) {
    const struct {
        uint32_t flags;
        bool visible;
        bool allDecoded;
        const char* sequence; // its first step's frame is shown
        uint8_t drawTimeLoading;
    } cases[] = {
        {0, false, false, "SECOND", 0},
        {SPRITE_LOADALL | SPRITE_DEFAULT, false, true, "DEFAULT", 0},
        {SPRITE_SHOW | SPRITE_DEFAULT, true, false, "DEFAULT", 0},
        {SPRITE_LOADONDRAW, false, false, "SECOND", 1},
        {SPRITE_LOADONDRAW | SPRITE_LOADONDRAWTEMP, false, false, "SECOND", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Made inside the loop so that the sprite and its animation go away after each case.
        // Otherwise the frames decoded for the SPRITE_LOADALL case would still be there for the
        // next one.
        WRef<GSI_CSprite> sprite = Make(c.flags);
        GSI_CAnimation& animation = *sprite->Animation();
        EXPECT_EQ(sprite->Name(), m_path);
        EXPECT_EQ(sprite->m_visible, c.visible);
        // Showing a sequence decodes nothing: "SECOND" starts on frame 6, yet the frame is null in
        // the cases that show it.
        EXPECT_EQ(animation.Frame(6) != nullptr, c.allDecoded);
        const GSI_Sequence& shown = *animation.Sequence(*animation.FindSequence(c.sequence));
        EXPECT_EQ(sprite->m_frame, shown.expanded.steps[0]);
        EXPECT_EQ(sprite->StepCount(), shown.StepCount());
        EXPECT_EQ(sprite->DrawTimeLoading(), c.drawTimeLoading);
        // SPRITE_DEFAULT also sets a position; the other cases leave it unchecked.
        if ((c.flags & SPRITE_DEFAULT) != 0) {
            EXPECT_EQ(std::tie(sprite->m_xPos, sprite->m_yPos), std::make_tuple(320, 240));
        }
    }
}

TEST_F(Sprite, PlayOnceEndsOnItsLastStep) {
    WRef<GSI_CSprite> sprite = Make();
    // Make() gave a hidden sprite, and hidden sprites do not advance, so ShowSequence has to make
    // it visible as well.
    sprite->ShowSequence("DEFAULT", 10, 20);
    sprite->Play();
    // The third tick shows the last step and ends the play, leaving the step at 2 and not at 3.
    EXPECT_EQ(Advance(*sprite, 3), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_EQ(sprite->Step(), 2);
    EXPECT_EQ(Advance(*sprite, 2), (std::vector<uint32_t>{2, 2}));
}

TEST_F(Sprite, LoopReturnsToItsLoopStart) {
    WRef<GSI_CSprite> sprite = Make(SPRITE_SHOW);
    ASSERT_TRUE(sprite->SetSequence("LOOP"));
    EXPECT_EQ(sprite->LoopStart(), 4u);
    sprite->Play();
    // Four lead-in steps and three rounds of the loop, so the jump from step 5 back to 4 is seen
    // twice.
    EXPECT_EQ(Advance(*sprite, 10), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 4, 5, 4, 5}));
    EXPECT_TRUE(sprite->IsPlaying());
}

TEST_F(Sprite, OnlyVisibleUnpausedSpritesAdvance) {
    WRef<GSI_CSprite> sprite = Make();
    sprite->SetSequence("DEFAULT");
    sprite->Play();
    sprite->Pause();
    EXPECT_EQ(Advance(*sprite, 2), (std::vector<uint32_t>{0, 0}));
    sprite->Resume();
    // No longer paused and still playing, so being hidden is now the only thing that holds it.
    sprite->m_visible = false;
    EXPECT_EQ(Advance(*sprite, 2), (std::vector<uint32_t>{0, 0}));
    sprite->m_visible = true;
    sprite->Stop();
    EXPECT_EQ(Advance(*sprite, 1), (std::vector<uint32_t>{0}));
}

// "DEFAULT" has three steps. A result below 0 becomes 0, and landing exactly on the count gives
// the last step, as 0 + 3 gives 2. Landing beyond the count goes back to the start, as 0 + 4 gives
// 0.
TEST_F(Sprite, StepFrameStaysInsideTheSteps) {
    const struct {
        uint32_t from;
        int32_t delta;
        uint16_t step;
    } cases[] = {{2, -5, 0}, {1, -1, 0}, {2, +1, 2}, {0, +3, 2}, {0, +4, 0}, {0, +2, 2}};
    WRef<GSI_CSprite> sprite = Make();
    ASSERT_TRUE(sprite->SetSequence("DEFAULT"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.delta);
        sprite->SetFrame(c.from);
        sprite->StepFrame(c.delta);
        EXPECT_EQ(sprite->Step(), c.step);
        // The frame can be compared with the step because "DEFAULT" shows frames 0, 1, 2 in that
        // order.
        EXPECT_EQ(sprite->m_frame, c.step);
    }
    sprite->SetFrame(3);
    EXPECT_EQ(sprite->Step(), 2);
}

TEST_F(Sprite, EmptySequenceShowsNothing) {
    WRef<GSI_CSprite> sprite = Make(SPRITE_SHOW);
    ASSERT_TRUE(sprite->SetSequence("EMPTY"));
    // With no steps there is no frame to look up, so the no-frame value stands in. The calls below
    // must keep it there instead of reading a step, and Play must not leave the sprite playing.
    EXPECT_EQ(sprite->m_frame, kGas2NoFrame);
    sprite->SetFrame(0);
    sprite->StepFrame(1);
    sprite->Play();
    EXPECT_EQ(Advance(*sprite, 2), (std::vector<uint32_t>{kGas2NoFrame, kGas2NoFrame}));
    EXPECT_FALSE(sprite->IsPlaying());
}

TEST_F(Sprite, UnknownSequenceKeepsTheOldOne) {
    WRef<GSI_CSprite> sprite = Make(SPRITE_SHOW);
    ASSERT_TRUE(sprite->SetSequence("LOOP"));
    sprite->SetFrame(3);
    EXPECT_FALSE(sprite->SetSequence("NOPE"));
    // One past "EMPTY", the last sequence. A failed change by name or by index leaves both
    // sequence and step alone.
    EXPECT_FALSE(sprite->SetSequence(5));
    EXPECT_EQ(sprite->Sequence(), 2u);
    EXPECT_EQ(sprite->Step(), 3);
    // Counts expanded steps: four played once plus two in the loop. An unknown index counts 0.
    EXPECT_EQ(sprite->GetFrameCount(2), 6);
    EXPECT_EQ(sprite->GetFrameCount(9), 0);
}

TEST_F(Sprite, FrameSoundsFireOncePerPlay) {
    WRef<GSI_CSprite> sprite = Make(SPRITE_SHOW);
    ASSERT_TRUE(sprite->SetSequence("SOUNDS"));
    sprite->Play();
    // Six ticks pass the step with the sounds three times, yet each sound is heard once.
    Advance(*sprite, 6);
    const std::vector<std::string> once{"sfx\\a", "sfx\\b"};
    EXPECT_EQ(m_sounds.Played(), once);
    m_sounds.Clear();
    // Play rearms the sounds but keeps the step. Six ticks over two steps ended back on step 0, so
    // the next tick finds the sounds there.
    sprite->Play();
    Advance(*sprite, 3);
    EXPECT_EQ(m_sounds.Played(), once);
    m_sounds.Clear();
    // At most one step's sounds per play: the first step updated takes the
    // turn even when it has none.
    EXPECT_FALSE(sprite->SetSequence("NOPE")); // rearms all the same
    sprite->SetFrame(1);
    // Step 1 has no sounds but uses up the turn, so step 0 stays silent below until Play rearms
    // it.
    Advance(*sprite, 1);
    sprite->SetFrame(0);
    Advance(*sprite, 1);
    EXPECT_TRUE(m_sounds.Played().empty());
    sprite->SetFrame(0);
    sprite->Play();
    Advance(*sprite, 1);
    EXPECT_EQ(m_sounds.Played(), once);
}

struct FadeState {
    uint8_t level;
    GSI_FadeMode mode;
    bool visible;
    bool operator==(const FadeState&) const = default;
};

// Fades take their time from this global and not from a clock, so a test moves time by setting it.
void FadeAt(GSI_CSprite& sprite, uint32_t now) {
    g_GSIDisplay.frameTime = now;
    sprite.UpdateFade();
}

// One UpdateFade per millisecond of frame time, until the fade ends.
std::vector<FadeState> RunFade(GSI_CSprite& sprite) {
    std::vector<FadeState> states;
    const uint32_t start = g_GSIDisplay.frameTime;
    // The limit keeps a fade that never ends from hanging the test. It leaves room for 299
    // updates, enough even for a fade through all 256 levels in steps of 1.
    for (uint32_t now = start + 1; sprite.FadeMode() != GSI_FadeMode::None && now < start + 300;
         ++now) {
        FadeAt(sprite, now);
        states.push_back({sprite.FadeLevel(), sprite.FadeMode(), sprite.m_visible});
    }
    return states;
}

// The states before the fade ends, all visible. The caller adds the closing state, where the mode
// changes to None.
std::vector<FadeState> FadeSteps(std::initializer_list<int> levels, GSI_FadeMode mode) {
    std::vector<FadeState> states;
    for (const int level : levels) {
        states.push_back({uint8_t(level), mode, true});
    }
    return states;
}

TEST_F(Sprite, FadesStepOnTheFrameTime) {
    g_GSIDisplay.frameTime = 0;
    WRef<GSI_CSprite> sprite = Make();
    sprite->FadeIn(32, 0);
    EXPECT_TRUE(sprite->m_visible);
    // A fade ends when its next step would leave the range 0 to 255, and it keeps the last level
    // that fitted: 224 + 32 = 256 is too much, so the level stays 224.
    std::vector<FadeState> in = FadeSteps({32, 64, 96, 128, 160, 192, 224}, GSI_FadeMode::In);
    in.push_back({224, GSI_FadeMode::None, true});
    EXPECT_EQ(RunFade(*sprite), in);

    g_GSIDisplay.frameTime = 0;
    WRef<GSI_CSprite> fresh = Make(SPRITE_SHOW);
    fresh->FadeOut(32, 0);
    EXPECT_EQ(fresh->FadeLevel(), 255);
    // Counts down from 255. After 31 the next step would give -1, so the level stays 31 and the
    // sprite is hidden.
    std::vector<FadeState> out = FadeSteps({223, 191, 159, 127, 95, 63, 31}, GSI_FadeMode::Out);
    out.push_back({31, GSI_FadeMode::None, false});
    EXPECT_EQ(RunFade(*fresh), out);
}

TEST_F(Sprite, FadeOutTurnsAFadeInRound) {
    g_GSIDisplay.frameTime = 0;
    WRef<GSI_CSprite> sprite = Make();
    sprite->FadeIn(50, 0);
    FadeAt(*sprite, 1);
    FadeAt(*sprite, 2);
    sprite->FadeIn(10, 0); // ignored while fading in
    EXPECT_EQ(sprite->FadeLevel(), 100);
    // Takes over at the current level of 100 instead of starting from 255, so the next levels are
    // 60 and 20. Had the call after it counted, the step would be 1.
    sprite->FadeOut(40, 0);
    sprite->FadeOut(1, 0); // ignored while fading out
    std::vector<FadeState> out = FadeSteps({60, 20}, GSI_FadeMode::Out);
    out.push_back({20, GSI_FadeMode::None, false});
    EXPECT_EQ(RunFade(*sprite), out);
}

TEST_F(Sprite, FadeWaitsUntilThePeriodHasPassed) {
    g_GSIDisplay.frameTime = 100;
    WRef<GSI_CSprite> sprite = Make();
    sprite->FadeIn(10, 40);
    // 140 - 100 is exactly the period, and a step needs more than that, so the first one comes at
    // 141. The next wait counts from 141, which makes 181 too early and 182 right.
    FadeAt(*sprite, 140);
    EXPECT_EQ(sprite->FadeLevel(), 0);
    FadeAt(*sprite, 141);
    EXPECT_EQ(sprite->FadeLevel(), 10);
    FadeAt(*sprite, 181);
    EXPECT_EQ(sprite->FadeLevel(), 10);
    FadeAt(*sprite, 182);
    EXPECT_EQ(sprite->FadeLevel(), 20);
}

// Plain pointers, so listing leaves the use counts alone. The manager's sentinel sprites do not
// appear.
std::vector<GSI_CSprite*> Listed(const GSI_CSpriteManager& manager) {
    std::vector<GSI_CSprite*> listed;
    manager.ForEach([&](GSI_CSprite& sprite) { listed.push_back(&sprite); });
    return listed;
}

TEST_F(Sprite, SpritesOfOneFileShareItsAnimation) {
    WRef<GSI_CSprite> first = Make();
    WRef<GSI_CSprite> second = Make();
    GSI_CAnimation* animation = first->Animation();
    EXPECT_EQ(second->Animation(), animation);
    // One reference for each sprite. The animation manager adds none of its own for a file, which
    // is why the animation is gone once the second sprite is.
    EXPECT_EQ(animation->UseCount(), 2);
    first.Reset();
    EXPECT_TRUE(second->Animation()->IsLoaded());
    second.Reset();
    EXPECT_EQ(g_GSIAnimManager.Query(m_path), nullptr);
}

TEST_F(Sprite, ManagerListsNewestFirstAndUnlistsOnDestruction) {
    // Has to start before the sprites are made, because their construction lists them and writes
    // the first message.
    platform::TraceCapture trace;
    WRef<GSI_CSprite> a = Make();
    WRef<GSI_CSprite> b = Make();
    EXPECT_TRUE(trace.Contains("GSI_CSpriteManager::AddNoRef()!"));
    EXPECT_EQ(Listed(m_manager), (std::vector<GSI_CSprite*>{b.Get(), a.Get()}));
    // Being listed adds no reference, so the list alone does not keep a sprite alive.
    EXPECT_EQ(a->UseCount(), 1);

    m_manager.AddNoRef(a.Get()); // listed again: moves to the front
    EXPECT_EQ(Listed(m_manager), (std::vector<GSI_CSprite*>{a.Get(), b.Get()}));
    EXPECT_TRUE(m_manager.RemoveNoRef(a.Get()));
    EXPECT_TRUE(trace.Contains("GSI_CSpriteManager::RemoveNoRef()!"));
    EXPECT_FALSE(m_manager.RemoveNoRef(nullptr));
    EXPECT_TRUE(trace.Contains("GSI_CSpriteManager::RemoveNoRef( *NULL* ) - impossible!"));
    EXPECT_EQ(Listed(m_manager), std::vector<GSI_CSprite*>{b.Get()});
    // Destroying the sprite takes it off the list. The other one was removed by hand and is still
    // alive.
    b.Reset();
    EXPECT_TRUE(Listed(m_manager).empty());
}

TEST_F(Sprite, CloneCopiesAndAddsWithAReference) {
    g_GSIDisplay.frameTime = 0;
    WRef<GSI_CSprite> original = Make(SPRITE_SHOW);
    original->ShowSequence("LOOP", 5, 6);
    original->SetFrame(4);
    original->Play();
    original->FadeOut(10, 20);
    GSI_CSprite* clone = m_manager.Clone(*original);
    // Unlike a sprite that lists itself, the clone comes with a reference nobody here owns through
    // a WRef, so it must be released by hand below.
    EXPECT_EQ(clone->UseCount(), 1);
    EXPECT_EQ(Listed(m_manager).front(), clone);
    EXPECT_EQ(clone->Animation(), original->Animation());
    EXPECT_EQ(original->Animation()->UseCount(), 2);
    EXPECT_EQ(std::tie(clone->m_xPos, clone->m_yPos, clone->m_frame), std::make_tuple(5, 6, 4u));
    EXPECT_EQ(std::make_tuple(clone->Step(), clone->IsPlaying(), clone->FadeMode(),
                              clone->FadeLevel(), clone->Name()),
              std::make_tuple(uint16_t(4), true, GSI_FadeMode::Out, uint8_t(255), m_path));
    WObject::Release(clone); // the manager's reference
    EXPECT_EQ(Listed(m_manager), std::vector<GSI_CSprite*>{original.Get()});
}

TEST_F(Sprite, UpdateAllAdvancesOnlyWhenAsked) {
    g_GSIDisplay.frameTime = 0;
    WRef<GSI_CSprite> sprite = Make(SPRITE_SHOW);
    sprite->SetSequence("DEFAULT");
    sprite->Play();
    sprite->FadeIn(16, 0);
    // With a period of 0 a fade still needs the frame time to move, so the time goes up before
    // each call.
    g_GSIDisplay.frameTime = 1;
    // Fades run on every call, but steps wait for true: the level reaches 16 here while the step
    // stays 0.
    m_manager.UpdateAll(false);
    EXPECT_EQ(std::make_tuple(sprite->Step(), sprite->FadeLevel()),
              std::make_tuple(uint16_t(0), uint8_t(16)));
    g_GSIDisplay.frameTime = 2;
    m_manager.UpdateAll(true);
    EXPECT_EQ(std::make_tuple(sprite->Step(), sprite->FadeLevel()),
              std::make_tuple(uint16_t(1), uint8_t(32)));
}

TEST_F(Sprite, SentinelsShowTheManagersSentinelAnimations) {
    // Relies on the fixture's manager being alive, since its sentinel sprite holds one of the two
    // references.
    const GSI_CAnimation* start = g_GSIAnimManager.Query(GSI_CAnimationManager::kStartName);
    EXPECT_EQ(start->UseCount(), 2); // the animation manager's and the sentinel sprite's
}

} // namespace
