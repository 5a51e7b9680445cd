// State 38: the quit dialog the exit sign opens over any state of the turn.
// It puts back the click map it replaced and returns to the state it
// interrupted, or ends the game.
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "sound/SoundSystem.h"

namespace {

enum : int32_t { kQuitOpen = 0, kQuitShow = 1, kQuitChoose = 2 };
enum : int { kAreaQuit = 1, kAreaStay = 2 };

} // namespace

uint32_t BoardGame::QuitDialog() {
    int32_t& step = m_step[kQuitDialog];
    if (step == kQuitOpen) {
        m_presenter.StopSpeech();
        m_presenter.Speak(kSpeechQuitDialog);
        m_quitDialog.Load("data/gfx/Localisation/d_quit.gas", "data/gfx/dialogs/d_quit_hi.gas");
        m_quitMapName = m_mouse.MapName();
        m_mouse.LoadMap("data/gfx/hotspot/quit.png");
        step = kQuitShow;
        return kQuitDialog;
    }
    if (step == kQuitShow) {
        m_quitDialog.Show();
        PlaySound("dialogue/dialogue_quit", false, 1.0f);
        step = kQuitChoose;
        return kQuitDialog;
    }
    m_quitDialog.Hover(m_mouse.AreaUnderMouse(), m_presenter, kSpeechQuitChoice);
    int clicked = 0;
    if (!m_mouse.ClickedOverArea(clicked) || !(clicked == kAreaQuit || clicked == kAreaStay)) {
        return kQuitDialog;
    }
    const uint32_t interrupted = m_interruptedState;
    m_interruptedState = 0;
    LogQuitDialog(interrupted, clicked == kAreaQuit);
    if (clicked == kAreaQuit) {
        m_quitDialog.Release();
        return Leave(kCredits);
    }
    PlaySound("dialogue/dialogue_down", false, 1.0f);
    m_quitDialog.Release();
    m_mouse.LoadMap(m_quitMapName.c_str());
    return Leave(interrupted);
}
