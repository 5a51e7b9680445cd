/*
 * Runs a dialog picture and its button highlight from loading to release. Load must come before
 * Show, Hover and Hide, which use the sprites unchecked, while Render skips those that are absent.
 * Show, Hide and Release also ask for full redraws.
 */
#include "board/ButtonDialog.h"

#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "board/Presenter.h"
#include "board/ScreenParts.h"
#include "sound/SoundSystem.h"

void CButtonDialog::Load(std::string_view dialog, std::string_view highlight) {
    m_dialog = LoadScreenSprite(dialog);
    m_highlight = LoadScreenSprite(highlight);
    m_hover.Forget();
}

void CButtonDialog::Show() {
    m_dialog->m_visible = true;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void CButtonDialog::Hover(int area, CPresenter& presenter, int32_t nameKind) {
    const DialogHover hover = HoverDialogButtons(area, *m_highlight, m_hover);
    if (hover.button != 0 && !hover.wasShown) {
        PlaySound("global/s_rolovr", false, 1.0f);
    }
    // Due is asked only over a button, and is told whether the presenter is idle, so a name
    // doesn't cut into his current speech.
    if (hover.button != 0 && m_hover.Due(presenter.SpeechIdle())) {
        presenter.Speak(nameKind, hover.button == 1 ? 1 : 0);
    }
}

void CButtonDialog::Hide() {
    m_dialog->m_visible = false;
    m_highlight->m_visible = false;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void CButtonDialog::Release() {
    m_dialog.Reset();
    m_highlight.Reset();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void CButtonDialog::Render() const {
    for (const WRef<GSI_CSprite>* sprite : {&m_dialog, &m_highlight}) {
        if (*sprite) {
            GSI_AddRenderEntry(**sprite, GSI_kRenderDirty);
        }
    }
}
