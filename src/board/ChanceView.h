// The sprites of a chance booth: the dialogs that offer one or two booths,
// and the takeover of a booth from its former owner.
#pragma once

#include "GSI/Sprite.h"
#include "core/WObject.h"
#include "input/MouseControl.h"

#include <cstdint>

class ChanceView {
public:
    // The two-booth dialog on the pair's group, or the one-booth dialog on
    // the booth, with its click map; hidden, with its highlight, until shown.
    void OpenChoice(int32_t group, CMouseControl& mouse);
    void OpenSingle(int32_t booth, CMouseControl& mouse);
    void ShowDialog();
    // The board's click map comes back.
    void CloseDialog(CMouseControl& mouse);
    bool DialogShown() const { return m_dialog && m_dialog->m_visible; }
    GSI_CSprite& Highlight() { return *m_highlight; }

    // The new owner's colour moves in over the booth, the former owner's
    // moves out once the "in" animation passed its frame 18.
    void BeginTakeover(int32_t booth, int32_t newColour, int32_t formerColour);
    void StartIn();
    bool InPassedOutStart() const;
    void StartOut();
    bool InOver() const { return !m_in->IsPlaying(); }
    bool OutOver() const { return !m_out->IsPlaying(); }
    void EndTakeover();

    // The render entries: the takeover (during state 28) and the dialog.
    void RenderTakeover(int32_t group) const;
    void RenderDialog() const;

    WRef<GSI_CSprite> m_dialog;
    WRef<GSI_CSprite> m_highlight;
    WRef<GSI_CSprite> m_in;
    WRef<GSI_CSprite> m_out;

private:
    struct DialogFiles {
        const char* dialog;
        const char* highlight;
        const char* map;
    };
    void Open(const DialogFiles& files, int32_t frame, int32_t highlightFrame,
              CMouseControl& mouse);
};
