/*
 * Runs the credits off one value, the scroll position: Render draws the text there and moves it
 * up, and Update reads it to choose the presenter's animation and to report the end. Open must
 * come first, since Update uses the presenter unchecked. The caller then ticks Update until it
 * returns true, calls BeginEnd, and calls Close when the fade is done. After Close, Render does
 * nothing, because the font that marks the screen as open is gone.
 */
#include "board/CreditsScreen.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "GSI/TextQueue.h"
#include "GSI/Transitions.h"
#include "GSI/dd/DisplayState.h"
#include "board/ScreenParts.h"
#include "core/DataFile.h"
#include "core/FatalError.h"
#include "input/InputDevices.h"
#include "platform/Clock.h"
#include "sound/Sound.h"
#include "sound/SoundSystem.h"

namespace {

constexpr int32_t kTextX = 10;
// Reaches above and below the screen, so lines scroll in and out whole.
constexpr platform::Rect kTextBox{10, -60, 640, 540};
constexpr uint32_t kTextColour = 0xffffff;
// From 500 the text reaches -3300 after 1900 rendered frames, and frame 2823 takes it to -5146,
// the first position past kEndScroll.
constexpr int32_t kScrollPerFrame = 2;

// Waving and bowing by turns, then bowing only, and still at the end.
constexpr int32_t kWaveUntilScroll = -3300;
constexpr int32_t kBowUntilScroll = -3999;
constexpr uint32_t kWave = 0;
constexpr uint32_t kOtherWave = 1;
constexpr uint32_t kBow = 2;
constexpr uint32_t kPauseMs = 5000;

constexpr double kFadeStep = 8.0;
constexpr int kMusicFadeTicks = 64;

// UTF-16 little-endian, up to the first zero character.
std::u16string DecodeText(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // An odd last byte is dropped, as it has no partner to form a character.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t code = char16_t(bytes[i] | (bytes[i + 1] << 8));
        if (code == 0) {
            break;
        }
        text.push_back(code);
    }
    return text;
}

} // namespace

void CCreditsScreen::Open() {
    m_font = std::make_unique<CFont>();
    m_font->LoadFont("data/gfx/credits/font.fnt");
    SetBackdrop("data/gfx/credits/credits.png");
    const std::optional<std::vector<uint8_t>> bytes =
        ReadDataFile("data/gfx/localisation/credits.txt");
    if (!bytes) {
        FatalError("Failed to open Credits Text File");
    }
    m_text = DecodeText(*bytes);
    m_presenter = LoadScreenSprite("data/gfx/credits/velacredits.gas");
    m_presenter->m_visible = true;
    Play(kWave);
    m_scroll = kStartScroll;
    // A button already held on entry does not count as a new press.
    m_buttonWasDown = IsButtonDown(0) != 0;
    m_music = PlayMusic("music\\credits", true, 1.0f);
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

void CCreditsScreen::Play(uint32_t sequence) {
    m_sequence = sequence;
    m_pausing = false;
    m_presenter->SetSequence(sequence);
    m_presenter->Play();
}

// Meant to be called on every tick while the presenter stands still: the first call sets the
// deadline, and the first call at or after it plays the sequence passed then.
void CCreditsScreen::PlayAfterPause(uint32_t sequence, uint32_t now) {
    if (!m_pausing) {
        m_pausing = true;
        m_pauseEnd = now + kPauseMs;
    } else if (ClockSince(now, m_pauseEnd) >= 0) {
        Play(sequence);
    }
}

bool CCreditsScreen::Update() {
    const uint32_t now = timeGetTime();
    const bool still = !m_presenter->IsPlaying();
    if (still && m_scroll >= kWaveUntilScroll) {
        PlayAfterPause(m_sequence == kWave ? kOtherWave : kWave, now);
    } else if (still && m_scroll >= kBowUntilScroll) {
        // The bow follows only the first wave: after the other wave this one plays at once, then a
        // pause leads to the bow, which repeats after further pauses.
        if (m_sequence == kOtherWave) {
            Play(kWave);
        } else {
            PlayAfterPause(kBow, now);
        }
    }
    const bool buttonDown = IsButtonDown(0) != 0;
    const bool pressed = buttonDown && !m_buttonWasDown;
    m_buttonWasDown = buttonDown;
    return pressed || m_scroll < kEndScroll;
}

void CCreditsScreen::BeginEnd() {
    GSI_FadeToBlack(kFadeStep);
    if (m_music) {
        m_music->FadeOut(kMusicFadeTicks, true);
    }
}

void CCreditsScreen::Close() {
    m_presenter.Reset();
    SetBackdrop("data/gfx/boardgfx/black.png");
    m_text.clear();
    m_font.reset();
    m_music.Reset();
}

void CCreditsScreen::Render() {
    if (!IsOpen()) {
        return;
    }
    if (g_GSIDisplay.back) {
        GSI_QueueText(*m_font, *g_GSIDisplay.back, kTextX, m_scroll, kTextColour, &kTextBox,
                      m_text);
    }
    GSI_AddRenderEntry(*m_presenter, GSI_kRenderDirty);
    // Moved per rendered frame, not per tick, and even when there was no back buffer to draw into.
    m_scroll -= kScrollPerFrame;
}
