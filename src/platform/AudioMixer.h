// The software mixer that stands in for the sound card's secondary buffers:
// whole sounds held in memory in the output format, each with its own
// attenuation, looping and an end flag, and streams fed while they play,
// summed into signed 16-bit frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

// How a sound's samples are laid out in its file (the 16-byte format record).
struct WaveFormat {
    uint16_t formatTag = 0; // 1 = integer PCM, the only layout the mixer plays
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

inline constexpr uint16_t kWaveFormatPcm = 1;

// What the mixer produces: interleaved signed 16-bit frames.
struct MixFormat {
    int frequency = 22050;
    int channels = 2;
    bool operator==(const MixFormat&) const = default;
};

// Attenuations in hundredths of a decibel, as the game states them.
inline constexpr int32_t kVolumeFull = 0;
inline constexpr int32_t kVolumeSilent = -10000;

// Whether the mixer plays data of this layout: integer PCM of 8, 16 or 32
// bits, 1 to 8 channels, a block alignment that matches, 100 to 200,000 Hz.
bool IsPlayableFormat(const WaveFormat& format);

// Linear gain of an attenuation: 10^(v/2000), and exactly 0 at kVolumeSilent.
double VolumeToGain(int32_t hundredthsOfDb);

struct MixerCore;

// A sound converted to the mix format, shared by every buffer that plays it.
// For output nobody hears it may keep its source and convert only when its
// samples are first asked for: its length is known either way.
class MixSound {
public:
    // Converted at once; empty when nothing is left after conversion.
    MixSound(const WaveFormat& source, std::span<const uint8_t> data, const MixFormat& format);
    // Kept as the source when the conversion keeps the rate (the frame count
    // is then the source's); converted at once otherwise.
    static std::shared_ptr<const MixSound>
    Deferred(const WaveFormat& source, std::span<const uint8_t> data, const MixFormat& format);

    // Interleaved in the mix format; safe on any thread.
    std::span<const int16_t> Samples() const;
    size_t Frames() const { return m_frames; }
    // The memory the sound takes now.
    size_t Bytes() const;
    uint32_t SourceBytes() const { return m_sourceBytes; }
    const MixFormat& Format() const { return m_format; }

private:
    MixSound() = default;

    MixFormat m_format;
    size_t m_frames = 0;
    uint32_t m_sourceBytes = 0; // whole frames of the source data
    WaveFormat m_source;
    mutable std::once_flag m_converted;
    mutable std::vector<uint8_t> m_sourceData; // until converted
    mutable std::vector<int16_t> m_samples;
};

// An attenuation and the 16.16 fixed-point gain the mixer applies for it.
struct MixGain {
    int32_t volume = kVolumeFull;
    int32_t gain = 1 << 16;

    // Clamped to kVolumeSilent..kVolumeFull.
    static MixGain Of(int32_t hundredthsOfDb);
};

// One sound in the mixer. Made by AudioMixer::CreateBuffer; may outlive the
// mixer (it then plays nowhere). Every operation is safe against the thread
// that renders.
class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Clamped to kVolumeSilent..kVolumeFull.
    void SetVolume(int32_t hundredthsOfDb);
    int32_t Volume() const;
    // Plays from the current position; a buffer that is not looping stops at
    // its end and rewinds.
    void Play(bool looping);
    // Keeps the position.
    void Stop();
    bool IsPlaying() const;
    // The play position and the size, in bytes of the source data.
    uint32_t Position() const;
    uint32_t Size() const { return m_sourceBytes; }
    // True once for every time the play position passed the last byte since
    // the previous call (the end notification).
    bool TakeEndPassed();

private:
    friend class AudioMixer;
    friend struct MixerCore;
    AudioBuffer(std::shared_ptr<MixerCore> core, std::shared_ptr<const MixSound> sound);

    std::shared_ptr<MixerCore> m_core;
    std::shared_ptr<const MixSound> m_sound;
    size_t m_frames = 0;
    uint32_t m_sourceBytes = 0;
    // Guarded by the core's lock.
    size_t m_position = 0;
    MixGain m_gain;
    bool m_playing = false;
    bool m_looping = false;
    std::atomic<bool> m_endPassed{false};
};

// A voice fed while it plays (a film's sound): the producer pushes
// interleaved frames already in the mix format, the mixer plays them in
// order and plays silence whenever the queue runs dry. Made by
// AudioMixer::CreateStream; may outlive the mixer (it then plays nowhere).
// Every operation is safe against the thread that renders.
class AudioStream {
public:
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Queues whole frames after those already queued; a trailing partial
    // frame is dropped. Nothing is queued once the output is lost.
    void Push(std::span<const int16_t> samples);
    // Frames queued and not yet played.
    size_t QueuedFrames() const;
    // Drops everything queued (a jump in the sound).
    void Clear();
    // Clamped to kVolumeSilent..kVolumeFull.
    void SetVolume(int32_t hundredthsOfDb);
    int32_t Volume() const;

private:
    friend class AudioMixer;
    friend struct MixerCore;
    explicit AudioStream(std::shared_ptr<MixerCore> core);
    // With the core's lock held.
    void DropQueue() {
        m_queue.clear();
        m_read = 0;
    }

    std::shared_ptr<MixerCore> m_core;
    // Guarded by the core's lock: samples from m_read on are still to play.
    std::vector<int16_t> m_queue;
    size_t m_read = 0;
    MixGain m_gain;
};

class AudioMixer {
public:
    explicit AudioMixer(MixFormat format);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const MixFormat& Format() const;

    // Converts data (whole frames of format) to the mix format once. None for
    // an empty sound, a layout the mixer cannot play, a lost output, or when a
    // test made buffer creation fail.
    std::unique_ptr<AudioBuffer> CreateBuffer(const WaveFormat& format,
                                              std::span<const uint8_t> data);
    // The conversion alone, to be played by any number of buffers; none for
    // an empty sound or a layout the mixer cannot play. Deferred while the
    // output is not heard.
    std::shared_ptr<const MixSound> Convert(const WaveFormat& format,
                                            std::span<const uint8_t> data) const;
    // Whether anyone hears the output; the virtual clock's is only skipped.
    void SetHeard(bool heard);
    // A buffer of a converted sound; none when it was converted for another
    // format, the output is lost or a test made buffer creation fail.
    std::unique_ptr<AudioBuffer> CreateBuffer(std::shared_ptr<const MixSound> sound);
    // An empty stream at full volume; none when the output is lost.
    std::unique_ptr<AudioStream> CreateStream();

    // Mixes every playing buffer and every stream's queue into out (whole frames, overwritten) and
    // advances them. Sums saturate at the 16-bit limits.
    void Render(std::span<int16_t> out);
    // Advances every playing buffer and every stream's queue as rendering
    // that many samples would, for output nobody hears (the virtual clock).
    void Skip(size_t samples);

    // The output went away: every buffer stops with its end passed, and no
    // new buffer is made.
    void MarkLost();
    bool IsLost() const;

private:
    std::shared_ptr<MixerCore> m_core;
};

} // namespace platform
