// A small synthesiser for the effects and the music: tones and filtered noise
// mixed into a mono track, with optional wrap-around so that loops are seamless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

enum class Wave { Sine, Square, Triangle, Saw };

struct Voice {
    Wave wave = Wave::Sine;
    double level = 0.5;
    double attack = 0.005; // seconds
    double release = 0.05; // seconds, linear fade before the end
    double decay = 0;      // per second exponential decay (bells, plucks); 0: none
    double tremolo = 0;    // Hz of a full-depth loudness wobble; 0: none
    double vibrato = 0;    // Hz of a 3 % pitch wobble; 0: none
};

class Track {
public:
    // loop: sound that runs past the end continues at the start.
    Track(double seconds, bool loop = false);
    explicit Track(size_t samples, bool loop = false);

    double Seconds() const;
    // A tone from f0 to f1 Hz (linear glide) starting at start seconds.
    void Tone(double start, double length, double f0, double f1, const Voice& voice = {});
    // White noise through a one-pole low-pass whose cut-off glides from c0 to
    // c1 (0..1 of the band); the same seed gives the same noise.
    void Noise(double start, double length, double c0, double c1, const Voice& voice = {},
               uint32_t seed = 1);
    // 16-bit samples, scaled so the loudest peak sits at 80 % of full scale.
    std::vector<int16_t> Pcm() const;

private:
    void Add(size_t index, double value);
    double Envelope(double t, double length, const Voice& voice) const;

    std::vector<double> m_samples;
    bool m_loop;
};

} // namespace datagen
