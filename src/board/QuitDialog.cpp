// State 38: the quit dialog the exit sign opens over any state of the turn.
// It puts back the click map it replaced and returns to the state it
// interrupted, or ends the game.
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "board/BoardGame.h"
#include "board/ScreenParts.h"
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
        m_quitDialog = LoadScreenSprite("data/gfx/Localisation/d_quit.gas");
        m_quitHighlight = LoadScreenSprite("data/gfx/dialogs/d_quit_hi.gas");
        m_quitMapName = m_mouse.MapName();
        m_mouse.LoadMap("data/gfx/hotspot/quit.png");
        m_quitHover.Forget();
        step = kQuitShow;
        return kQuitDialog;
    }
    if (step == kQuitShow) {
        m_quitDialog->m_visible = true;
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        PlaySound("dialogue/dialogue_quit", false, 1.0f);
        step = kQuitChoose;
        return kQuitDialog;
    }
    const DialogHover hover =
        HoverDialogButtons(m_mouse.AreaUnderMouse(), *m_quitHighlight, m_quitHover);
    if (hover.button != 0 && !hover.wasShown) {
        PlaySound("global/s_rolovr", false, 1.0f);
    }
    if (hover.button != 0 && m_quitHover.Due(m_presenter.SpeechIdle())) {
        m_presenter.Speak(kSpeechQuitChoice, hover.button == kAreaQuit ? 1 : 0);
    }
    int clicked = 0;
    if (!m_mouse.ClickedOverArea(clicked) || !(clicked == kAreaQuit || clicked == kAreaStay)) {
        return kQuitDialog;
    }
    if (clicked == kAreaQuit) {
        ReleaseQuitDialog();
        return Leave(kCredits);
    }
    PlaySound("dialogue/dialogue_down", false, 1.0f);
    ReleaseQuitDialog();
    m_mouse.LoadMap(m_quitMapName.c_str());
    const uint32_t interrupted = m_interruptedState;
    m_interruptedState = 0;
    return Leave(interrupted);
}

void BoardGame::ReleaseQuitDialog() {
    m_quitDialog.Reset();
    m_quitHighlight.Reset();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void BoardGame::RenderQuitDialog() {
    for (const WRef<GSI_CSprite>* sprite : {&m_quitDialog, &m_quitHighlight}) {
        if (*sprite) {
            GSI_AddRenderEntry(**sprite, GSI_kRenderDirty);
        }
    }
}
