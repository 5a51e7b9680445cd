// One film played into a rectangle of a display surface, one frame per call
// on the game's tick, with its sound through the mixer when asked. Films
// named ".bik" count their frames from 1, all others from 0; either kind is
// recognised by its content, never by its name.
#pragma once

#include "platform/FilmDecoder.h"
#include "platform/Rect.h"
#include "platform/Surface.h"
#include "video/FilmClock.h"
#include "video/FilmSound.h"

#include <cstdint>
#include <string_view>

// Open's flag that plays the film's sound. Bit 0, which the game passes for
// some films, asks nothing of this decoder.
inline constexpr uint32_t kVideoFlagSound = 2;

class CVideoPlayer {
public:
    CVideoPlayer() = default;
    ~CVideoPlayer();
    CVideoPlayer(const CVideoPlayer&) = delete;
    CVideoPlayer& operator=(const CVideoPlayer&) = delete;

    // Closes any open film, then opens the data file path for rect of
    // surface, open and not playing. A ".bik" film that cannot be opened
    // answers 0; any other is fatal ("Error opening AVI/Bink file"). 1 when
    // open.
    int Open(std::string_view path, platform::Surface& surface, const platform::Rect& rect,
             uint32_t flags);
    // Starts (or, when already playing, goes on) with loop recorded; nothing
    // when no film is open.
    void Play(bool loop);
    // Shows the next frame when its time has come on the game clock. 1 when
    // a frame was shown (or, for films not named ".bik", the film goes on);
    // 0 otherwise: not yet time, a surface that would not lock (the frame is
    // shown on a later call), not playing, or the film ended and closed.
    int Update();
    // While playing: the next Update shows exactly this frame (in the film's
    // numbering). 1 when done, 0 when not playing or out of the film.
    int Seek(int frame);
    bool IsPlaying() const { return m_playing; }
    // Stops the sound and lets the film go; afterwards neither open nor
    // playing. Nothing when no film is open.
    void Close();

    // The frame last shown, or the target of a Seek not yet shown, in the
    // film's numbering; one before the first frame until a frame is shown.
    int CurrentFrame() const { return m_currentFrame; }
    // 0 when no film is open.
    int FrameCount() const;

private:
    int FirstFrame() const { return m_bink ? 1 : 0; }
    // At the end of the film: back to its first frame when looping (1),
    // else closed (0).
    int EndOfFilm();

    platform::FilmDecoder m_decoder;
    CFilmClock m_clock;
    CFilmSound m_sound;
    platform::Surface* m_surface = nullptr;
    platform::Rect m_rect;
    platform::FilmPixelFormat m_copyFormat = platform::FilmPixelFormat::Rgb565;
    uint32_t m_open = 0;
    uint32_t m_playing = 0;
    uint32_t m_looping = 0;
    uint32_t m_bink = 0;
    bool m_frameHeld = false; // decoded, not yet shown
    int m_currentFrame = 0;
};
