// The music loops and the tunes of the opening and closing films: a chord
// progression with bass, chords and a melody; a loop's last notes ring on into its first bar.
#include "Encoders.h"
#include "Sounds.h"
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace datagen {

namespace {

// Scale degrees of a major scale, -1 a rest; eight eighth notes per bar.
using Phrase = std::array<int, 32>;

struct Tune {
    std::string_view stem;
    int root;                  // semitones from A4 of the key's tonic
    int bars;                  // the loop's length
    std::array<int, 4> chords; // scale degree of each bar's chord, repeated
    Phrase melody;             // four bars, repeated (the last repeat an octave up)
    Wave lead;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

int Semitones(int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return 12 * octave + kMajor[size_t(degree - 7 * octave)];
}

double Frequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

constexpr auto kTunes = std::to_array<Tune>({
    {"board1S",
     3,
     16,
     {0, 5, 3, 4},
     {0, 2, 4, 2, 4, 5, 4, -1, 5, 4, 2, 0, 2, -1, 0, -1,
      3, 5, 7, 5, 3, 2, 0, -1, 4, 2, 4, 5, 4, -1, 4, -1},
     Wave::Square},
    {"selection1s",
     5,
     12,
     {0, 3, 4, 0},
     {4, -1, 2, -1, 0, 2, 4, -1, 5, -1, 3, -1, 5, 4,  3,  -1,
      4, -1, 6, -1, 4, 2, 1, -1, 2, 1,  0, -1, 0, -1, -1, -1},
     Wave::Triangle},
    {"fmvlowcam",
     -2,
     8,
     {0, 0, 3, 4},
     {0, 0, 4, 0, 0, 4, 5, 4, 0, 0, 4, 0, 7, 5, 4, 2,
      3, 3, 5, 3, 3, 5, 7, 5, 4, 4, 6, 4, 7, 6, 5, 4},
     Wave::Saw},
    {"credits",
     0,
     24,
     {0, 4, 5, 3},
     {4, -1, 4, 5, 7, -1, 5, 4, 2, -1, 2, 4,  6, -1, 4,  2,
      0, -1, 2, 4, 5, -1, 4, 2, 1, 2,  3, -1, 4, -1, -1, -1},
     Wave::Triangle},
    // The bumper cars: a quick oompah.
    {"bumpers1s",
     5,
     16,
     {0, 4, 0, 4},
     {0, 2, 4, 7, 4, 2, 0, -1, 1, 3, 4, 6, 4, 3,  1, -1,
      0, 2, 4, 7, 9, 7, 4, -1, 6, 4, 3, 1, 0, -1, 0, -1},
     Wave::Square},
    // The helicopter: a steady march.
    {"helic1s",
     7,
     16,
     {0, 3, 4, 0},
     {0, -1, 0, -1, 4, -1, 4, -1, 5, 4, 3, -1, 2, -1, 1,  -1,
      0, -1, 2, -1, 4, -1, 7, -1, 6, 5, 4, -1, 0, -1, -1, -1},
     Wave::Square},
    // The mini golf: a relaxed lounge swing.
    {"golf1s",
     -2,
     16,
     {0, 5, 1, 4},
     {2, -1, 4, -1, 6, 5,  4, -1, 5, -1, 3, -1, 1, -1, -1, -1,
      4, -1, 2, 4,  7, -1, 6, 4,  3, 2,  1, -1, 0, -1, -1, -1},
     Wave::Triangle},
    // The haunted house: a slow organ round the relative minor.
    {"haunt1s",
     0,
     12,
     {5, 3, 4, 5},
     {5, -1, 7, 6, 5, -1, 4, -1, 3, -1, 5, 4,  3, 2,  1,  -1,
      5, -1, 7, 9, 8, 7,  6, -1, 5, 4,  2, -1, 5, -1, -1, -1},
     Wave::Triangle},
    // The films' tunes play once: a march as the gates open, a lullaby at night.
    {"intro",
     3,
     8,
     {0, 3, 4, 0},
     {0, -1, 0, 2, 4, -1, 4, -1, 3, -1, 5, -1, 4, 2,  1,  -1,
      4, 5,  4, 2, 1, 2,  4, -1, 7, -1, 4, -1, 0, -1, -1, -1},
     Wave::Square},
    {"outro",
     0,
     8,
     {0, 5, 3, 4},
     {4, -1, -1, 2, 4, -1, 5, -1, 2, -1, -1, 0,  2, -1, 4,  -1,
      3, -1, -1, 1, 3, -1, 5, -1, 4, -1, 2,  -1, 0, -1, -1, -1},
     Wave::Triangle},
});

void Render(const Tune& tune, Track& track) {
    const double bar = track.Seconds() / tune.bars;
    const double eighth = bar / 8;
    const Voice bass{.wave = Wave::Triangle, .level = 0.5, .attack = 0.005, .decay = 3};
    const Voice chord{.level = 0.12, .attack = 0.01, .decay = 4};
    const Voice lead{
        .wave = tune.lead, .level = 0.22, .attack = 0.005, .release = 0.03, .decay = 2};
    for (int b = 0; b < tune.bars; ++b) {
        const double start = b * bar;
        const int degree = tune.chords[size_t(b) % tune.chords.size()];
        for (int beat = 0; beat < 4; ++beat) {
            const int step = beat % 2 == 0 ? 0 : 4; // root and fifth
            track.Tone(start + beat * 2 * eighth, 2 * eighth,
                       Frequency(tune.root - 24 + Semitones(degree + step)),
                       Frequency(tune.root - 24 + Semitones(degree + step)), bass);
        }
        for (const int third : {0, 2, 4}) {
            for (const int offbeat : {1, 3}) {
                const double f = Frequency(tune.root - 12 + Semitones(degree + third));
                track.Tone(start + offbeat * 2 * eighth, 2 * eighth, f, f, chord);
            }
        }
        const int octave = (b / 4) % 4 == 3 ? 7 : 0;
        for (int e = 0; e < 8; ++e) {
            const int note = tune.melody[size_t((b % 4) * 8 + e)];
            if (note >= 0) {
                const double f = Frequency(tune.root + Semitones(note + octave));
                track.Tone(start + e * eighth, eighth * 1.5, f, f, lead);
            }
        }
    }
}

const Tune* FindTune(std::string_view stem) {
    const auto tune = std::find_if(kTunes.begin(), kTunes.end(), [stem](const Tune& candidate) {
        return candidate.stem == stem;
    });
    return tune == kTunes.end() ? nullptr : &*tune;
}

} // namespace

bool PlayTune(std::string_view stem, Track& track) {
    const Tune* tune = FindTune(stem);
    if (tune) {
        Render(*tune, track);
    }
    return tune != nullptr;
}

std::string MakeMusic(const FileRecord& file, const Context&, const std::filesystem::path& target) {
    const std::string stem = file.Stem();
    const Tune* tune = FindTune(stem);
    if (!tune) {
        return "no tune for music '" + stem + "'";
    }
    // Whole eighth notes of samples, so every bar starts on a sample.
    const double seconds = file.attributes.Decimal("seconds", 30);
    const size_t eighth = size_t(std::lround(seconds * kSoundRate / (tune->bars * 8)));
    Track track(eighth * 8 * size_t(tune->bars), true);
    Render(*tune, track);
    return WriteFile(target, EncodeWave(track.Pcm()));
}

} // namespace datagen
