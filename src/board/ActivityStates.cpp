// The activities from the board's side: a free run chosen before the roll
// or a board run after landing on another colour's activity ride (state
// 18), the board's drawing while the activity is the scene, and the way back
// with the reward for a won board run (states 19 and 20).
#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "board/ActivityFactory.h"
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/MoneyCounter.h"
#include "board/MousePointer.h"
#include "core/AppState.h"
#include "core/FatalError.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

namespace {

// What the board does with each of the stage's answers.
enum class Outcome { Running, Won, Lost, LevelWon, RunLost };
// Indexed by the code from the stage's Update: 0 runs on, 1 and 2 end the activity, 3 and 4 both
// report a won level, and 5 a lost run.
constexpr std::array<Outcome, 6> kOutcomes{Outcome::Running,  Outcome::Won,      Outcome::Lost,
                                           Outcome::LevelWon, Outcome::LevelWon, Outcome::RunLost};

// A code outside the table leaves the activity running.
Outcome OutcomeOf(int code) {
    return code >= 0 && size_t(code) < kOutcomes.size() ? kOutcomes[size_t(code)]
                                                        : Outcome::Running;
}

} // namespace

// Only once the turn has passed to the person who is to roll, so that the
// turn goes on with the same person's roll after the run.
bool BoardGame::FreeRunPossible() const {
    // The player count is tested before CurrentPlayer is asked for, and a game in which everyone
    // is human offers no free run.
    return m_state == kTurnStart && m_step[kTurnStart] == 1 && m_model.PlayerCount() > 0 &&
           m_model.CurrentPlayer().IsHuman() && m_model.m_humanCount != m_model.PlayerCount();
}

void BoardGame::OpenActivity() {
    StopMusic(m_boardMusic);
    m_view.ReleaseRides();
    m_view.DropHover();
    m_view.ShowExitFace(true);
    // A stage that already exists is kept, and only its backdrop is loaded again.
    if (!m_activity) {
        // A board run starts at the lowest level, a free run at the level stored for this player
        // and activity.
        const int32_t level =
            m_boardRun ? 0 : m_model.CurrentPlayer().activityLevel[size_t(m_selectedActivity)];
        m_activity.Reset(
            MakeActivity(m_selectedActivity, level,
                         uint32_t(kActivitySeconds[size_t(m_selectedActivity)]) * 1000));
        if (!m_activity) {
            FatalError("BoardGame: activity %d is not built", m_selectedActivity);
        }
        LogActivityStart(m_selectedActivity, level, m_boardRun);
    }
    m_activity->LoadBackdrop();
    SetTarget(m_activity.Get());
}

// Ends the activity and hands the board back. The log needs the activity number before it becomes
// -1, and the target is cleared before the stage is released so that it does not go on pointing at
// it.
uint32_t BoardGame::CloseActivity(bool won) {
    LogActivityEnd(m_selectedActivity, won);
    SetTarget(nullptr);
    m_activity.Reset();
    m_view.ShowExitFace(false);
    m_selectedActivity = -1;
    m_boardRun = false;
    m_boardMusic = PlayMusic("music\\board1S", true, 1.0f);
    SetBackdrop("data/gfx/Localisation/board.png");
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return Leave(won ? kActivityWon : kActivityLost);
}

// Step 0 waits until the presenter has finished speaking and then opens the stage; after that each
// call updates it once. Only a won or lost answer or an abort closes it.
uint32_t BoardGame::Activity() {
    int32_t& step = m_step[kActivity];
    if (step == 0) {
        if (!m_presenter.SpeechIdle()) {
            return kActivity;
        }
        OpenActivity();
        step = 1;
        return kActivity;
    }
    if (m_abort) {
        m_abort = false;
        // An abort counts as won only in a board run whose stage already has m_won at 1. The
        // argument is worked out before CloseActivity clears both.
        return CloseActivity(m_activity->m_won == 1 && m_boardRun);
    }
    const int code = m_activity->Update();
    const int32_t freeRun = m_boardRun ? 0 : 1;
    switch (OutcomeOf(code)) {
    case Outcome::Running:
        return kActivity;
    case Outcome::Won:
        return CloseActivity(true);
    case Outcome::Lost:
        return CloseActivity(false);
    case Outcome::LevelWon:
        // A won level is reported as one below GetLevel, so 1 there means level 0 was won; a lost
        // run below reports GetLevel as it is.
        LogLevelEnd(m_selectedActivity, m_activity->GetLevel() - 1, true);
        m_presenter.Speak(kSpeechActivityWon, m_selectedActivity, m_activity->GetLevel() - 1,
                          freeRun);
        return kActivity;
    case Outcome::RunLost:
        LogLevelEnd(m_selectedActivity, m_activity->GetLevel(), false);
        m_presenter.Speak(kSpeechActivityLost, m_selectedActivity, m_activity->GetLevel(), freeRun);
        return kActivity;
    }
    return kActivity;
}

// A program started for one activity quits here instead of going on to a turn.
uint32_t BoardGame::AfterActivity() {
    if (m_activityRunOnly) {
        RequestQuit();
        return m_state;
    }
    return kTurnStart;
}

// Sets up the smallest game an activity can run in, one person and one opponent. The type indexes
// tables unchecked, so it must be a known one.
void BoardGame::BeginActivityRun(int32_t type, int32_t level) {
    // As a new game does: an unseeded generator answers 0 for ever.
    SeedRandom(double(timeGetTime()));
    m_model.m_humanCount = 1;
    m_model.m_currentPlayer = 0;
    Player& person = m_model.AddPlayer(kRed, false);
    m_model.AddPlayer(kYellow, true);
    // OpenActivity reads the starting level from here, because m_boardRun is false below.
    person.activityLevel[size_t(type)] = level;
    LogGameStart(m_model);
    m_view.Load(m_model);
    m_view.ShowTokens(m_model);
    m_view.HighlightWallet(m_model);
    m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
    m_presenter.Figure().m_visible = true;
    m_boardActive = true;
    m_activityRunOnly = true;
    m_selectedActivity = type;
    m_boardRun = false;
    m_state = kActivity;
    m_previousState = kActivity;
}

void BoardGame::RenderActivity() {
    for (int i = 0; i < m_model.PlayerCount(); ++i) {
        const Player& player = m_model.PlayerAt(i);
        if (player.walletSprite) {
            GSI_AddRenderEntry(*player.walletSprite, GSI_kRenderDirty);
        }
        RenderMoneyCounters(player);
    }
    if (m_view.m_exit) {
        GSI_AddRenderEntry(*m_view.m_exit, GSI_kRenderDirty);
    }
    // The stage is drawn only while it is the target, so not before OpenActivity has loaded its
    // backdrop.
    if (m_activity && GetTarget() == m_activity.Get()) {
        m_activity->Render();
    }
    // A dance on show takes the place of the presenter's figure, so the two are not drawn
    // together.
    if (GSI_CSprite* dance = m_stageHost.ShownDance()) {
        GSI_AddRenderEntry(*dance, GSI_kRenderDirty);
    } else {
        GSI_AddRenderEntry(m_presenter.Figure(), GSI_kRenderDirty);
    }
    m_presenter.RenderSubtitles();
}
