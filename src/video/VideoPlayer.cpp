#include "video/VideoPlayer.h"

#include "GSI/PixelFormat.h"
#include "GSI/dd/DDSurface.h"
#include "core/DataPath.h"
#include "core/FatalError.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "sound/SoundSystem.h"

namespace {

constexpr std::string_view kBinkExtension = ".bik";

bool HasBinkName(std::string_view path) {
    return path.size() >= kBinkExtension.size() &&
           platform::EqualsIgnoringCase(path.substr(path.size() - kBinkExtension.size()),
                                        kBinkExtension);
}

platform::FilmPixelFormat CopyFormatOf(GSI_DisplayFormat format) {
    return format == GSI_DisplayFormat::Rgb555 ? platform::FilmPixelFormat::Rgb555
                                               : platform::FilmPixelFormat::Rgb565;
}

// Converts the decoder's held frame straight into rect of the surface; false
// when the surface would not lock.
bool CopyIntoRect(platform::FilmDecoder& decoder, platform::Surface& surface,
                  const platform::Rect& rect, platform::FilmPixelFormat format) {
    const GSI_CLockedSurface lock(surface, rect);
    if (!lock.Ok()) {
        return false;
    }
    const int pitchBytes = static_cast<int>(lock.Pitch() * sizeof(uint16_t));
    decoder.CopyFrame({lock.Pixels(), pitchBytes, rect.Width(), rect.Height(), format});
    return true;
}

} // namespace

CVideoPlayer::~CVideoPlayer() {
    Close();
}

int CVideoPlayer::Open(std::string_view path, platform::Surface& surface,
                       const platform::Rect& rect, uint32_t flags) {
    Close();
    m_looping = 0;
    m_bink = HasBinkName(ResolveDataPath(path)) ? 1 : 0;
    if ((flags & kVideoFlagSound) != 0) {
        m_sound.Start(GetSoundMixer());
    }
    const std::string hostPath = DataFileHostPath(path);
    if (hostPath.empty() ||
        m_decoder.Open(hostPath, m_sound.DecoderOptions()) != platform::FilmResult::Ok) {
        m_sound.Stop();
        if (m_bink) {
            return 0;
        }
        FatalError("Error opening AVI/Bink file\n%.*s", int(path.size()), path.data());
    }
    if (!m_decoder.HasAudio()) {
        m_sound.Stop();
    }
    m_surface = &surface;
    m_rect = rect;
    m_copyFormat = CopyFormatOf(g_GSIPixelFormat.format);
    m_frameHeld = false;
    m_currentFrame = FirstFrame() - 1;
    m_open = 1;
    return 1;
}

void CVideoPlayer::Play(bool loop) {
    if (!m_open) {
        return;
    }
    m_looping = loop ? 1 : 0;
    if (!m_playing) {
        m_clock.Start(m_decoder.Info().frameRate, timeGetTime());
    }
    m_playing = 1;
}

int CVideoPlayer::Update() {
    if (!m_open || !m_playing) {
        return 0;
    }
    // Sound is topped up on every call, so ticks without a frame keep it fed.
    m_sound.Feed(m_decoder);
    // Only Bink films answer 0 while they wait; the others answered 1 for as
    // long as they went on.
    const int waiting = m_bink ? 0 : 1;
    const uint32_t now = timeGetTime();
    if (!m_clock.IsDue(now)) {
        return waiting;
    }
    if (!m_frameHeld) {
        if (m_decoder.DecodeFrame() != platform::FilmResult::Ok) {
            return EndOfFilm();
        }
        m_frameHeld = true;
    }
    if (!CopyIntoRect(m_decoder, *m_surface, m_rect, m_copyFormat)) {
        return waiting;
    }
    m_frameHeld = false;
    m_clock.FrameShown(now);
    m_currentFrame = FirstFrame() + m_decoder.FrameIndex();
    // A Bink film ends on its last frame; the others find their end on the
    // call after it.
    if (m_bink && m_currentFrame >= FrameCount()) {
        return EndOfFilm();
    }
    return 1;
}

int CVideoPlayer::EndOfFilm() {
    if (m_looping) {
        // The sound already queued is the film's end and runs on into its
        // start: no gap, no jump.
        m_decoder.SeekToFrame(0);
        m_frameHeld = false;
        return 1;
    }
    Close();
    return 0;
}

int CVideoPlayer::Seek(int frame) {
    if (!m_open || !m_playing ||
        m_decoder.SeekToFrame(frame - FirstFrame()) != platform::FilmResult::Ok) {
        return 0;
    }
    m_sound.Restart();
    m_clock.Start(m_decoder.Info().frameRate, timeGetTime());
    m_frameHeld = false;
    m_currentFrame = frame;
    return 1;
}

void CVideoPlayer::Close() {
    if (!m_open) {
        return;
    }
    m_sound.Stop();
    m_decoder.Close();
    m_surface = nullptr;
    m_open = 0;
    m_playing = 0;
}

int CVideoPlayer::FrameCount() const {
    return m_open ? m_decoder.Info().frameCount : 0;
}
