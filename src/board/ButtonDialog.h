// A dialog over the board with two buttons, areas 1 and 2 of its click map:
// the dialog picture and the highlight that follows the mouse over the
// buttons, with the rollover sound and the button's spoken name.
#pragma once

#include "GSI/Sprite.h"
#include "board/SpeechLine.h"
#include "core/WObject.h"

#include <cstdint>
#include <string_view>

class CPresenter;

class CButtonDialog {
public:
    // Both sprites, hidden.
    void Load(std::string_view dialog, std::string_view highlight);
    void Show();
    // The highlight over the button under area; the rollover sound when it
    // appears, and nameKind spoken (1 for the first button, 0 for the
    // second) once per change of button while the presenter is idle.
    void Hover(int area, CPresenter& presenter, int32_t nameKind);
    void Hide();
    void Release();
    void Render() const;

private:
    WRef<GSI_CSprite> m_dialog;
    WRef<GSI_CSprite> m_highlight;
    CHoverName m_hover;
};
