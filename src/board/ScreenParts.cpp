/*
 * Places the front end's sprites and moves the highlight between a dialog's two buttons.
 */
#include "board/ScreenParts.h"

DialogHover HoverDialogButtons(int area, GSI_CSprite& highlight, CHoverName& names) {
    DialogHover hover;
    hover.button = area == 1 || area == 2 ? area : 0;
    // Must be read before m_visible is overwritten below, or the last tick's state is lost.
    hover.wasShown = highlight.m_visible;
    hover.changed = names.Track(hover.button);
    highlight.m_visible = hover.button != 0;
    if (hover.button != 0) {
        // Buttons count from 1 and frames from 0.
        highlight.SetFrame(uint32_t(hover.button - 1));
    }
    return hover;
}

WRef<GSI_CSprite> LoadScreenSprite(std::string_view path) {
    WRef<GSI_CSprite> sprite(new GSI_CSprite(path, SPRITE_LOADALL));
    sprite->m_xPos = 320;
    sprite->m_yPos = 240;
    sprite->SetSequence(0u);
    sprite->SetFrame(0);
    return sprite;
}
