// A stage's dealings with the game around it: the help request, the
// presenter's dance and the release that gives the board its screen back.
#include "sound/SoundSystem.h"
#include "stage/BaseStage.h"
#include "support/StageFixture.h"

namespace {

// A stage with the click-map actor an activity makes.
class MappedStage : public BaseStage {
public:
    void MakeClickMap() {
        m_clickMap = std::make_unique<PlayerActor>("data/gfx/hotspot/activity.png");
    }
};

using StageLifeTest = test::StageFixture;

TEST_F(StageLifeTest, ReleasingGivesTheBoardItsClickMapBackAndSilencesTheStage) {
    MappedStage stage;
    stage.PlayStageMusic(test::kStageMusic);
    // The test holds its own reference, so the sound can still be asked whether it stopped after
    // the stage has dropped its one.
    const CSoundRef music = stage.Music();
    ASSERT_TRUE(music);
    stage.MakeClickMap();
    stage.CreateClock();
    stage.CreateScore();
    stage.SetScoreIcon(test::kStageIconFile);
    // The activity's map has to be in force first, or the check for the board's map after Exit
    // would prove nothing.
    ASSERT_EQ(m_host->mouse.MapName(), "data/gfx/hotspot/activity.png");

    stage.Exit();
    // The sounds get one update between the release and the check that the music has stopped.
    UpdateSounds();
    EXPECT_EQ(m_host->mouse.MapName(), kBoardClickMap);
    EXPECT_TRUE(music->IsStopped());
    EXPECT_FALSE(stage.Music());
    EXPECT_EQ(stage.ClockActor(), nullptr);
    EXPECT_EQ(stage.ScoreActor(), nullptr);
    EXPECT_EQ(stage.ScoreIconActor(), nullptr);
    EXPECT_EQ(stage.ClickMapActor(), nullptr);
    EXPECT_EQ(stage.m_released, 1);
    EXPECT_FALSE(stage.PreloadComplete());
    EXPECT_TRUE(m_host->presenterShown);
}

TEST_F(StageLifeTest, MusicStartsSilentAndAnotherTrackStopsTheFirst) {
    BaseStage stage;
    stage.PlayStageMusic(test::kStageMusic);
    const CSoundRef first = stage.Music();
    // The same track is asked for again, yet it counts as another sound: the first reference must
    // end up stopped while the stage's current one is not.
    stage.PlayStageMusic(test::kStageMusic);
    UpdateSounds();
    EXPECT_TRUE(first->IsStopped());
    EXPECT_FALSE(stage.Music()->IsStopped());
}

TEST_F(StageLifeTest, HelpIsAskedOnlyWhilePlaying) {
    struct Case {
        bool boardRun;
        bool reward;
        std::array<int32_t, 4> arguments;
    };
    // The first two expected arguments are the host's selected activity, 5, and the stage's level,
    // 2. The last two go from 1, 0 to 0, 1 when both host flags are set.
    const Case cases[] = {{false, false, {5, 2, 1, 0}}, {true, true, {5, 2, 0, 1}}};
    for (const Case& c : cases) {
        BaseStage stage;
        stage.m_level = 2;
        m_host->boardRun = c.boardRun;
        m_host->reward = c.reward;
        // The stage is new for each case but the host is shared. Without clearing, the second case
        // would start with the first one's request still recorded.
        m_host->speech.clear();
        // In this state a request must leave no trace, neither speech nor a pause. The same stage
        // is then put into the playing state, so the state is all that differs.
        stage.m_state = 3;
        stage.Help();
        EXPECT_TRUE(m_host->speech.empty());
        EXPECT_FALSE(stage.Paused());

        stage.m_state = kStagePlaying;
        stage.Help();
        ASSERT_EQ(m_host->speech.size(), 1u);
        EXPECT_EQ(m_host->speech[0].kind, kStageHelpSpeech);
        EXPECT_EQ(m_host->speech[0].arguments, c.arguments);
        EXPECT_TRUE(stage.Paused());
        EXPECT_EQ(stage.m_helpRequested, 1);
    }
}

TEST_F(StageLifeTest, TheDanceCountsUntilTheSecondCheckAfterItStopped) {
    BaseStage stage;
    EXPECT_FALSE(stage.IsPresenterDancing());
    stage.StartPresenterDance();
    EXPECT_FALSE(m_host->presenterShown);
    const GSI_CSprite& dance = *m_host->DancingPresenter();
    EXPECT_TRUE(dance.m_visible);
    // The limit keeps a dance that never ends from hanging the test; the ASSERT after the loop
    // then reports it.
    int ticks = 0;
    while (dance.IsPlaying() && ticks < 100) {
        EXPECT_TRUE(stage.IsPresenterDancing());
        Tick();
        ++ticks;
    }
    ASSERT_FALSE(dance.IsPlaying());
    // Asking changes the answer here: the first check after the sprite stopped still says yes, the
    // second says no. An extra call before or between these two would break the test.
    EXPECT_TRUE(stage.IsPresenterDancing());
    EXPECT_FALSE(stage.IsPresenterDancing());

    // Help is not given while he dances.
    stage.m_state = kStagePlaying;
    stage.StartPresenterDance();
    stage.Help();
    EXPECT_TRUE(m_host->speech.empty());

    // Speech is switched on by hand because Help was refused. In the fake host only StopSpeech
    // clears this flag, so SpeechIdle below shows that ending the dance also stops the speech.
    m_host->speaking = true;
    stage.EndPresenterDance();
    EXPECT_FALSE(dance.m_visible);
    EXPECT_FALSE(dance.IsPlaying());
    EXPECT_TRUE(m_host->presenterShown);
    EXPECT_TRUE(m_host->SpeechIdle());
}

} // namespace
