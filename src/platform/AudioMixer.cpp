/*
 * Mixes the buffers and streams of one mixer into blocks of 16-bit samples. CreateBuffer and
 * CreateStream enter raw pointers in the shared MixerCore, and the destructors take them out.
 * Render adds everything up in 32-bit sums and clamps at the end; Skip makes the same walk without
 * touching samples. The core's mutex guards the lists, positions, queues and volumes, so control
 * calls and a render on another thread take turns. MarkLost is not undone: afterwards Play starts
 * nothing and Push keeps nothing.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioConvert.h"
#include "platform/AudioFault.h"
#include "platform/OutsideInput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace platform {

// What the mixer and its buffers share; buffers keep it alive so a buffer
// released after its mixer is still safe.
struct MixerCore {
    explicit MixerCore(MixFormat mixFormat) : format(mixFormat) {}

    // Never changes, so it is read without the lock.
    const MixFormat format;
    mutable std::mutex mutex;
    std::vector<AudioBuffer*> buffers;
    std::vector<AudioStream*> streams;
    // Kept between renders so its memory is used again.
    std::vector<int32_t> sums;
    bool lost = false;
    std::atomic<bool> heard{true};

    // Adds samples of buffer to sums (none: only moves on), from its position
    // on, looping or stopping at its end.
    void Accumulate(AudioBuffer& buffer, size_t samples, int32_t* sums) const;
    // Adds what stream has queued, as many samples as fit, and drops them.
    void Accumulate(AudioStream& stream, size_t samples, int32_t* sums) const;
    // Both over every buffer and stream.
    void AccumulateAll(size_t samples, int32_t* sums) const;
};

namespace {

constexpr double kFixedOne = 65536.0;

void AddScaled(const int16_t* source, size_t count, int32_t gain, int32_t* sum) {
    for (size_t i = 0; i < count; ++i) {
        // The gain is in 65536ths: a sample of 1000 at gain 32768 adds 500. At gain 65536 even
        // -32768 gives exactly -2^31, which still fits the product.
        sum[i] += (source[i] * gain) >> 16;
    }
}

// Volumes of buffers and streams change under the core's lock.
void StoreGain(std::mutex& mutex, MixGain& gain, int32_t hundredthsOfDb) {
    // Worked out before the lock is taken, so a render does not wait for the power function.
    const MixGain next = MixGain::Of(hundredthsOfDb);
    std::lock_guard lock(mutex);
    gain = next;
}

int32_t LoadVolume(std::mutex& mutex, const MixGain& gain) {
    std::lock_guard lock(mutex);
    return gain.volume;
}

} // namespace

MixGain MixGain::Of(int32_t hundredthsOfDb) {
    const int32_t volume = std::clamp(hundredthsOfDb, kVolumeSilent, kVolumeFull);
    return {volume, static_cast<int32_t>(std::lround(VolumeToGain(volume) * kFixedOne))};
}

double VolumeToGain(int32_t hundredthsOfDb) {
    // An exact zero, where the formula below would leave a faint rest.
    if (hundredthsOfDb <= kVolumeSilent) {
        return 0.0;
    }
    // Dividing by 2000 turns hundredths into decibels and then, at 20 dB for a factor of ten, into
    // an amplitude: -600 gives 10^-0.3, about 0.501.
    return std::pow(10.0, std::min(hundredthsOfDb, kVolumeFull) / 2000.0);
}

void MixerCore::Accumulate(AudioBuffer& buffer, size_t samples, int32_t* sums) const {
    const size_t channels = static_cast<size_t>(format.channels);
    const int32_t gain = buffer.m_gain.gain;
    size_t done = 0;
    const size_t frames = samples / channels;
    // With 100 frames, position 90 and 30 frames wanted, a looping buffer gives 10, wraps and
    // gives 20 more, ending at 20. One that does not loop gives 10, stops and is back at 0.
    while (done < frames && buffer.m_playing) {
        const size_t take = std::min(frames - done, buffer.m_frames - buffer.m_position);
        if (sums != nullptr) {
            // A deferred conversion that failed plays as silence.
            const std::span<const int16_t> converted = buffer.m_sound->Samples();
            if (converted.size() >= buffer.m_frames * channels) {
                AddScaled(converted.data() + buffer.m_position * channels, take * channels, gain,
                          sums + done * channels);
            }
        }
        done += take;
        buffer.m_position += take;
        if (buffer.m_position == buffer.m_frames) {
            buffer.m_position = 0;
            buffer.m_playing = buffer.m_looping;
            // Raised at every pass of a loop too; passes between two calls of TakeEndPassed count
            // as one.
            buffer.m_endPassed.store(true, std::memory_order_release);
        }
    }
}

void MixerCore::Accumulate(AudioStream& stream, size_t samples, int32_t* sums) const {
    // A queue shorter than the block leaves the rest of the sums as they were, so a starved stream
    // is heard as silence.
    const size_t take = std::min(samples, stream.m_queue.size() - stream.m_read);
    if (sums != nullptr) {
        AddScaled(stream.m_queue.data() + stream.m_read, take, stream.m_gain.gain, sums);
    }
    stream.m_read += take;
    if (stream.m_read == stream.m_queue.size()) {
        stream.DropQueue();
    }
}

void MixerCore::AccumulateAll(size_t samples, int32_t* sums) const {
    for (AudioBuffer* buffer : buffers) {
        Accumulate(*buffer, samples, sums);
    }
    for (AudioStream* stream : streams) {
        Accumulate(*stream, samples, sums);
    }
}

MixSound::MixSound(const WaveFormat& source, std::span<const uint8_t> data, const MixFormat& format)
    : m_format(format), m_samples(ConvertToMix(source, data, format)) {
    m_frames = m_samples.size() / static_cast<size_t>(format.channels);
    if (m_frames > 0) { // else the layout may not even have a block size
        m_sourceBytes = static_cast<uint32_t>(data.size() - data.size() % source.blockAlign);
    }
    // Converted already: Samples() must not convert the (absent) source.
    std::call_once(m_converted, [] {});
}

std::shared_ptr<const MixSound> MixSound::Deferred(const WaveFormat& source,
                                                   std::span<const uint8_t> data,
                                                   const MixFormat& format) {
    // Only at equal rates is the frame count known before converting, as one source frame then
    // becomes one mixed frame. Any other rate is converted at once, and so is a layout that cannot
    // be played, which ends up with no frames.
    if (source.samplesPerSec != uint32_t(format.frequency) || !IsPlayableFormat(source)) {
        return std::make_shared<MixSound>(source, data, format);
    }
    std::shared_ptr<MixSound> sound(new MixSound);
    sound->m_format = format;
    sound->m_source = source;
    sound->m_sourceBytes = static_cast<uint32_t>(data.size() - data.size() % source.blockAlign);
    sound->m_frames = sound->m_sourceBytes / source.blockAlign;
    // A copy, since the conversion may come long after the caller's data is gone.
    sound->m_sourceData.assign(data.begin(), data.begin() + sound->m_sourceBytes);
    return sound;
}

std::span<const int16_t> MixSound::Samples() const {
    // The first caller converts and others wait for it; that may be a render, which then does the
    // work under the core's lock.
    std::call_once(m_converted, [this] {
        m_samples = ConvertToMix(m_source, m_sourceData, m_format);
        m_sourceData = {};
    });
    return m_samples;
}

size_t MixSound::Bytes() const {
    return m_samples.size() * sizeof(int16_t) + m_sourceData.size();
}

AudioBuffer::AudioBuffer(std::shared_ptr<MixerCore> core, std::shared_ptr<const MixSound> sound)
    : m_core(std::move(core)), m_sound(std::move(sound)), m_frames(m_sound->Frames()),
      m_sourceBytes(m_sound->SourceBytes()) {}

AudioBuffer::~AudioBuffer() {
    // Waits for a render in progress, so the mixer never walks over a destroyed buffer. The lock
    // ends with this body, before m_core lets go of the mutex.
    std::lock_guard lock(m_core->mutex);
    std::erase(m_core->buffers, this);
}

void AudioBuffer::SetVolume(int32_t hundredthsOfDb) {
    StoreGain(m_core->mutex, m_gain, hundredthsOfDb);
}

int32_t AudioBuffer::Volume() const {
    return LoadVolume(m_core->mutex, m_gain);
}

void AudioBuffer::Play(bool looping) {
    std::lock_guard lock(m_core->mutex);
    // The position is left alone: after Stop a sound goes on where it was, after its end it starts
    // from 0.
    m_looping = looping;
    m_playing = !m_core->lost;
}

void AudioBuffer::Stop() {
    std::lock_guard lock(m_core->mutex);
    m_playing = false;
}

bool AudioBuffer::IsPlaying() const {
    std::lock_guard lock(m_core->mutex);
    return m_playing;
}

uint32_t AudioBuffer::Position() const {
    std::lock_guard lock(m_core->mutex);
    // Frames map linearly onto the source, whatever the rate conversion did.
    return static_cast<uint32_t>(uint64_t{m_sourceBytes} * m_position / m_frames);
}

bool AudioBuffer::TakeEndPassed() {
    // Read and cleared in one step, so an end that a render reports meanwhile is kept for the next
    // call.
    return TapSoundEnd(m_endPassed.exchange(false, std::memory_order_acq_rel));
}

AudioStream::AudioStream(std::shared_ptr<MixerCore> core) : m_core(std::move(core)) {}

AudioStream::~AudioStream() {
    std::lock_guard lock(m_core->mutex);
    std::erase(m_core->streams, this);
}

void AudioStream::Push(std::span<const int16_t> samples) {
    const size_t channels = static_cast<size_t>(m_core->format.channels);
    // A partial frame would shift the channels of everything pushed later: 7 samples in stereo
    // queue 6.
    const size_t whole = samples.size() - samples.size() % channels;
    std::lock_guard lock(m_core->mutex);
    if (m_core->lost) {
        return;
    }
    // Samples already played go first, so the queue does not grow with the length of the music.
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<ptrdiff_t>(m_read));
    m_read = 0;
    m_queue.insert(m_queue.end(), samples.begin(), samples.begin() + static_cast<ptrdiff_t>(whole));
}

size_t AudioStream::QueuedFrames() const {
    std::lock_guard lock(m_core->mutex);
    return (m_queue.size() - m_read) / static_cast<size_t>(m_core->format.channels);
}

void AudioStream::Clear() {
    std::lock_guard lock(m_core->mutex);
    DropQueue();
}

void AudioStream::SetVolume(int32_t hundredthsOfDb) {
    StoreGain(m_core->mutex, m_gain, hundredthsOfDb);
}

int32_t AudioStream::Volume() const {
    return LoadVolume(m_core->mutex, m_gain);
}

AudioMixer::AudioMixer(MixFormat format) : m_core(std::make_shared<MixerCore>(format)) {}

AudioMixer::~AudioMixer() {
    // Buffers may outlive the mixer; this stops them and reports their end, as no render will.
    MarkLost();
}

const MixFormat& AudioMixer::Format() const {
    return m_core->format;
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const WaveFormat& format,
                                                      std::span<const uint8_t> data) {
    // Asked before converting, to spare the work for a buffer that would be refused. The other
    // overload asks again, as the device may be lost meanwhile.
    if (CurrentAudioFault() == AudioFault::BufferFails || IsLost()) {
        return nullptr;
    }
    return CreateBuffer(Convert(format, data));
}

std::shared_ptr<const MixSound> AudioMixer::Convert(const WaveFormat& format,
                                                    std::span<const uint8_t> data) const {
    std::shared_ptr<const MixSound> sound =
        m_core->heard.load(std::memory_order_relaxed)
            ? std::make_shared<const MixSound>(format, data, m_core->format)
            : MixSound::Deferred(format, data, m_core->format);
    // A sound without frames is refused: a looping one would never let Accumulate's loop finish,
    // and Position would divide by zero.
    return sound->Frames() == 0 ? nullptr : sound;
}

void AudioMixer::SetHeard(bool heard) {
    m_core->heard.store(heard, std::memory_order_relaxed);
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(std::shared_ptr<const MixSound> sound) {
    // Accumulate adds samples one to one, so a sound made for another rate or channel count cannot
    // be mixed here.
    if (!sound || sound->Format() != m_core->format ||
        CurrentAudioFault() == AudioFault::BufferFails || IsLost()) {
        return nullptr;
    }
    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(m_core, std::move(sound)));
    std::lock_guard lock(m_core->mutex);
    m_core->buffers.push_back(buffer.get());
    return buffer;
}

std::unique_ptr<AudioStream> AudioMixer::CreateStream() {
    // Declared before the lock, so on the early return the lock is released first; the stream's
    // destructor takes the same mutex and would otherwise block for good.
    std::unique_ptr<AudioStream> stream(new AudioStream(m_core));
    std::lock_guard lock(m_core->mutex);
    if (m_core->lost) {
        return nullptr;
    }
    m_core->streams.push_back(stream.get());
    return stream;
}

void AudioMixer::Render(std::span<int16_t> out) {
    MixerCore& core = *m_core;
    std::lock_guard lock(core.mutex);
    core.sums.assign(out.size(), 0);
    core.AccumulateAll(out.size(), core.sums.data());
    std::transform(core.sums.begin(), core.sums.end(), out.begin(), [](int32_t sum) {
        // Clamped once, after all sounds are in: 30000 + 10000 becomes 32767, while 30000 + 10000
        // - 15000 keeps its exact 25000.
        return static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
    });
}

void AudioMixer::Skip(size_t samples) {
    MixerCore& core = *m_core;
    std::lock_guard lock(core.mutex);
    // Without sums, positions and ends move as in a render, but no deferred sound is converted.
    core.AccumulateAll(samples, nullptr);
}

void AudioMixer::MarkLost() {
    std::lock_guard lock(m_core->mutex);
    m_core->lost = true;
    for (AudioStream* stream : m_core->streams) {
        stream->DropQueue();
    }
    for (AudioBuffer* buffer : m_core->buffers) {
        if (buffer->m_playing) {
            buffer->m_playing = false;
            // Only a buffer that was playing reports an end, so whoever waits for its sound to
            // finish is not left waiting.
            buffer->m_endPassed.store(true, std::memory_order_release);
        }
    }
}

bool AudioMixer::IsLost() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->lost;
}

} // namespace platform
