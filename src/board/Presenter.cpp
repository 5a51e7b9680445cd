/*
 * Speaks one line at a time by stepping m_talking through its states together with the figure's
 * sequences. Speak only picks a name and sets kTalkStart; the sound and "TALK" begin at the next
 * UpdateSpeech, which repeats "LOOP" while the sound lasts, plays "BACK" and rests one tick in
 * kTalkDone before idle. New requests, highlighting and subtitles depend on that same state.
 */
#include "board/Presenter.h"

#include "board/BoardLog.h"
#include "core/PortSettings.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "platform/Trace.h"
#include "sound/SoundSystem.h"

CPresenter::CPresenter()
    : m_figure(new GSI_CSprite("data/gfx/boardgfx/mainvela.gas", SPRITE_LOADALL)) {
    m_figure->ShowSequence("DEFAULT", 320, 240);
    m_figure->m_visible = false;
}

CPresenter::~CPresenter() = default;

int32_t CPresenter::Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    // A refused request returns before m_lastRequest is written, so that field keeps describing
    // the line in progress.
    if (m_talking != kTalkIdle) {
        return -1;
    }
    m_lastRequest = {kind, {a, b, c, d}};
    const std::vector<std::string> names = SpeechCandidates(m_lastRequest);
    if (names.empty()) {
        m_lastLine.clear();
        Trace("CPresenter::Speak( %d, %d, %d, %d, %d ) has no line", kind, a, b, c, d);
        LogSpeech(kind, {});
        return -1;
    }
    // A random value is drawn only when there is a choice; with three names, a draw of 7 picks
    // index 1.
    const int32_t chosen = names.size() > 1 ? int32_t(NextRandom() % names.size()) : 0;
    m_lastLine = names[size_t(chosen)];
    m_skippable = SpeechSkippable(kind);
    m_talking = kTalkStart;
    LogSpeech(kind, m_lastLine);
    return chosen;
}

void CPresenter::StopSpeech() {
    m_line.Reset();
    m_figure->SetSequence("DEFAULT");
    m_figure->SetFrame(0);
    m_talking = kTalkIdle;
}

std::string_view CPresenter::SpokenLine() const {
    // The name outlives its line, so the state decides. The view points into m_lastLine and must
    // not be kept across another Speak.
    return m_talking == kTalkSpeaking ? std::string_view(m_lastLine) : std::string_view();
}

// Plays a sequence of the figure without changing whether it is shown: the
// board decides that (the presenter steps aside for his other animations).
void CPresenter::Show(std::string_view sequence) {
    const bool visible = m_figure->m_visible;
    m_figure->SetSequence(sequence);
    m_figure->Play();
    m_figure->m_visible = visible;
}

void CPresenter::UpdateSpeech() {
    // An empty m_line is the signal for kTalkSpeaking that the sound has ended, so a stopped sound
    // is dropped before the switch.
    if (m_line && m_line->IsStopped()) {
        m_line.Reset();
    }
    // A cut goes straight to idle, without "BACK" or the kTalkDone tick, and only once the line
    // has started.
    if (m_talking > kTalkStart && m_skippable && IsButtonDown(0) != 0) {
        if (m_line) {
            m_line->FadeOut(kStandardFadeTicks, true);
            m_line.Reset();
        }
        m_figure->SetSequence("DEFAULT");
        m_talking = kTalkIdle;
        return;
    }
    switch (m_talking) {
    case kTalkStart:
        m_line = PlaySpeech(m_lastLine, 1.0f);
        Show("TALK");
        m_talking = kTalkSpeaking;
        break;
    case kTalkSpeaking:
        if (!m_line) {
            Show("BACK");
            m_talking = kTalkClosing;
        } else if (!m_figure->IsPlaying()) {
            Show("LOOP");
        }
        break;
    case kTalkClosing:
        // A hidden figure does not animate: its "BACK" counts as over.
        if (!m_figure->IsPlaying() || !PresenterShown()) {
            m_figure->SetSequence("DEFAULT");
            m_talking = kTalkDone;
        }
        break;
    case kTalkDone:
        m_talking = kTalkIdle;
        break;
    default:
        break;
    }
}

bool CPresenter::PresenterShown() const {
    return m_figure->m_visible;
}

void CPresenter::Highlight(bool on) {
    if (SpeechIdle() && PresenterShown() && !m_figure->IsPlaying()) {
        m_figure->SetSequence(on ? "HIGHLIGHT" : "DEFAULT");
    }
}

void CPresenter::RenderSubtitles() {
    if (g_Subtitles && !SpokenLine().empty()) {
        m_subtitles.Render(SpokenLine());
    }
}
