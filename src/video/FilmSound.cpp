/*
 * Start must come before DecoderOptions, so that the decoder is asked for the stream's own rate
 * and channels; Feed then moves samples from decoder to stream until the lead is queued.
 */
#include "video/FilmSound.h"

namespace {

// Longer than any gap between two ticks, short enough that a jump in the
// film is heard at once.
constexpr int kLeadMs = 250;

} // namespace

bool CFilmSound::Start(platform::AudioMixer* mixer) {
    m_stream = mixer ? mixer->CreateStream() : nullptr;
    if (m_stream) {
        m_format = mixer->Format();
    }
    return IsStarted();
}

platform::FilmOpenOptions CFilmSound::DecoderOptions() const {
    return {
        .audio = IsStarted(), .audioRate = m_format.frequency, .audioChannels = m_format.channels};
}

void CFilmSound::Feed(platform::FilmDecoder& decoder) {
    if (!m_stream) {
        return;
    }
    // Counted in frames, one sample per channel: at 44100 Hz the lead is 11025 frames.
    const size_t lead = static_cast<size_t>(m_format.frequency) * kLeadMs / 1000;
    const size_t channels = static_cast<size_t>(m_format.channels);
    size_t queued = m_stream->QueuedFrames();
    while (queued < lead) {
        m_chunk.resize((lead - queued) * channels);
        const size_t frames = decoder.ReadAudio(m_chunk);
        // The decoder has no sound to give now; leaving keeps the loop from spinning.
        if (frames == 0) {
            return;
        }
        m_stream->Push(std::span(m_chunk).first(frames * channels));
        queued += frames;
    }
}

void CFilmSound::Restart() {
    if (m_stream) {
        m_stream->Clear();
    }
}

void CFilmSound::Stop() {
    m_stream.reset();
}
