/*
 * Lets an activity stage use the board's mouse control, presenter and flags by passing each
 * request on to the board game, and keeps one sprite of its own, the dancing presenter.
 */
#include "board/BoardStageHost.h"

#include "board/BoardGame.h"

CMouseControl& CBoardStageHost::ClickMapControl() {
    return m_game.m_mouse;
}

void CBoardStageHost::Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    m_game.m_presenter.Speak(kind, a, b, c, d);
}

bool CBoardStageHost::SpeechIdle() const {
    return m_game.m_presenter.SpeechIdle();
}

void CBoardStageHost::StopSpeech() {
    m_game.m_presenter.StopSpeech();
}

void CBoardStageHost::ShowPresenter(bool shown) {
    m_game.m_presenter.Figure().m_visible = shown;
}

GSI_CSprite* CBoardStageHost::DancingPresenter() {
    if (!m_dance) {
        m_dance.Reset(new GSI_CSprite(kDancingPresenterFile, SPRITE_LOADONDRAW));
        // Starts hidden, so ShownDance reports none until a caller makes the sprite visible.
        m_dance->m_visible = false;
    }
    return m_dance.Get();
}

// Unlike DancingPresenter, this does not create the sprite.
GSI_CSprite* CBoardStageHost::ShownDance() const {
    return m_dance && m_dance->m_visible ? m_dance.Get() : nullptr;
}

int32_t CBoardStageHost::SelectedActivity() const {
    return m_game.m_selectedActivity;
}

bool CBoardStageHost::BoardRun() const {
    return m_game.m_boardRun;
}

bool CBoardStageHost::Reward() const {
    return m_game.m_reward;
}
