// The effects, one recipe per file name: each a few tones and noise bursts
// that say what happens (a beep, a skid, a horn, coins, a bell).
#include "Encoders.h"
#include "Sounds.h"
#include "Synth.h"

#include <array>
#include <cmath>
#include <string_view>

namespace datagen {

namespace {

// Voices shared by several recipes. Designated initialisers must follow the order in which Voice
// declares its fields, and fields left out keep their defaults.
constexpr Voice kBell{.level = 0.4, .attack = 0.002, .release = 0.05, .decay = 5};
constexpr Voice kPluck{.wave = Wave::Triangle, .level = 0.5, .attack = 0.003, .decay = 9};
constexpr Voice kHorn{.wave = Wave::Square, .level = 0.35, .attack = 0.01, .release = 0.05};

// Each 12 semitones double the frequency: 0 is 440 Hz, 3 about 523, 12 is 880 and -12 is 220.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// One noise burst over the whole track; whether c0 is below or above c1 is all that separates
// WhooshUp from WhooshDown.
void Swoosh(Track& t, double c0, double c1) {
    t.Noise(0, t.Seconds(), c0, c1, {.level = 0.6, .attack = 0.1, .release = 0.2});
}
void Beep(Track& t, int) {
    t.Tone(0, t.Seconds(), 1000, 1000, {.wave = Wave::Square, .level = 0.4, .release = 0.02});
}
void Shimmer(Track& t, int) {
    // The notes 15, 19, 23, 27 are run through twice. Each lasts 0.4 but the next starts after
    // 0.08, so they overlap, and the last ends at 0.96.
    for (int k = 0; k < 8; ++k) {
        t.Tone(k * 0.08, 0.4, Note(15 + 4 * (k % 4)), Note(15 + 4 * (k % 4)), kBell);
    }
}
void Chime(Track& t, int) {
    t.Tone(0, 0.5, Note(3), Note(3), kBell);
    // The second note, 7 semitones up, enters before the first ends at 0.5. The times are fixed,
    // so the chime ends at 1.0 whatever the track's length.
    t.Tone(0.35, 0.65, Note(10), Note(10), kBell);
}
void WhooshUp(Track& t, int) {
    Swoosh(t, 0.02, 0.4);
}
void WhooshDown(Track& t, int) {
    Swoosh(t, 0.4, 0.02);
}
void Fireworks(Track& t, int) {
    for (int k = 0; k < 6; ++k) {
        // Bangs come at 0.2, 0.65 and so on to 2.45, each led by a rising whistle of 0.15. The
        // offset of 0.2 keeps the first whistle from starting before the track does.
        const double at = 0.2 + k * 0.45;
        t.Tone(at - 0.15, 0.15, 300, 900, {.level = 0.2});
        t.Noise(at, 0.25, 0.5, 0.05, {.level = 0.9, .attack = 0.001, .decay = 14}, uint32_t(k));
    }
}
void Splash(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.3, 0.15, {.level = 0.5, .attack = 0.2, .release = 0.6, .tremolo = 3},
            7);
}
void Train(Track& t, int) {
    for (int k = 0; k < 8; ++k) {
        t.Noise(k * 0.16, 0.12, 0.3, 0.05, {.level = 0.5, .attack = 0.005, .decay = 20},
                uint32_t(k));
    }
    // The last puff ends at 1.24, and the whistle follows at 1.3 as two pitches sounding together.
    t.Tone(1.3, 0.6, 740, 740, {.level = 0.3, .attack = 0.03, .release = 0.1});
    t.Tone(1.3, 0.6, 880, 880, {.level = 0.3, .attack = 0.03, .release = 0.1});
}
void Rattle(Track& t, int) {
    // Bursts of 0.03 every 0.055 leave short silences between them, which makes them separate
    // clicks.
    for (int k = 0; k < 10; ++k) {
        t.Noise(k * 0.055, 0.03, 0.6, 0.4, {.level = 0.6, .attack = 0.001, .release = 0.01},
                uint32_t(k + 3));
    }
}
void Whirr(Track& t, int) {
    t.Tone(0, t.Seconds(), 110, 130,
           {.wave = Wave::Saw, .level = 0.3, .attack = 0.2, .release = 0.3, .tremolo = 14});
}
void Fanfare(Track& t, int) {
    const double step = t.Seconds() / 6;
    for (int k = 0; k < 3; ++k) {
        // Taking 1 off the third note turns 3, 7, 11 into the major triad 3, 7, 10. The three
        // notes use half of the six steps, and the chord below, with 15 on top, holds for the
        // other half.
        t.Tone(k * step, step * 0.9, Note(3 + 4 * k - (k == 2)), Note(3 + 4 * k - (k == 2)), kHorn);
    }
    for (const int n : {3, 7, 10, 15}) {
        t.Tone(3 * step, 3 * step, Note(n), Note(n), kHorn);
    }
}
void Sparkle(Track& t, int) {
    for (int k = 0; k < 12; ++k) {
        // As 7 and 12 share no factor, the twelve notes are all different and leap about: 24, 31,
        // 26, 33 and so on.
        const int n = 24 + (k * 7) % 12;
        // Dividing by 14 rather than 12 starts the last note at 11/14 of the track, leaving it
        // time to ring.
        t.Tone(k * t.Seconds() / 14, 0.3, Note(n), Note(n), kBell);
    }
}
void Coaster(Track& t, int) {
    for (int k = 0; k < 14; ++k) {
        t.Noise(k * 0.06, 0.02, 0.7, 0.5, {.level = 0.4, .attack = 0.001, .release = 0.01},
                uint32_t(k));
    }
    // The clicks end at 0.8 and the rush takes all that is left after 0.9, so the track must be
    // longer than that.
    t.Noise(0.9, t.Seconds() - 0.9, 0.05, 0.5, {.level = 0.6, .attack = 0.3, .release = 0.4});
}
void Paddling(Track& t, int) {
    // Stops in time for the last stroke of 0.3 to fit: a track of 2 seconds gets strokes at 0,
    // 0.5, 1.0 and 1.5.
    for (int k = 0; k * 0.5 < t.Seconds() - 0.3; ++k) {
        t.Noise(k * 0.5, 0.3, 0.25, 0.08, {.level = 0.6, .attack = 0.02, .decay = 8}, uint32_t(k));
    }
}
void Ghost(Track& t, int) {
    const double half = t.Seconds() / 2;
    // The two glides meet at 460 Hz halfway, and the zero release and zero attack there keep a dip
    // out of the join.
    t.Tone(0, half, 260, 460, {.level = 0.5, .attack = 0.2, .release = 0, .vibrato = 5});
    t.Tone(half, half, 460, 220, {.level = 0.5, .attack = 0, .release = 0.3, .vibrato = 5});
}
void Bleeps(Track& t, int) {
    for (int k = 0; k < 10; ++k) {
        // Steps of 5 wrapped at 14 give ten different notes between 12 and 24, in jumps rather
        // than a scale.
        const int n = 12 + (k * 5) % 14;
        t.Tone(k * 0.18, 0.12, Note(n), Note(n), {.wave = Wave::Square, .level = 0.3});
    }
}
void Hooves(Track& t, int) {
    for (int k = 0; k * 0.25 < t.Seconds() - 0.1; ++k) {
        // Odd beats start at 600 Hz and even ones at 500, which gives the clip-clop.
        t.Tone(k * 0.25, 0.08, 500 + 100 * (k % 2), 300, {.level = 0.5, .decay = 30});
    }
}
void Slide(Track& t, int) {
    t.Tone(0, 1.2, 900, 250, {.level = 0.35, .attack = 0.05, .release = 0.1});
    // The splash takes what is left after the 1.2 of the slide, so the track must be longer than
    // that.
    t.Noise(1.2, t.Seconds() - 1.2, 0.4, 0.05, {.level = 0.9, .attack = 0.002, .decay = 4});
}
void Rotor(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.15, 0.15,
            {.level = 0.7, .attack = 0.2, .release = 0.3, .tremolo = 12}, 5);
}
void Putt(Track& t, int) {
    t.Noise(0, 0.03, 0.8, 0.8, {.level = 0.7, .attack = 0.001, .release = 0.01});
    // The falling tone starts long after the tap, at 1.2, and ends at 1.6.
    t.Tone(1.2, 0.4, 600, 200, {.level = 0.5, .decay = 6});
}
void BumpHorn(Track& t, int) {
    t.Tone(0, 0.3, 90, 50, {.level = 0.9, .decay = 10});
    // After the bump and a pause, two horn notes 4 semitones apart sound together until 1.1.
    t.Tone(0.6, 0.5, Note(0), Note(0), kHorn);
    t.Tone(0.6, 0.5, Note(4), Note(4), kHorn);
}
void Creak(Track& t, int) {
    for (int k = 0; k < 3; ++k) {
        t.Tone(k * 0.65, 0.5, 180, 240,
               {.wave = Wave::Saw, .level = 0.3, .attack = 0.1, .release = 0.2, .tremolo = 30});
    }
}
void LoopWhoosh(Track& t, int) {
    const double half = t.Seconds() / 2;
    // As in Ghost, the rise and the fall meet without a fade, here at 800 Hz, with a swoosh under
    // both.
    t.Tone(0, half, 200, 800, {.level = 0.3, .attack = 0.1, .release = 0});
    t.Tone(half, half, 800, 200, {.level = 0.3, .attack = 0, .release = 0.2});
    Swoosh(t, 0.05, 0.3);
}
void Organ(Track& t, int) {
    constexpr std::array<int, 8> kTune{3, 7, 10, 7, 5, 8, 12, 10};
    // The tune is spread evenly over the track, so its tempo follows the length. Each note is
    // doubled an octave higher at a lower level.
    const double step = t.Seconds() / double(kTune.size());
    for (size_t k = 0; k < kTune.size(); ++k) {
        const double at = double(k) * step;
        t.Tone(at, step, Note(kTune[k]), Note(kTune[k]), {.level = 0.35, .release = 0.03});
        t.Tone(at, step, Note(kTune[k] + 12), Note(kTune[k] + 12),
               {.wave = Wave::Square, .level = 0.1, .release = 0.03});
    }
}
void Skid(Track& t, int variant) {
    // The variant raises the pitch, from 1400 Hz for 0 to 1850 for 3, and each skid falls to 80
    // percent of its start. It is also passed to the noise.
    const double pitch = 1400 + 150 * variant;
    t.Tone(0, t.Seconds(), pitch, pitch * 0.8,
           {.wave = Wave::Saw, .level = 0.2, .attack = 0.01, .release = 0.1, .tremolo = 40});
    t.Noise(0, t.Seconds(), 0.7, 0.4, {.level = 0.4, .attack = 0.01, .release = 0.15},
            uint32_t(variant));
}
void Engine(Track& t, int) {
    // Whole cycles of every part over the loop's length keep the loop seamless.
    const Voice hum{.wave = Wave::Saw, .level = 0.3, .attack = 0, .release = 0, .tremolo = 8};
    // Whole seconds hold whole cycles of both tones, 55 and 110 of them in one second; a loop of
    // 0.3 would cut the lower one at 16.5. Zero attack and release keep the ends at full level.
    t.Tone(0, t.Seconds(), 55, 55, hum);
    t.Tone(0, t.Seconds(), 110, 110,
           {.wave = Wave::Square, .level = 0.1, .attack = 0, .release = 0});
}
void Toot(Track& t, int colour) {
    constexpr std::array<int, 4> kPitches{0, 4, 7, -5};
    // The pitch is picked by colour, and the second horn adds 4 semitones: colour 3 gives -5 and
    // -1. The modulo keeps the index inside the table.
    const int n = kPitches[size_t(colour) % kPitches.size()];
    t.Tone(0, t.Seconds(), Note(n), Note(n), kHorn);
    t.Tone(0, t.Seconds(), Note(n + 4), Note(n + 4), kHorn);
}
void Boing(Track& t, int) {
    t.Tone(0, t.Seconds(), 150, 600, {.level = 0.5, .attack = 0.01, .decay = 2, .vibrato = 9});
}
void TootToot(Track& t, int colour) {
    // Colours 0 to 3 give the notes 2, 4, 6 and 8.
    const int n = 2 + 2 * colour;
    t.Tone(0, 0.35, Note(n), Note(n), kHorn);
    t.Tone(0.5, 0.45, Note(n), Note(n), kHorn);
}
void Coins(Track& t, int) {
    for (int k = 0; k < 14; ++k) {
        // Steps of 5 wrapped at 9 touch nine different notes, 27 to 35, before repeating, so
        // neighbouring coins never share a pitch.
        const int n = 27 + (k * 5) % 9;
        t.Tone(k * 0.09, 0.25, Note(n), Note(n), kBell);
    }
}
void Fizz(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.5, 0.9, {.level = 0.4, .attack = 0.05, .release = 0.3}, 9);
}
void Brolly(Track& t, int) {
    t.Noise(0, 0.08, 0.6, 0.2, {.level = 0.9, .attack = 0.001, .decay = 30});
    for (int k = 0; k < 5; ++k) {
        // Each pluck glides down and also starts lower than the one before: 1500 to 900 Hz first,
        // 1020 to 580 last.
        t.Tone(0.3 + k * 0.22, 0.12, 1500 - 120 * k, 900 - 80 * k, kPluck);
    }
}
void DinnerBell(Track& t, int) {
    for (int k = 0; k < 3; ++k) {
        t.Tone(k * 0.4, 0.9, Note(12), Note(12), kBell);
        // A quiet overtone 19 semitones up, about three times the main note's frequency. Strokes
        // last 0.9 but come every 0.4, so they ring into each other.
        t.Tone(k * 0.4, 0.9, Note(31), Note(31), {.level = 0.15, .decay = 8});
    }
}
void Flick(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.8, 0.3, {.level = 0.6, .attack = 0.005, .decay = 12}, 4);
}
void Ching(Track& t, int) {
    t.Noise(0, 0.05, 0.8, 0.8, {.level = 0.3, .attack = 0.001, .release = 0.02});
    t.Tone(0.03, t.Seconds() - 0.03, Note(27), Note(27), kBell);
    t.Tone(0.03, t.Seconds() - 0.03, Note(34), Note(34), kBell);
}
void Blip(Track& t, int) {
    t.Tone(0, t.Seconds(), 1200, 1400, {.level = 0.4, .attack = 0.003, .release = 0.04});
}
void Accept(Track& t, int) {
    t.Noise(0, 0.02, 0.9, 0.9, {.level = 0.3, .attack = 0.001, .release = 0.01});
    t.Tone(0.02, t.Seconds() - 0.02, Note(26), Note(26), kBell);
}
void Footsteps(Track& t, int) {
    for (int k = 0; k * 0.4 < t.Seconds() - 0.1; ++k) {
        t.Noise(k * 0.4, 0.1, 0.12, 0.04, {.level = 0.8, .attack = 0.002, .decay = 25},
                uint32_t(k));
    }
}
void Door(Track& t, int) {
    t.Tone(0, 0.4, 150, 260, {.wave = Wave::Saw, .level = 0.2, .attack = 0.05, .tremolo = 25});
    t.Tone(0.45, 0.2, Note(3), Note(3), kHorn);
    t.Tone(0.65, 0.35, Note(10), Note(10), kHorn);
}

// The activities' jingles and the bumper cars' effects (the helicopter's
// reuse the board's).
void WahWah(Track& t, int) {
    const double step = t.Seconds() / 4;
    for (int k = 0; k < 4; ++k) {
        const double f = Note(-2 - 2 * k);
        // The notes step down through -2, -4, -6 and -8. The last one fills its whole step and
        // sags to 85 percent of its pitch.
        t.Tone(k * step, step * (k == 3 ? 1.0 : 0.9), f, k == 3 ? f * 0.85 : f,
               {.wave = Wave::Saw, .level = 0.3, .attack = 0.03, .release = 0.1, .vibrato = 6});
    }
}
// Plays a run of single notes and then a chord two steps long, hence notes + 2 steps in all. notes
// may be at most 5, the size of kSteps.
void Rising(Track& t, int notes) {
    const double step = t.Seconds() / (notes + 2);
    constexpr std::array<int, 5> kSteps{3, 7, 10, 15, 19};
    for (int k = 0; k < notes; ++k) {
        const int n = kSteps[size_t(k)];
        t.Tone(k * step, step * 0.9, Note(n), Note(n), kHorn);
    }
    for (const int n : {3, 7, 10, 15}) {
        // The longer run climbs to 19, so its chord goes up an octave, to 15 up to 27, and still
        // ends above it.
        t.Tone(notes * step, 2 * step, Note(n + (notes > 3 ? 12 : 0)),
               Note(n + (notes > 3 ? 12 : 0)), kHorn);
    }
}
void Spinner(Track& t, int) {
    t.Tone(0, t.Seconds(), 300, 1500,
           {.level = 0.4, .attack = 0.02, .release = 0.1, .tremolo = 16});
}
void Squelch(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.08, 0.2,
            {.level = 0.7, .attack = 0.03, .release = 0.15, .tremolo = 9}, 11);
    t.Tone(0, t.Seconds(), 180, 90, {.level = 0.3, .attack = 0.02, .release = 0.1});
}
void Whee(Track& t, int low) {
    // low is used as a flag: 0 sweeps up from 700 to 1120 Hz, anything else down from 300 to 240.
    const double f = low ? 300 : 700;
    t.Tone(0, t.Seconds() * 0.5, f, f * (low ? 0.8 : 1.6), {.level = 0.35, .vibrato = 7});
    Swoosh(t, 0.05, 0.35);
}
void Hiss(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.5, 0.8, {.level = 0.5, .attack = 0.02, .release = 0.05}, 13);
    t.Tone(0, t.Seconds(), 200, 500, {.level = 0.15});
}
void Pop(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.9, 0.3, {.level = 1.0, .attack = 0.001, .decay = 40}, 17);
}

// The mini golf's effects.
void Tock(Track& t, int) {
    t.Noise(0, 0.03, 0.6, 0.3, {.level = 0.8, .attack = 0.001, .decay = 60}, 19);
    t.Tone(0, t.Seconds(), 900, 700, {.level = 0.3, .attack = 0.001, .decay = 25});
}
void BrrHey(Track& t, int) {
    t.Tone(0, 0.3, 180, 160, {.wave = Wave::Saw, .level = 0.25, .tremolo = 30});
    // Begins just after the shiver ends at 0.3, and slides up 7 semitones over the rest of the
    // track.
    t.Tone(0.32, t.Seconds() - 0.32, Note(3), Note(10), {.level = 0.35, .attack = 0.01});
}
void DrumRoll(Track& t, int) {
    for (int k = 0; k * 0.05 < t.Seconds() - 0.05; ++k) {
        // Beats last 0.08 but come every 0.05, so they run together into a roll.
        t.Tone(k * 0.05, 0.08, 110, 80, {.level = 0.5, .attack = 0.001, .decay = 30});
    }
}
void Creaking(Track& t, int) {
    t.Tone(0, t.Seconds(), 220, 180,
           {.wave = Wave::Saw, .level = 0.2, .attack = 0.05, .tremolo = 12});
    Swoosh(t, 0.1, 0.4);
}
void Trumpet(Track& t, int) {
    const double step = t.Seconds() / 4;
    for (int k = 0; k < 3; ++k) {
        // Two equal notes and a higher one take three quarters of the track; the last quarter has
        // no note.
        t.Tone(k * step, step * 0.8, Note(k == 2 ? 10 : 3), Note(k == 2 ? 10 : 3), kHorn);
    }
}
void SlideWhistle(Track& t, int) {
    t.Tone(0, t.Seconds(), 1600, 400,
           {.level = 0.35, .attack = 0.02, .release = 0.05, .vibrato = 5});
}
void Ding(Track& t, int) {
    for (int k = 0; k < 4; ++k) {
        t.Noise(k * 0.06, 0.02, 0.7, 0.5, {.level = 0.5, .attack = 0.001, .decay = 80},
                uint32_t(k));
    }
    // The bell follows the four clicks, the last of which ends at 0.2, and rings to the end of the
    // track.
    t.Tone(0.26, t.Seconds() - 0.26, Note(27), Note(27), kBell);
}
void Plop(Track& t, int) {
    t.Tone(0, t.Seconds(), 500, 150, {.level = 0.5, .attack = 0.002, .decay = 14});
}

// The haunted house's effects.
void Clank(Track& t, int steps) {
    const double gap = t.Seconds() / 4;
    for (int k = 0; k < 4; ++k) {
        // steps is a flag: 0 gives a high clank that starts at 900 and 1050 Hz in turn, anything
        // else a dull one falling from 140 to 90.
        t.Tone(k * gap, gap * 0.8, steps ? 140 : 900 + 150 * (k % 2), steps ? 90 : 700,
               {.wave = Wave::Square, .level = 0.35, .attack = 0.002, .decay = 18});
        t.Noise(k * gap, 0.06, 0.7, 0.3, {.level = 0.4, .attack = 0.001, .decay = 40},
                uint32_t(k + 3));
    }
}
void Slurp(Track& t, int) {
    t.Noise(0, t.Seconds(), 0.2, 0.9, {.level = 0.6, .attack = 0.01, .release = 0.1}, 19);
    t.Tone(0, t.Seconds(), 200, 900, {.level = 0.3, .release = 0.1, .vibrato = 12});
}
void Thud(Track& t, int) {
    t.Tone(0, t.Seconds() * 0.6, 200, 260,
           {.wave = Wave::Saw, .level = 0.3, .attack = 0.05, .release = 0.1, .tremolo = 30});
    // The creak takes the first 60 percent, then comes a gap of 5 percent, and the slam fills the
    // rest.
    t.Tone(t.Seconds() * 0.65, t.Seconds() * 0.35, 90, 50, {.level = 0.9, .decay = 12});
}

// Ties a file stem to the function that plays it. What variant means is up to that function: a
// colour, a flag or a number of notes; many ignore it but take the parameter so that all fit the
// one pointer type.
struct Recipe {
    std::string_view stem;
    void (*make)(Track&, int);
    int variant = 0;
};

// Stems are compared exactly, capitals included, and the first match wins, so each should appear
// once. Several stems may share a function.
constexpr auto kRecipes = std::to_array<Recipe>({
    {"beep", Beep, 0},
    {"fade_booths", Shimmer, 0},
    {"booth_join", Chime, 0},
    {"booth_replace", WhooshUp, 0},
    {"fireworks", Fireworks, 0},
    {"watershow", Splash, 0},
    {"train_enter", Train, 0},
    {"train_dice", Rattle, 0},
    {"rabs", WhooshUp, 0},
    {"racc", Whirr, 0},
    {"raps", Fanfare, 0},
    {"rams", Sparkle, 0},
    {"rarc", Coaster, 0},
    {"rapb", Paddling, 0},
    {"rahh", Ghost, 0},
    {"rava", Bleeps, 0},
    {"rapr", Hooves, 0},
    {"raws", Slide, 0},
    {"rahr", Rotor, 0},
    {"ramg", Putt, 0},
    {"rabc", BumpHorn, 0},
    {"rafw", Creak, 0},
    {"looptheloop", LoopWhoosh, 0},
    {"ramgr", Organ, 0},
    {"skid1", Skid, 0},
    {"skid2", Skid, 1},
    {"skid3", Skid, 2},
    {"skid4", Skid, 3},
    {"token_loop", Engine, 0},
    {"Red_tok1", Toot, 0},
    {"Yel_tok1", Toot, 1},
    {"Blu_tok1", Toot, 2},
    {"Gre_tok1", Toot, 3},
    {"red_roll_6", Boing, 0},
    {"yellow_roll_6", Boing, 0},
    {"blue_roll_6", Boing, 0},
    {"green_roll_6", Boing, 0},
    {"red_rollagain", TootToot, 0},
    {"yellow_rollagain", TootToot, 1},
    {"blue_rollagain", TootToot, 2},
    {"green_rollagain", TootToot, 3},
    {"red_itchy", Coins, 0},
    {"firb-43fr", Fizz, 0},
    {"red_brolly", Brolly, 0},
    {"lunch", DinnerBell, 0},
    {"one_dollar", Flick, 0},
    {"dialogue_booths1", WhooshUp, 0},
    {"dialogue_down", WhooshDown, 0},
    {"dialogue_quit", WhooshUp, 0},
    {"dialogue_win", Fanfare, 0},
    {"fmv_go", Ching, 0},
    {"fmv_skid", Skid, 2},
    {"s_rolovr", Blip, 0},
    {"accept", Accept, 0},
    {"footsteps", Footsteps, 0},
    {"s_mmdor1", Door, 0},
    {"lose", WahWah, 0},
    {"win_level", Rising, 3},
    {"win_level_3", Rising, 5},
    {"bounce", Boing, 0},
    {"spinner", Spinner, 0},
    {"stuck", Squelch, 0},
    {"rerur_throw", Whee, 0},
    {"ravi_throw", Whee, 1},
    {"blow_up", Hiss, 0},
    {"bang1", Pop, 0},
    {"hook_down_only", Rattle, 0},
    {"pickup", Chime, 0},
    {"speedboat", Engine, 0},
    {"sink", Splash, 0},
    {"take_a_shot", Tock, 0},
    {"eskimo", BrrHey, 0},
    {"wigwam", DrumRoll, 0},
    {"windmill", Creaking, 0},
    {"castle", Trumpet, 0},
    {"helterskelter", SlideWhistle, 0},
    {"office", Ding, 0},
    {"flag", Plop, 0},
    {"rebound_windmill", Boing, 0},
    {"knight_banging", Clank, 0},
    {"knight_ghost", Ghost, 0},
    {"knight_steps", Clank, 1},
    {"suck_up", Slurp, 0},
    {"ghosts_exit", WhooshDown, 0},
    {"ghosts_enter", Ghost, 0},
    {"open_door", Creak, 0},
    {"close_door", Thud, 0},
});

} // namespace

// Plays the first recipe with this stem into the track; with no match it returns false and leaves
// the track untouched.
bool PlayEffect(std::string_view stem, Track& track) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.stem == stem) {
            recipe.make(track, recipe.variant);
            return true;
        }
    }
    return false;
}

std::string MakeEffect(const FileRecord& file, const Context&,
                       const std::filesystem::path& target) {
    const std::string stem = file.Stem();
    // Without a "seconds" attribute the track lasts 1 second. For "loop" just its presence counts,
    // not its value.
    Track track(file.attributes.Decimal("seconds", 1.0), file.attributes.Has("loop"));
    if (!PlayEffect(stem, track)) {
        // The result is a message: this one when the stem has no recipe, in which case no file is
        // written, otherwise whatever WriteFile returns.
        return "no recipe for effect '" + stem + "'";
    }
    return WriteFile(target, EncodeWave(track.Pcm()));
}

} // namespace datagen
