// The sound of a film: decodes its packets, converts them to interleaved
// 16-bit PCM at the rate and channels asked for, and queues the result until
// it is read. Internal to the platform layer.
#pragma once

#include "platform/FilmFFmpeg.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::ffmpeg {

class FilmAudio {
public:
    FilmAudio() = default;
    ~FilmAudio() { av_channel_layout_uninit(&m_sourceLayout); }
    FilmAudio(const FilmAudio&) = delete;
    FilmAudio& operator=(const FilmAudio&) = delete;

    // False when the stream's codec cannot be decoded here.
    bool Open(const AVStream& stream, int rate, int channels);

    void Decode(const AVPacket& packet);
    // The stream has no more packets: empties the decoder and the resampler.
    void Finish();
    // After a seek: forgets queued and buffered sound and drops what comes
    // before startSeconds (stream time).
    void Restart(double startSeconds);

    int Channels() const { return m_channels; }
    size_t QueuedFrames() const { return (m_queue.size() - m_readPos) / m_channels; }
    bool IsFinished() const { return m_finished; }
    // Copies whole sample frames and answers how many.
    size_t Read(std::span<int16_t> samples);

private:
    void ReceiveFrames();
    bool PrepareResampler(const AVFrame& frame);
    void Append(const uint8_t** input, int inputFrames);
    // held: sample frames the resampler gave out ahead of this frame's own.
    void TrimStart(size_t firstNewSample, int64_t timestamp, int64_t held);

    CodecPtr m_codec;
    ResamplePtr m_resample;
    FramePtr m_frame;
    AVRational m_timeBase{0, 1};
    int m_rate = 0;
    int m_channels = 1;
    // What the resampler was made for.
    int m_sourceFormat = -1;
    int m_sourceRate = 0;
    AVChannelLayout m_sourceLayout{};
    std::vector<int16_t> m_queue;
    size_t m_readPos = 0;
    double m_trimBefore = 0.0;
    bool m_trimming = false;
    bool m_finished = false;
};

} // namespace platform::ffmpeg
