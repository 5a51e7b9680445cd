/*
 * Decodes one sound stream into a queue of interleaved 16-bit samples. Open must succeed first;
 * after that a packet goes from Decode through ReceiveFrames, which converts each decoded frame
 * with the resampler and appends it, and Read takes samples from the front. Finish pushes out what
 * the decoder and resampler still hold, and Restart clears everything for a new position and
 * starts trimming. The queue and its read position count single samples, while the public counts
 * are sample frames, one sample per channel.
 */
#include "platform/FilmAudio.h"

#include "platform/FilmInput.h"

#include <algorithm>
#include <cmath>

namespace platform::ffmpeg {

bool FilmAudio::Open(const AVStream& stream, int rate, int channels) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder || !IsFilmCodec(*decoder)) {
        return false;
    }
    CodecPtr codec(avcodec_alloc_context3(decoder));
    FramePtr frame = MakeFrame();
    if (!codec || !frame || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) {
        return false;
    }
    codec->pkt_timebase = stream.time_base;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        return false;
    }
    // Members are assigned only after every step has succeeded, so a failed Open leaves them as
    // they were.
    m_codec = std::move(codec);
    m_frame = std::move(frame);
    m_timeBase = stream.time_base;
    m_rate = rate;
    m_channels = channels;
    return true;
}

void FilmAudio::Decode(const AVPacket& packet) {
    // A packet the decoder refuses is a damaged stretch of sound: skipped.
    if (!m_finished && avcodec_send_packet(m_codec.get(), &packet) >= 0) {
        // Taking all finished frames after each packet keeps the decoder ready to accept the next
        // one.
        ReceiveFrames();
    }
}

void FilmAudio::Finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    // A null packet tells the decoder that the stream is over, and it then gives out its delayed
    // frames.
    if (avcodec_send_packet(m_codec.get(), nullptr) >= 0) {
        ReceiveFrames();
    }
    if (m_resample) {
        // Null input makes the resampler give out its tail. It comes after the decoder's last
        // frames, which still pass through the resampler.
        Append(nullptr, 0);
    }
}

void FilmAudio::Restart(double startSeconds) {
    // Besides dropping buffered sound, this ends the drained state that Finish left, so packets
    // are accepted again.
    avcodec_flush_buffers(m_codec.get());
    m_resample.reset();
    m_queue.clear();
    m_readPos = 0;
    m_trimBefore = startSeconds;
    m_trimming = true;
    m_finished = false;
}

size_t FilmAudio::Read(std::span<int16_t> samples) {
    // Rounds down to whole frames: room for 7 stereo samples takes at most 3 frames, or 6 samples.
    const size_t frames = std::min(samples.size() / m_channels, QueuedFrames());
    const size_t count = frames * m_channels;
    const auto first = m_queue.begin() + std::ptrdiff_t(m_readPos);
    std::copy_n(first, count, samples.begin());
    m_readPos += count;
    // Dropping the read part once it is the larger half keeps reads linear.
    if (m_readPos == m_queue.size()) {
        m_queue.clear();
        m_readPos = 0;
    } else if (m_readPos > m_queue.size() / 2) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_readPos));
        m_readPos = 0;
    }
    return frames;
}

void FilmAudio::ReceiveFrames() {
    while (avcodec_receive_frame(m_codec.get(), m_frame.get()) >= 0) {
        if (PrepareResampler(*m_frame)) {
            const size_t first = m_queue.size();
            // What the resampler still holds comes out first.
            const int64_t held = swr_get_delay(m_resample.get(), m_rate);
            Append(const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
            if (m_trimming) {
                TrimStart(first, m_frame->best_effort_timestamp, held);
            }
        }
        av_frame_unref(m_frame.get());
    }
}

// Reuses the resampler while format, rate and layout stay the same, and otherwise makes a new one.
// On failure none is kept, the caller skips the frame and the next frame tries again.
bool FilmAudio::PrepareResampler(const AVFrame& frame) {
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0) {
        return false;
    }
    if (m_resample && frame.format == m_sourceFormat && frame.sample_rate == m_sourceRate &&
        av_channel_layout_compare(&layout, &m_sourceLayout) == 0) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    av_channel_layout_uninit(&m_sourceLayout);
    // Hands the copied layout over to the member, so it is not uninitialised here as it is on the
    // reuse path.
    m_sourceLayout = layout;
    m_sourceFormat = frame.format;
    m_sourceRate = frame.sample_rate;
    AVChannelLayout output{};
    av_channel_layout_default(&output, m_channels);
    SwrContext* resample = nullptr;
    const int made =
        swr_alloc_set_opts2(&resample, &output, AV_SAMPLE_FMT_S16, m_rate, &m_sourceLayout,
                            AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    m_resample.reset(resample);
    if (made < 0 || swr_init(resample) < 0) {
        m_resample.reset();
        return false;
    }
    return true;
}

// Grows the queue by the resampler's upper estimate, converts straight into the new space and cuts
// it back to what was made. The output pointer is taken after the resize, which may move the
// storage.
void FilmAudio::Append(const uint8_t** input, int inputFrames) {
    const int room = swr_get_out_samples(m_resample.get(), inputFrames);
    if (room <= 0) {
        return;
    }
    const size_t old = m_queue.size();
    m_queue.resize(old + size_t(room) * m_channels);
    auto* output = reinterpret_cast<uint8_t*>(m_queue.data() + old);
    const int made = swr_convert(m_resample.get(), &output, room, input, inputFrames);
    m_queue.resize(old + size_t(std::max(made, 0)) * m_channels);
}

// At 48000 Hz, a frame starting 0.01 s early with 16 frames held gives 480 + 16 = 496 frames to
// drop. If 1024 were made, 528 stay and trimming ends; if 400 were made, all go and the next frame
// is trimmed too. Without a timestamp only the held part is dropped.
void FilmAudio::TrimStart(size_t firstNewSample, int64_t timestamp, int64_t held) {
    const double start =
        timestamp == AV_NOPTS_VALUE ? m_trimBefore : timestamp * av_q2d(m_timeBase);
    const double early = (m_trimBefore - start) * m_rate + double(held);
    const size_t made = (m_queue.size() - firstNewSample) / m_channels;
    const size_t drop = early > 0 ? std::min(made, size_t(std::lround(early))) : 0;
    const auto first = m_queue.begin() + std::ptrdiff_t(firstNewSample);
    m_queue.erase(first, first + std::ptrdiff_t(drop * m_channels));
    m_trimming = early > 0 && drop == made;
}

} // namespace platform::ffmpeg
