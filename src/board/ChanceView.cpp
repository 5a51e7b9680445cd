/*
 * Loads a booth dialog with its highlight and click map, and plays the pair of animations that
 * recolour a booth; the pacing is left to the caller. A dialog is opened hidden, then shown, then
 * closed. A takeover is begun, its "in" sprite started, its "out" sprite started once
 * InPassedOutStart is true, and then ended. These steps use the sprites unchecked, so the open or
 * begin call must come first, while the render calls skip empty references.
 */
#include "board/ChanceView.h"

#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "board/ScreenParts.h"
#include "sound/SoundSystem.h"

#include <cstdio>
#include <string>

namespace {

// The "out" animation starts once the "in" animation is past this frame.
constexpr uint16_t kOutStartFrame = 18;
// Groups from here on draw the "in" animation below the "out" animation.
constexpr int32_t kFirstInBelowGroup = 4;

// "data/gfx/boardgfx/booth_in_07.gas" and the like, on the sequence named
// by the colour id + 1.
WRef<GSI_CSprite> TakeoverSprite(const char* stem, int32_t booth, int32_t colour) {
    char path[64];
    std::snprintf(path, sizeof path, "data/gfx/boardgfx/%s_%02d.gas", stem, booth + 1);
    WRef<GSI_CSprite> sprite = LoadScreenSprite(path);
    sprite->SetSequence(std::to_string(colour + 1));
    sprite->m_visible = false;
    return sprite;
}

void Draw(const WRef<GSI_CSprite>& sprite) {
    if (sprite) {
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    }
}

} // namespace

// The group picks the dialog's frame; the highlight starts on frame 0 whatever the group.
void ChanceView::OpenChoice(int32_t group, CMouseControl& mouse) {
    Open({"data/gfx/Localisation/d_booth.gas", "data/gfx/dialogs/d_booth_hi.gas",
          "data/gfx/hotspot/choosebooth.png"},
         group, 0, mouse);
}

void ChanceView::OpenSingle(int32_t booth, CMouseControl& mouse) {
    Open({"data/gfx/Localisation/s_booth.gas", "data/gfx/dialogs/s_booth_hi.gas",
          "data/gfx/hotspot/Singlebooth.png"},
         booth, booth, mouse);
}

void ChanceView::Open(const DialogFiles& files, int32_t frame, int32_t highlightFrame,
                      CMouseControl& mouse) {
    mouse.LoadMap(files.map);
    m_dialog = LoadScreenSprite(files.dialog);
    m_dialog->SetFrame(uint32_t(frame));
    m_dialog->m_visible = false;
    m_highlight = LoadScreenSprite(files.highlight);
    m_highlight->SetFrame(uint32_t(highlightFrame));
    m_highlight->m_visible = false;
}

void ChanceView::ShowDialog() {
    m_dialog->m_visible = true;
    PlaySound("dialogue/dialogue_booths1", false, 1.0f);
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void ChanceView::CloseDialog(CMouseControl& mouse) {
    PlaySound("dialogue/dialogue_down", false, 1.0f);
    mouse.LoadMap("data/gfx/hotspot/hsboard.png");
    // With both references empty DialogShown is false and RenderDialog adds nothing, but Highlight
    // must not be called until the next open.
    m_dialog.Reset();
    m_highlight.Reset();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void ChanceView::BeginTakeover(int32_t booth, int32_t newColour, int32_t formerColour) {
    m_in = TakeoverSprite("booth_in", booth, newColour);
    m_out = TakeoverSprite("booth_out", booth, formerColour);
}

void ChanceView::StartIn() {
    m_in->Play();
}

bool ChanceView::InPassedOutStart() const {
    // The second test lets the "out" animation start even if the "in" one stops short of frame 18.
    // It also makes this true before StartIn, so ask only afterwards.
    return m_in->Step() >= kOutStartFrame || !m_in->IsPlaying();
}

void ChanceView::StartOut() {
    m_out->Play();
}

void ChanceView::EndTakeover() {
    m_in.Reset();
    m_out.Reset();
}

void ChanceView::RenderTakeover(int32_t group) const {
    if (group >= kFirstInBelowGroup) {
        Draw(m_in);
        Draw(m_out);
    } else {
        Draw(m_out);
        Draw(m_in);
    }
}

void ChanceView::RenderDialog() const {
    Draw(m_dialog);
    Draw(m_highlight);
}
