// What a stage does with the game around it: freezing its sprites while the
// presenter explains, the help request, and the presenter's dance after a
// won run.
#include "GSI/Sprite.h"
#include "platform/Clock.h"
#include "stage/BaseStage.h"
#include "stage/StageHost.h"

namespace {

constexpr int32_t kDanceGrace = 2;
// Checks left that answer "dancing" after the dance stopped, across stages.
int32_t s_danceGrace = kDanceGrace;

} // namespace

// Entries still being decoded are passed over. The sprite test matters because an actor without
// one is also marked loaded.
template <typename Action>
void BaseStage::ForLoadedSprites(Action action) {
    for (const CPreloadSequence::Entry& entry : m_preload.Entries()) {
        if (entry.registered && entry.loaded && entry.actor->Sprite()) {
            action(*entry.actor->Sprite());
        }
    }
}

void BaseStage::Pause() {
    if (m_paused) {
        return;
    }
    ForLoadedSprites([](GSI_CSprite& sprite) { sprite.Pause(); });
    m_paused = true;
}

void BaseStage::Resume() {
    if (!m_paused) {
        return;
    }
    ForLoadedSprites([](GSI_CSprite& sprite) { sprite.Resume(); });
    if (m_clock) {
        const GSI_CSprite* face = m_clock->Sprite();
        const uint32_t shown = face ? face->Step() : 0;
        // Puts the start back by the time the face shows, so the pause is not counted. With a
        // limit of 60000 ms and step 20 showing, the start becomes now minus 20000. The part of a
        // step already run is lost, and the face must not have moved during the pause.
        m_clockStart = timeGetTime() - shown * (m_clockLimit / kClockSteps);
    }
    m_paused = false;
}

void BaseStage::Help() {
    // The dance test comes first and may use up one of its grace checks, even when the state then
    // refuses help.
    if (IsPresenterDancing() || m_state != kStagePlaying) {
        return;
    }
    Pause();
    m_helpRequested = 1;
    IStageHost& host = StageHost();
    host.StopSpeech();
    host.Speak(kStageHelpSpeech, host.SelectedActivity(), m_level, host.BoardRun() ? 0 : 1,
               host.Reward() ? 1 : 0);
}

void BaseStage::StartPresenterDance() {
    IStageHost& host = StageHost();
    host.ShowPresenter(false);
    if (GSI_CSprite* dance = host.DancingPresenter()) {
        dance->ShowSequence("DEFAULT", kActorCentreX, kActorCentreY);
        dance->Play();
    }
}

bool BaseStage::IsPresenterDancing() {
    const GSI_CSprite* dance = StageHost().DancingPresenter();
    if (dance == nullptr || !dance->m_visible) {
        return false;
    }
    if (dance->IsPlaying()) {
        return true;
    }
    // After the dance stops, the count goes from 2 to 1 and answers true, then to 0, which
    // restores 2 and answers false. Every caller shares this count.
    if (--s_danceGrace > 0) {
        return true;
    }
    s_danceGrace = kDanceGrace;
    return false;
}

void BaseStage::EndPresenterDance() {
    IStageHost& host = StageHost();
    if (GSI_CSprite* dance = host.DancingPresenter()) {
        // Hiding the figure makes IsPresenterDancing answer false at once, without the grace
        // checks.
        dance->m_visible = false;
        dance->Stop();
    }
    host.StopSpeech();
    host.ShowPresenter(true);
}
