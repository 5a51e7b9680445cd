/*
 * Drives an activity from introduction to result as a state machine: Update calls Step, Step runs
 * the handler for m_state, and handlers move on by writing m_state. Speech, jingles, fades and the
 * dance are polled, with kResultRunning answered while they last. A won level in a free run loops
 * through the next-level states back to playing; other outcomes pass through Ending to Finish. The
 * derived activity supplies objects, layout and play through the virtual steps.
 */
#include "activities/ActivityStage.h"

#include "GSI/Backdrop.h"
#include "board/MousePointer.h"
#include "board/Presenter.h"
#include "core/FatalError.h"
#include "input/MouseControl.h"
#include "sound/SoundSystem.h"
#include "stage/StageHost.h"

namespace {

IStageHost& Host() {
    return StageHost();
}

bool SpeechIdle() {
    return Host().SpeechIdle();
}

void Speak(int32_t kind, int32_t type, int32_t level) {
    Host().Speak(kind, type, level, ActivityStage::FreeRunArgument(), 0);
}

// Accepts null because Preload makes the icon, clock and score only when ActivityInfo asks for
// them.
void FadeIn(BaseActor* actor) {
    if (GSI_CSprite* sprite = actor ? actor->Sprite() : nullptr) {
        sprite->FadeIn(kHudFadeStep, 0);
    }
}

void FadeOut(BaseActor* actor) {
    if (GSI_CSprite* sprite = actor ? actor->Sprite() : nullptr) {
        sprite->FadeOut(kHudFadeStep, 0);
    }
}

// An empty reference counts as stopped. Won relies on this in a board run, where LevelWon starts
// no jingle.
bool SoundStopped(const CSoundRef& sound) {
    return !sound || sound->IsStopped();
}

} // namespace

ActivityStage::ActivityStage(const ActivityInfo& info, int32_t level) : m_info(info) {
    m_typeId = info.type;
    m_level = level;
}

// The base release is called directly because the derived part is already destroyed here, and this
// class's Exit would call the pure virtual ReleaseObjects.
ActivityStage::~ActivityStage() {
    if (m_released == 0) {
        BaseStage::Exit();
    }
}

int32_t ActivityStage::FreeRunArgument() {
    return Host().BoardRun() ? 0 : 1;
}

// LevelWon raises m_level to 3 after the last level, so calling this from then on is fatal.
const ActivityLevel& ActivityStage::CurrentLevel() const {
    if (m_level < 0 || m_level >= kActivityLevels) {
        FatalError("This is an invalid level number");
    }
    return LevelSetting(m_level);
}

void ActivityStage::LoadBackdrop() {
    ShowMousePointer(false);
    StopStageMusic();
    PlayStageMusic(m_info.music);
    SetBackdrop(CurrentLevel().backdrop);
}

void ActivityStage::Preload(uint32_t steps) {
    // Runs once per level; NextLevelSpeech resets the preload so that it runs again for the next
    // one.
    if (!IsPreloadBegun()) {
        const ActivityLevel& level = CurrentLevel();
        PreloadLevel();
        if (m_info.scoreIcon != nullptr) {
            SetScoreIcon(m_info.scoreIcon);
        }
        if (m_info.clock) {
            CreateClock();
        }
        if (m_info.score) {
            CreateScore();
        }
        SetClockLimit(level.timeLimitMs);
        // The clock stands still through loading and speech, until Starting or NextLevelStart
        // starts it.
        StopClock();
        SetScoreRange(0, level.scoreMax);
        SetScore(level.scoreStart);
        for (BaseActor* actor : {m_scoreIcon.get(), m_clock.get(), m_score.get()}) {
            FadeIn(actor);
        }
        BeginPreload();
        FadeInStageMusic();
    }
    PreloadStep(steps);
}

// The speech can end before the batches do, so the rest is decoded here before the level is laid
// out.
void ActivityStage::InitLevel() {
    PreloadAll();
    SetBackdrop(CurrentLevel().backdrop);
    LayOutLevel();
    if (!m_clickMap) {
        m_clickMap = std::make_unique<PlayerActor>(m_info.clickMap);
    }
    m_won = 0;
    m_drawReady = 1;
}

uint8_t ActivityStage::Exit() {
    ReleaseObjects();
    return BaseStage::Exit();
}

// m_drawReady stays 1 after the first level, so while a later level loads it is the preload test
// that keeps its unfinished objects from being drawn.
void ActivityStage::Render() {
    if (m_drawReady == 0 || !IsPreloadFinished()) {
        RenderRegistered();
        return;
    }
    RenderPlayfield();
    for (BaseActor* actor : {m_score.get(), m_clock.get(), m_scoreIcon.get()}) {
        if (actor) {
            actor->Draw();
        }
    }
}

bool ActivityStage::WinTest() {
    if (GetScore() != 0) {
        return false;
    }
    m_won = 1;
    return true;
}

void ActivityStage::EndWithJingle(const char* jingle, uint32_t next) {
    m_endSound = PlaySound(jingle, false, 1.0f);
    m_state = next;
}

void ActivityStage::TimeUp() {
    Pause();
    FadeOutStageMusic();
    EndWithJingle(kLoseJingle, kStageLost);
}

void ActivityStage::FadeHud() {
    for (BaseActor* actor : {m_clock.get(), m_score.get(), m_scoreIcon.get()}) {
        FadeOut(actor);
    }
}

// The level is raised before the tests: winning level 0 in a free run gives 1 and goes on, winning
// level 2 gives 3 and ends the run. A board run ends after one level, whichever it was.
void ActivityStage::LevelWon() {
    ++m_level;
    FadeOutStageMusic();
    if (Host().BoardRun()) {
        m_state = kStageWon;
    } else if (m_level == kActivityLevels) {
        Pause();
        EndWithJingle(kWinLastLevelJingle, kStageWon);
    } else {
        EndWithJingle(kWinLevelJingle, kStageLevelWon);
        FadeOutPlayfield();
        FadeHud();
    }
}

int ActivityStage::UpdatePlaying() {
    // The clock is tested first, so a counter reaching 0 on the tick the time runs out still
    // loses.
    if (UpdateClock() != 0) {
        TimeUp();
    } else if (WinTest()) {
        LevelWon();
    } else {
        PlayStep();
    }
    return kResultRunning;
}

int ActivityStage::UpdateOwnState() {
    FatalError("Activity %d has no state %u", m_typeId, m_state);
}

// The answer is given once, on the tick the jingle is found stopped, while the result is kept for
// Finish. A lost run answers 0 during the jingle, then 5 once, then 0 while speech lasts, and
// finally 2.
int ActivityStage::WaitForJingle(int answer, int32_t result) {
    Pause();
    if (!SoundStopped(m_endSound)) {
        return kResultRunning;
    }
    m_endSound.Reset();
    m_result = result;
    m_state = kStageEnding;
    return answer;
}

int ActivityStage::Finish() {
    Exit();
    m_state = kStageIntro;
    return m_result;
}

int ActivityStage::Update() {
    // While help is spoken no state runs; the stage resumes on the first tick the speech is idle.
    if (m_helpRequested != 0) {
        if (!SpeechIdle()) {
            return kResultRunning;
        }
        Resume();
        m_helpRequested = 0;
    }
    return Step();
}

int ActivityStage::Intro() {
    if (m_info.pointerInIntro) {
        ShowMousePointer(true);
    }
    Speak(kSpeechActivityIntro, m_typeId, m_level);
    m_state = kStageLoading;
    return kResultRunning;
}

int ActivityStage::Loading() {
    Preload(kPreloadBatch);
    if (SpeechIdle()) {
        ShowMousePointer(true);
        m_state = kStageStarting;
    }
    return kResultRunning;
}

int ActivityStage::Starting() {
    if (ReadyToStart()) {
        InitLevel();
        StartClock();
        m_state = kStagePlaying;
    }
    return kResultRunning;
}

int ActivityStage::NextLevelSpeech() {
    if (!PlayfieldFading()) {
        ResetPreload();
        // LevelWon has already raised m_level, so one less names the level just won: after level 0
        // it is 1, and 0 is spoken.
        Speak(kSpeechActivityWon, m_typeId, m_level - 1);
        m_state = kStageNextLevelLoading;
    }
    return kResultRunning;
}

int ActivityStage::NextLevelLoading() {
    if (!SpeechIdle()) {
        Preload(kPreloadBatch);
        return kResultRunning;
    }
    // The next introduction plays over the laid-out level, and the clock waits for it in
    // NextLevelStart.
    Speak(kSpeechActivityIntro, m_typeId, m_level);
    InitLevel();
    m_state = kStageNextLevelStart;
    return kResultRunning;
}

int ActivityStage::NextLevelStart() {
    if (SpeechIdle() && ReadyToStart()) {
        ClearPendingClicks();
        StartClock();
        m_state = kStagePlaying;
    }
    return kResultRunning;
}

int ActivityStage::Lost() {
    return WaitForJingle(kResultRunLost, kResultLost);
}

int ActivityStage::Won() {
    return WaitForJingle(kResultLevelWon, kResultWon);
}

int ActivityStage::LevelWonJingle() {
    if (!SoundStopped(m_endSound)) {
        return kResultRunning;
    }
    m_endSound.Reset();
    // Both states run the same handler; the first win takes state 3 and the second state 4.
    m_state = m_level == 1 ? kStageNextLevelSpeech : kStageNextLevelSpeechLater;
    return kResultLevelWon;
}

int ActivityStage::Dancing() {
    Pause();
    if (IsPresenterDancing()) {
        return kResultRunning;
    }
    EndPresenterDance();
    return Finish();
}

int ActivityStage::Ending() {
    Pause();
    if (!SpeechIdle()) {
        return kResultRunning;
    }
    // Only a won run gets the dance, and Dancing then calls Finish itself.
    if (m_result != kResultWon) {
        return Finish();
    }
    StartPresenterDance();
    m_state = kStageDancing;
    return kResultRunning;
}

// By state, up to the single activities' own.
const std::array<ActivityStage::Handler, kStageOwnStates> ActivityStage::kHandlers{
    &ActivityStage::Intro,
    &ActivityStage::Loading,
    &ActivityStage::Starting,
    &ActivityStage::NextLevelSpeech,
    &ActivityStage::NextLevelSpeech,
    &ActivityStage::NextLevelLoading,
    &ActivityStage::NextLevelStart,
    &ActivityStage::UpdatePlaying,
    &ActivityStage::Lost,
    &ActivityStage::Won,
    &ActivityStage::LevelWonJingle,
    &ActivityStage::Dancing,
    &ActivityStage::Ending,
};

// The state number is the table index, so the table must keep the order of ActivityState. Entry 7
// is UpdatePlaying, and the member pointer still reaches an activity's override. States from 13 on
// go to UpdateOwnState.
int ActivityStage::Step() {
    return m_state < kHandlers.size() ? (this->*kHandlers[m_state])() : UpdateOwnState();
}
