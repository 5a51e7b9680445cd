/*
 * Mixes synthesised tones and filtered noise into a buffer of doubles and converts it to 16-bit
 * samples at the end. Tone and Noise compute one sample at a time, shape it with Envelope and add
 * it through Add, so sounds may overlap in any order. Levels matter only relative to each other,
 * since Pcm scales the whole track by its peak.
 */
#include "Synth.h"

#include "Encoders.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// One cycle per whole unit of phase. The square wave swings to 0.6 and the others to 1; the
// triangle starts at its top, falls to -1 at half a cycle and climbs back.
double Shape(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return cycle < 0.5 ? 0.6 : -0.6;
    case Wave::Triangle:
        return 4 * std::abs(cycle - 0.5) - 1;
    case Wave::Saw:
        return 2 * cycle - 1;
    case Wave::Sine:
        break;
    }
    return std::sin(2 * M_PI * cycle);
}

} // namespace

Track::Track(double seconds, bool loop) : Track(size_t(std::lround(seconds * kSoundRate)), loop) {}

// At least two samples are kept, so the remainder in Add never divides by zero.
Track::Track(size_t samples, bool loop) : m_samples(std::max<size_t>(samples, 2)), m_loop(loop) {}

double Track::Seconds() const {
    return double(m_samples.size()) / kSoundRate;
}

// Past the end a plain track drops the sound, while a loop carries it round to the start so the
// seam is not heard: in a loop of 100 samples, index 105 adds to sample 5.
void Track::Add(size_t index, double value) {
    if (index < m_samples.size()) {
        m_samples[index] += value;
    } else if (m_loop) {
        m_samples[index % m_samples.size()] += value;
    }
}

// The stages multiply, so attack and release may overlap in a short sound. A stage set to 0 is
// left out, and tremolo swings the gain between full and silent.
double Track::Envelope(double t, double length, const Voice& voice) const {
    double gain = voice.level;
    if (voice.attack > 0 && t < voice.attack) {
        gain *= t / voice.attack;
    }
    if (voice.release > 0 && t > length - voice.release) {
        gain *= std::max(0.0, (length - t) / voice.release);
    }
    if (voice.decay > 0) {
        gain *= std::exp(-voice.decay * t);
    }
    if (voice.tremolo > 0) {
        gain *= 0.5 + 0.5 * std::cos(2 * M_PI * voice.tremolo * t);
    }
    return gain;
}

void Track::Tone(double start, double length, double f0, double f1, const Voice& voice) {
    const size_t first = size_t(std::lround(start * kSoundRate));
    const size_t count = size_t(std::lround(length * kSoundRate));
    // Phase is summed step by step, so a gliding or wavering frequency bends the wave without
    // jumps.
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSoundRate;
        double frequency = f0 + (f1 - f0) * t / length;
        if (voice.vibrato > 0) {
            frequency *= 1 + 0.03 * std::sin(2 * M_PI * voice.vibrato * t);
        }
        Add(first + i, Shape(voice.wave, phase) * Envelope(t, length, voice));
        phase += frequency / kSoundRate;
    }
}

void Track::Noise(double start, double length, double c0, double c1, const Voice& voice,
                  uint32_t seed) {
    const size_t first = size_t(std::lround(start * kSoundRate));
    const size_t count = size_t(std::lround(length * kSoundRate));
    // The shifts below would leave a state of 0 at 0 for ever; the added 1 keeps seed 0 from
    // starting there.
    uint32_t state = seed * 2654435761u + 1;
    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = double(state) / 2147483648.0 - 1.0;
        const double t = double(i) / kSoundRate;
        const double cutoff = std::clamp(c0 + (c1 - c0) * t / length, 0.001, 1.0);
        // A one-pole low-pass: cutoff is a share per sample, not a frequency, and 1 lets the noise
        // through unchanged. Dividing by its root below makes up for the loudness a low cutoff
        // takes away.
        filtered += cutoff * (white - filtered);
        Add(first + i, filtered * Envelope(t, length, voice) / std::sqrt(cutoff));
    }
}

std::vector<int16_t> Track::Pcm() const {
    // The tiny floor keeps a silent track from dividing by zero. Otherwise the loudest sample
    // lands at 80 percent of full scale, about 26,214, so the cast cannot overflow.
    double peak = 1e-9;
    for (const double sample : m_samples) {
        peak = std::max(peak, std::abs(sample));
    }
    const double scale = 0.8 * 32767 / peak;
    std::vector<int16_t> pcm(m_samples.size());
    std::transform(m_samples.begin(), m_samples.end(), pcm.begin(),
                   [scale](double sample) { return int16_t(std::lround(sample * scale)); });
    return pcm;
}

} // namespace datagen
