// The preload sequencer: batches of steps decoded one per call, batches in
// memory skipped, every entry worked through to the end.
#include "core/FatalError.h"
#include "platform/Trace.h"
#include "stage/BaseStage.h"
#include "support/StageFixture.h"

#include <memory>

namespace {

// The figure's two sequences have 7 and 4 steps. Neither divides by 3, so both end in a short
// batch: 3 + 3 + 1 and 3 + 1.
constexpr uint32_t kBatch = 3;

class PreloadTest : public test::StageFixture {
protected:
    // An actor of the figure, its frames not decoded.
    std::unique_ptr<BaseActor> Figure() {
        auto actor = std::make_unique<BaseActor>();
        actor->SetAnimation(test::kStageFigureFile, 0);
        return actor;
    }
    // The range leaves end out, so 0 to 3 asks about steps 0, 1 and 2.
    static bool Loaded(const BaseActor& actor, uint32_t sequence, uint32_t first, uint32_t end) {
        return actor.Sprite()->Animation()->AreFramesLoaded(sequence, first, end);
    }

    BaseStage m_stage;
};

TEST_F(PreloadTest, EachCallDecodesOneBatchUntilEveryStepIsInMemory) {
    const auto figure = Figure();
    m_stage.RegisterPreload(*figure, true);
    m_stage.BeginPreload();
    ASSERT_TRUE(m_stage.IsPreloadBegun());

    m_stage.PreloadStep(kBatch);
    EXPECT_TRUE(Loaded(*figure, 0, 0, 3));
    // Checking one step past the batch shows that a call decodes no more than it was asked to.
    EXPECT_FALSE(Loaded(*figure, 0, 3, 4));
    m_stage.PreloadStep(kBatch);
    EXPECT_TRUE(Loaded(*figure, 0, 3, 6));
    EXPECT_FALSE(Loaded(*figure, 0, 6, 7));
    m_stage.PreloadStep(kBatch); // step 6, the last of the first sequence
    m_stage.PreloadStep(kBatch); // the second sequence's steps 0 to 2
    EXPECT_TRUE(Loaded(*figure, 0, 0, 7));
    EXPECT_TRUE(Loaded(*figure, 1, 0, 3));
    EXPECT_FALSE(Loaded(*figure, 1, 3, 4));
    m_stage.PreloadStep(kBatch);
    EXPECT_TRUE(Loaded(*figure, 1, 0, 4));
    // Five calls have decoded every step, but the entry is not marked yet. Only a call that finds
    // nothing left to decode marks it and ends the sequence.
    EXPECT_FALSE(m_stage.IsPreloadFinished());
    EXPECT_FALSE(m_stage.PreloadTable().Entries()[0].loaded);

    // The capture has to exist before the sixth call, which writes the line looked for below.
    platform::TraceCapture trace;
    m_stage.PreloadStep(kBatch);
    EXPECT_TRUE(m_stage.IsPreloadFinished());
    EXPECT_TRUE(m_stage.PreloadComplete());
    EXPECT_TRUE(m_stage.PreloadTable().Entries()[0].loaded);
    EXPECT_TRUE(trace.Contains("PRELOAD : THAT WAS THE FINAL GAS, ALL DONE!!!"));
}

TEST_F(PreloadTest, ASequenceAlreadyInMemoryIsPassedOverWithinTheSameCall) {
    const auto figure = Figure();
    // With the first sequence decoded beforehand, a single call passes over it and still has its
    // whole batch for the second.
    figure->Sprite()->Animation()->LoadSequence(0u);
    m_stage.RegisterPreload(*figure, false);
    m_stage.BeginPreload();
    m_stage.PreloadStep(kBatch);
    EXPECT_TRUE(Loaded(*figure, 1, 0, 3));
    EXPECT_FALSE(Loaded(*figure, 1, 3, 4));
}

TEST_F(PreloadTest, AnAnimationSharedWithAnEarlierEntryCostsNoFurtherCall) {
    const auto first = Figure();
    const auto second = Figure();
    // Two actors of one file share a single animation, which the count below relies on: decoding
    // for the first entry serves the second too.
    ASSERT_EQ(first->Sprite()->Animation(), second->Sprite()->Animation());
    m_stage.RegisterPreload(*first, true);
    m_stage.RegisterPreload(*second, true);
    m_stage.BeginPreload();
    int calls = 0;
    // The limit keeps a sequence that never finishes from hanging the test.
    while (!m_stage.IsPreloadFinished() && calls < 100) {
        m_stage.PreloadStep(kBatch);
        ++calls;
    }
    // Three batches of the first sequence, two of the second, one to finish.
    EXPECT_EQ(calls, 6);
    for (const CPreloadSequence::Entry& entry : m_stage.PreloadTable().Entries()) {
        EXPECT_TRUE(entry.loaded);
    }
}

// Resetting clears the table and both the begun and finished states, so the next level can
// register its own actors. Completion is kept apart from these and survives.
TEST_F(PreloadTest, ResettingStartsANewSequenceForTheNextLevel) {
    const auto figure = Figure();
    m_stage.RegisterPreload(*figure, true);
    m_stage.BeginPreload();
    while (!m_stage.IsPreloadFinished()) {
        m_stage.PreloadStep(kBatch);
    }
    m_stage.ResetPreload();
    EXPECT_FALSE(m_stage.IsPreloadBegun());
    EXPECT_FALSE(m_stage.IsPreloadFinished());
    EXPECT_TRUE(m_stage.PreloadTable().Entries().empty());
    // Preloaded once, the stage stays complete until it is released.
    EXPECT_TRUE(m_stage.PreloadComplete());
}

TEST_F(PreloadTest, TheTableHoldsAThousandEntries) {
    const auto figure = Figure();
    for (uint32_t i = 0; i < CPreloadSequence::kMostEntries; ++i) {
        // The same actor is registered each time, so entries are counted without removing
        // duplicates.
        m_stage.RegisterPreload(*figure, false);
    }
    EXPECT_EQ(m_stage.PreloadTable().Entries().size(), CPreloadSequence::kMostEntries);
    // One entry beyond the limit is a fatal error and is not dropped quietly.
    const test::FatalResult result =
        test::CatchFatal([&] { m_stage.RegisterPreload(*figure, false); });
    EXPECT_TRUE(result.raised);
}

// A stage whose Preload registers the figure and begins, as activities do.
class RegisteringStage : public BaseStage {
public:
    void Preload(uint32_t steps) override {
        // Preload is called once per batch, so without this check each call would register the
        // figure again.
        if (!IsPreloadBegun()) {
            ++firstCalls;
            figure.SetAnimation(test::kStageFigureFile, 0);
            RegisterPreload(figure, true);
            BeginPreload();
        }
        // Runs on the first call too, so starting the sequence does not cost a call without
        // decoding.
        PreloadStep(steps);
    }
    BaseActor figure;
    int firstCalls = 0;
};

// PreloadAll is called on a stage that has not begun, so the figure can only have been registered
// through the overridden Preload.
TEST_F(PreloadTest, PreloadingEverythingAtOnceStartsTheSequenceWhenNeeded) {
    RegisteringStage stage;
    stage.PreloadAll();
    EXPECT_EQ(stage.firstCalls, 1);
    EXPECT_TRUE(stage.IsPreloadFinished());
    EXPECT_TRUE(Loaded(stage.figure, 0, 0, 7));
    EXPECT_TRUE(Loaded(stage.figure, 1, 0, 4));
    // A finished stage can be asked again: nothing is registered a second time.
    stage.PreloadAll();
    EXPECT_EQ(stage.firstCalls, 1);
}

TEST_F(PreloadTest, FreezingReachesOnlyTheLoadedEntries) {
    RegisteringStage stage;
    // One batch leaves the figure's entry unmarked, so Pause passes its sprite by although some of
    // its frames are in memory.
    stage.Preload(kBatch);
    stage.Pause();
    EXPECT_FALSE(stage.figure.Sprite()->IsPaused());
    // The stage is resumed first so that the second Pause starts from a running stage and now
    // finds the entry loaded.
    stage.Resume();
    stage.PreloadAll();
    stage.Pause();
    EXPECT_TRUE(stage.figure.Sprite()->IsPaused());
    stage.Resume();
    EXPECT_FALSE(stage.figure.Sprite()->IsPaused());
}

} // namespace
