/*
 * Carries an activity through its run: preloading fills the sprites, Render draws the actor array
 * and then the HUD, and AddScore goes through SetScore, which clamps the value before showing it.
 * Exit needs the stage host to be set, and it empties the pointers that the drawing code tests.
 */
#include "stage/BaseStage.h"

#include "input/MouseControl.h"
#include "platform/Trace.h"
#include "sound/SoundSystem.h"
#include "stage/StageHost.h"

#include <algorithm>
#include <string>

BaseStage::BaseStage() : CCmdChild(nullptr) {
    Trace("Constructing Base Stage");
}

BaseStage::~BaseStage() {
    Trace("Destructing Base Stage");
    m_scoreIcon.reset();
    // Covers a stage destroyed without Exit; after Exit the reference is empty and this does
    // nothing.
    StopStageMusic();
}

int BaseStage::Update() {
    return UpdateClock();
}

uint8_t BaseStage::Exit() {
    StageHost().ClickMapControl().LoadMap(kBoardClickMap);
    EndPresenterDance();
    StopStageMusic();
    m_actors.reset();
    // Cleared together with the array, so a Render after Exit does not index a null pointer.
    m_actorCount = 0;
    m_clickMap.reset();
    m_clock.reset();
    m_score.reset();
    m_scoreIcon.reset();
    // The entries point at actors the activity has just let go of.
    m_preload.Reset();
    m_preloadComplete = false;
    m_released = 1;
    return CCmdChild::Exit();
}

void BaseStage::DrawHud() {
    for (BaseActor* actor : {static_cast<BaseActor*>(m_clickMap.get()), m_clock.get(),
                             m_scoreIcon.get(), m_score.get()}) {
        if (actor) {
            actor->Draw();
        }
    }
}

void BaseStage::Render() {
    for (uint32_t i = 0; i < m_actorCount; ++i) {
        m_actors[i].Draw();
    }
    DrawHud();
}

void BaseStage::RenderRegistered() {
    for (const CPreloadSequence::Entry& entry : m_preload.Entries()) {
        if (entry.registered && entry.draw) {
            entry.actor->Draw();
        }
    }
    DrawHud();
}

void BaseStage::CreateScore() {
    if (!m_score) {
        m_score = std::make_unique<BaseActor>();
        m_score->SetAnimation(kScoreFile, kHudSpriteFlags);
    }
    // A counter kept from an earlier level restarts at 0, but its sprite changes only at the next
    // SetScore.
    m_scoreValue = 0;
}

void BaseStage::SetScoreIcon(std::string_view file) {
    m_scoreIcon = std::make_unique<BaseActor>();
    m_scoreIcon->SetAnimation(file, kHudSpriteFlags);
}

// The current score is not clamped again here; the new range applies from the next SetScore.
void BaseStage::SetScoreRange(int32_t min, int32_t max) {
    m_scoreMin = min;
    m_scoreMax = max;
}

void BaseStage::AddScore(int32_t delta) {
    SetScore(m_scoreValue + delta);
}

// Clamped to the minimum first and then to the maximum, so a range whose
// ends are crossed gives its maximum.
void BaseStage::SetScore(int32_t value) {
    // With the default range 0 to 50, 45 plus 10 gives 55 and is stored as 50. With crossed ends
    // 10 and 5, a value of 7 becomes 10 and then 5.
    m_scoreValue = std::min(std::max(value, m_scoreMin), m_scoreMax);
    ShowScore();
}

void BaseStage::ShowScore() {
    if (GSI_CSprite* sprite = m_score ? m_score->Sprite() : nullptr) {
        // The score itself is the frame number. A range may go below zero, and -1 cast to unsigned
        // would ask for frame 4294967295.
        sprite->SetFrame(uint32_t(std::max(m_scoreValue, 0)));
    }
}

void BaseStage::PlayStageMusic(std::string_view name) {
    StopStageMusic();
    m_music = PlayMusic(name, true, 0.0f);
}

void BaseStage::StopStageMusic() {
    if (m_music) {
        m_music->FadeOut(0, true);
        m_music.Reset();
    }
}

void BaseStage::FadeOutStageMusic() {
    if (m_music) {
        // The reference is kept so that FadeInStageMusic can bring the same music back.
        m_music->FadeOut(kStandardFadeTicks, false);
    }
    FadeOutSounds(kStandardFadeTicks, kFadeEffects);
}

void BaseStage::FadeInStageMusic() {
    if (m_music) {
        m_music->FadeIn(kStandardFadeTicks);
        m_music->SetVolume(1.0f);
    }
}

void BaseStage::PreloadStep(uint32_t steps) {
    m_preload.Step(steps);
    if (m_preload.IsFinished()) {
        m_preloadComplete = true;
    }
}

void BaseStage::PreloadAll() {
    constexpr uint32_t kBatch = 3;
    if (!m_preload.IsBegun()) {
        Preload(kBatch);
    }
    // This ends because the batch is not zero: each step either decodes something or finishes. An
    // empty table finishes on its first step.
    while (!m_preload.IsFinished()) {
        PreloadStep(kBatch);
    }
    m_preloadComplete = true;
}
