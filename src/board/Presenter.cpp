#include "board/Presenter.h"

#include "board/BoardLog.h"

CPresenter::CPresenter()
    : m_figure(new GSI_CSprite("data/gfx/boardgfx/mainvela.gas", SPRITE_LOADALL)) {
    m_figure->ShowSequence("DEFAULT", 320, 240);
    m_figure->m_visible = false;
}

CPresenter::~CPresenter() = default;

int32_t CPresenter::Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    m_lastRequest = {kind, {a, b, c, d}};
    LogSpeech(kind, {});
    return -1;
}

void CPresenter::StopSpeech() {
    m_figure->SetSequence("DEFAULT");
}

bool CPresenter::SpeechIdle() const {
    return true;
}

void CPresenter::UpdateSpeech() {}

bool CPresenter::PresenterShown() const {
    return m_figure->m_visible;
}

void CPresenter::Highlight(bool on) {
    if (PresenterShown() && !m_figure->IsPlaying()) {
        m_figure->SetSequence(on ? "HIGHLIGHT" : "DEFAULT");
    }
}
