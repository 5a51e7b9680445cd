// The life of an activity from the presenter's introduction to its result,
// played tick by tick with a test activity: levels in a free run, one level
// in a board run, the jingles, the dance, help and the result codes.
#include "TestStage.h"
#include "board/Presenter.h"
#include "core/FatalError.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <set>

namespace {

using test::TestStage;

// Counted after the stage's update, so a line begun in that update has already used one of its
// three ticks when the tick ends.
constexpr int kSpeechTicks = 3;

class ActivityStageTest : public test::StageFixture {
protected:
    // The stage goes first because its release still reaches the host, putting the board's click
    // map back; the base fixture has to outlive it.
    void TearDown() override {
        m_stage.Reset();
        StageFixture::TearDown();
    }

    // Replaces the stage held before, so a reference from an earlier call must not be used after
    // this one.
    TestStage& Make(int32_t level) {
        m_stage.Reset(new TestStage(level));
        m_stage->LoadBackdrop();
        return *m_stage;
    }

    // One tick as the board gives it: the stage's update, then the clock
    // and sprites; each line the presenter is asked for lasts three ticks.
    int Step() {
        const int code = m_stage->Update();
        if (code != 0) {
            // Running ticks return 0 and are left out, which lets the tests compare the whole run
            // with a short list of codes.
            m_codes.push_back(code);
        }
        // Taken after the update, so a state entered and left within a single update would not
        // show up here.
        m_states.insert(m_stage->m_state);
        // The count rises only while a line is being spoken and goes back to 0 when it ends, so
        // the next line gets its full three ticks.
        if (m_host->speaking && ++m_speechTicks >= kSpeechTicks) {
            m_host->speaking = false;
            m_speechTicks = 0;
        }
        Tick();
        return code;
    }
    // Ticks until the stage hands back a final result (1 or 2), at most limit.
    int RunToResult(int limit = 3000) {
        // Codes for a level won or a run lost do not end the loop, as the stage still has its
        // ending to play. Running out of ticks gives 0, which matches neither result and so fails
        // the caller's check.
        for (int i = 0; i < limit; ++i) {
            const int code = Step();
            if (code == kResultWon || code == kResultLost) {
                return code;
            }
        }
        return 0;
    }
    bool StepUntilState(uint32_t state, int limit = 1000) {
        // The state is tested before each step, so a state already reached costs no tick, and one
        // reached on the very last step still counts.
        for (int i = 0; i < limit && m_stage->m_state != state; ++i) {
            Step();
        }
        return m_stage->m_state == state;
    }

    WRef<TestStage> m_stage;
    std::vector<int> m_codes;
    std::set<uint32_t> m_states;
    int m_speechTicks = 0;
};

TEST_F(ActivityStageTest, TheIntroductionLoadsWhileThePresenterSpeaksAndThenTheLevelStarts) {
    TestStage& stage = Make(0);
    EXPECT_TRUE(stage.Music());
    Step();
    ASSERT_EQ(m_host->speech.size(), 1u);
    EXPECT_EQ(m_host->speech[0].kind, kSpeechActivityIntro);
    // The second argument is the level, counted from 0. The third is 1 in a free run and 0 in a
    // board run.
    EXPECT_EQ(m_host->speech[0].arguments, (std::array<int32_t, 4>{kBumperCars, 0, 1, 0}));
    EXPECT_EQ(stage.m_state, kStageLoading);
    Step();
    EXPECT_TRUE(stage.IsPreloadBegun());
    // The counter is set from the level table while the stage is still loading, before anything
    // may be drawn.
    EXPECT_EQ(stage.GetScore(), 3);
    EXPECT_EQ(stage.m_drawReady, 0);
    ASSERT_TRUE(StepUntilState(kStagePlaying));
    EXPECT_TRUE(stage.IsPreloadFinished());
    EXPECT_EQ(stage.layouts, 1);
    EXPECT_EQ(stage.m_drawReady, 1);
    EXPECT_EQ(m_host->mouse.MapName(), kActivityClickMap);
    EXPECT_EQ(stage.ClockLimit(), 10000u);
    // Playing runs one play step a tick, so the count is taken first and compared after exactly
    // one more.
    const int steps = stage.playSteps;
    Step();
    EXPECT_EQ(stage.playSteps, steps + 1);
}

TEST_F(ActivityStageTest, AFreeRunGoesThroughTheThreeLevelsAndEndsWithTheDance) {
    TestStage& stage = Make(0);
    // Hitting takes one off the counter in each play step: three steps clear a level that starts
    // at 3, two clear the last.
    stage.hitting = true;
    EXPECT_EQ(RunToResult(), kResultWon);
    EXPECT_EQ(m_codes,
              (std::vector<int>{kResultLevelWon, kResultLevelWon, kResultLevelWon, kResultWon}));
    // One past the last index, since the third win raises the level too.
    EXPECT_EQ(stage.m_level, 3);
    EXPECT_EQ(stage.preloads, 3);
    EXPECT_EQ(stage.layouts, 3);
    EXPECT_TRUE(m_states.contains(kStageLevelWon));
    EXPECT_TRUE(m_states.contains(kStageDancing));
    // Each level is introduced, and each level won is announced before the next.
    EXPECT_EQ(m_host->Kinds(),
              (std::vector<int32_t>{kSpeechActivityIntro, kSpeechActivityWon, kSpeechActivityIntro,
                                    kSpeechActivityWon, kSpeechActivityIntro}));
    // Speeches 2 and 3 introduce and announce level 1, and speech 4 introduces level 2. The last
    // win has no announcement of its own.
    EXPECT_EQ(m_host->speech[2].arguments[1], 1);
    EXPECT_EQ(m_host->speech[3].arguments[1], 1);
    EXPECT_EQ(m_host->speech[4].arguments[1], 2);
    // Done: released, the board's map back, state 0, won kept for the board.
    EXPECT_EQ(stage.m_released, 1);
    EXPECT_EQ(stage.m_state, kStageIntro);
    EXPECT_EQ(stage.m_won, 1);
    EXPECT_EQ(m_host->mouse.MapName(), kBoardClickMap);
    EXPECT_TRUE(m_host->presenterShown);
}

TEST_F(ActivityStageTest, TheThirdLevelHasItsOwnClockAndWinningItPlaysTheLastJingle) {
    TestStage& stage = Make(2);
    stage.hitting = true;
    ASSERT_TRUE(StepUntilState(kStagePlaying));
    EXPECT_EQ(stage.ClockLimit(), 20000u);
    EXPECT_TRUE(StepUntilState(kStageWon));
    ASSERT_TRUE(stage.m_endSound);
    EXPECT_TRUE(stage.Paused());
    EXPECT_EQ(RunToResult(), kResultWon);
    // Starting on the last level leaves no next level to go on to, so the state between levels is
    // never seen, though the level-won code still comes before the result.
    EXPECT_FALSE(m_states.contains(kStageLevelWon));
    EXPECT_EQ(m_codes, (std::vector<int>{kResultLevelWon, kResultWon}));
}

TEST_F(ActivityStageTest, WhenTheTimeRunsOutTheRunIsLostWithoutADance) {
    TestStage& stage = Make(0);
    // Hitting stays false, so the counter never leaves 3 and only the 10000 clock can end the
    // level.
    EXPECT_EQ(RunToResult(), kResultLost);
    EXPECT_EQ(m_codes, (std::vector<int>{kResultRunLost, kResultLost}));
    EXPECT_TRUE(m_states.contains(kStageLost));
    EXPECT_FALSE(m_states.contains(kStageDancing));
    EXPECT_EQ(stage.m_won, 0);
    EXPECT_EQ(stage.m_level, 0);
    EXPECT_EQ(stage.m_released, 1);
    EXPECT_FALSE(m_host->DancingPresenter()->m_visible);
}

TEST_F(ActivityStageTest, ABoardRunPlaysOneLevelAndWinsWithoutAJingle) {
    // Set before the stage is made and stepped, so the introduction already carries the board
    // run's 0.
    m_host->boardRun = true;
    TestStage& stage = Make(0);
    stage.hitting = true;
    ASSERT_TRUE(StepUntilState(kStageWon));
    EXPECT_FALSE(stage.m_endSound);
    // The level-won code follows at once, the result after the dance.
    const int code = Step();
    EXPECT_EQ(code, kResultLevelWon);
    EXPECT_EQ(RunToResult(), kResultWon);
    EXPECT_EQ(m_codes, (std::vector<int>{kResultLevelWon, kResultWon}));
    EXPECT_FALSE(m_states.contains(kStageLevelWon));
    EXPECT_EQ(stage.layouts, 1);
    EXPECT_EQ(m_host->speech[0].arguments[2], 0);
}

TEST_F(ActivityStageTest, HelpWhilePlayingFreezesTheStageUntilThePresenterHasSpoken) {
    TestStage& stage = Make(0);
    ASSERT_TRUE(StepUntilState(kStagePlaying));
    m_host->speech.clear();
    stage.Help();
    ASSERT_EQ(m_host->Kinds(), std::vector<int32_t>{kStageHelpSpeech});
    EXPECT_TRUE(stage.Paused());
    const int steps = stage.playSteps;
    // From here the test calls Update itself, because Step would count the speech down and end it
    // after three ticks.
    m_host->speaking = true;
    EXPECT_EQ(stage.Update(), kResultRunning);
    EXPECT_EQ(stage.playSteps, steps);
    m_host->speaking = false;
    stage.Update();
    EXPECT_FALSE(stage.Paused());
    EXPECT_EQ(stage.m_helpRequested, 0);
    // The update that lifts the pause also plays a step, so no tick is lost after the help.
    EXPECT_EQ(stage.playSteps, steps + 1);
}

TEST_F(ActivityStageTest, HelpOutsidePlayingDoesNothing) {
    TestStage& stage = Make(0);
    // One step leaves the stage loading, where a request for help must neither speak nor pause.
    Step();
    m_host->speech.clear();
    stage.Help();
    EXPECT_TRUE(m_host->speech.empty());
    EXPECT_FALSE(stage.Paused());
}

TEST_F(ActivityStageTest, ALevelOutsideTheThreeStopsTheProgram) {
    for (const int32_t level : {-1, 3}) {
        TestStage& stage = Make(0);
        // Changed only after a valid level 0 has been made, so that InitLevel is what meets the
        // bad number. The values lie just outside 0 to 2.
        stage.m_level = level;
        const test::FatalResult result = test::CatchFatal([&] { stage.InitLevel(); });
        EXPECT_TRUE(result.raised) << level;
        EXPECT_EQ(result.text, "This is an invalid level number\n") << level;
    }
}

TEST_F(ActivityStageTest, ReleasingAStageThatDidNotFinishRunsItsRelease) {
    TestStage& stage = Make(0);
    ASSERT_TRUE(StepUntilState(kStagePlaying));
    // Kept apart from the stage, which is gone by the time the music is asked whether it stopped.
    const CSoundRef music = stage.Music();
    m_stage.Reset();
    UpdateSounds();
    EXPECT_TRUE(music->IsStopped());
    EXPECT_EQ(m_host->mouse.MapName(), kBoardClickMap);
}

} // namespace
