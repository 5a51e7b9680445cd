// The credits that close the program: the credits text scrolling up over
// its own backdrop in the credits font, the presenter waving and bowing
// beside it, and the credits music; a new press of the left button or the
// text's end ends them through a fade to black.
#pragma once

#include "GSI/Font.h"
#include "GSI/Sprite.h"
#include "core/WObject.h"
#include "sound/SoundRef.h"

#include <cstdint>
#include <memory>
#include <string>

class CCreditsScreen {
public:
    static constexpr int32_t kStartScroll = 500;
    // Beyond this many pixels above the top the text has gone by.
    static constexpr int32_t kEndScroll = -5144;

    // The font, backdrop, text, presenter and music. A credits text that
    // cannot be opened is fatal ("Failed to open Credits Text File").
    void Open();
    // One tick: the presenter's animation follows the scroll. True once the
    // credits are to end: the left button newly pressed, or the text gone.
    bool Update();
    // The screen fades to black and the music fades out.
    void BeginEnd();
    // Lets everything go and leaves a black backdrop.
    void Close();
    // One frame: the text at the scroll position and the presenter; the
    // text then moves up 2 pixels.
    void Render();

    bool IsOpen() const { return m_font != nullptr; }
    int32_t Scroll() const { return m_scroll; }
    const std::u16string& Text() const { return m_text; }
    const GSI_CSprite* Presenter() const { return m_presenter.Get(); }

private:
    // The presenter plays sequence after standing still for 5000 ms.
    void PlayAfterPause(uint32_t sequence, uint32_t now);
    void Play(uint32_t sequence);

    std::unique_ptr<CFont> m_font;
    std::u16string m_text;
    int32_t m_scroll = kStartScroll;
    WRef<GSI_CSprite> m_presenter;
    uint32_t m_sequence = 0;
    bool m_pausing = false;
    uint32_t m_pauseEnd = 0;
    bool m_buttonWasDown = false;
    CSoundRef m_music;
};
