/*
 * Renders a film record as a sequence of pictures with a sound track. MakeFilm looks the record's
 * stem up in kFilms, renders the whole sound track first, then gives the film writer two
 * callbacks: one paints the picture of a given index, the other copies out the stretch of sound
 * that belongs to it. The table row decides the painter: a board colour selects Camera, a ride
 * stem selects Ride, and otherwise the row's own draw function runs. Painters derive all motion
 * from the frame index and film length, so no animation state is carried from one picture to the
 * next.
 */
#include "Films.h"

#include "Encoders.h"
#include "FilmWriter.h"
#include "Pictograms.h"
#include "Screens.h"
#include "Sounds.h"
#include "Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace datagen {

namespace {

// What a painter knows about the picture it draws. It holds references, and MakeFilm builds a new
// one for each picture.
struct Shot {
    const Manifest& manifest;
    const FileRecord& file;
    int frame;
    int frames;

    // Runs from 0 at the first picture to exactly 1 at the last: index 99 of 100 gives 99 / 99. A
    // film of one picture stays at 0 instead of dividing by zero.
    double Progress() const { return frames > 1 ? double(frame) / (frames - 1) : 0; }
};

void Logo(Canvas& canvas, const Shot& shot, std::string_view text) {
    canvas.Fill(palette::kInk);
    const double grow = std::min(1.0, shot.Progress() * 2);
    // Grows from 40 to 160 during the first half of the film and then holds, taking the box from
    // 160 by 40 to 640 by 160, centred on (320, 240).
    const int half = int(40 + 120 * grow);
    const Rect box{320 - 2 * half, 240 - half / 2, 320 + 2 * half, 240 + half / 2};
    canvas.Box(box, palette::kGold, 20, 4);
    canvas.Label(text, box, 12 + 30 * grow);
}

void PublisherLogo(Canvas& canvas, const Shot& shot) {
    Logo(canvas, shot, "Quorvel Interactive");
}

void MakersLogo(Canvas& canvas, const Shot& shot) {
    Logo(canvas, shot, "Made with free tools");
}

void Intro(Canvas& canvas, const Shot& shot) {
    PaintSplash(canvas, shot.manifest);
    // The park's gates swing open over the title.
    const int open = int(320 * std::min(1.0, shot.Progress() * 1.5));
    // The opening reaches 320 two thirds of the way through, when the gates' inner edges stand at
    // x = 0 and x = 640.
    canvas.Box({-10, 0, 320 - open, 480}, Hex(0x8D6E63), 6, 4);
    canvas.Box({320 + open, 0, 650, 480}, Hex(0x8D6E63), 6, 4);
}

void Fireworks(Canvas& canvas, const Shot& shot, bool night) {
    if (night) {
        PaintCredits(canvas, shot.manifest);
    } else {
        canvas.Fill(palette::kSky);
    }
    for (int burst = 0; burst < 6; ++burst) {
        // Each burst restarts every 50 frames, 17 frames out of step with its neighbour: at frame
        // 0 the six ages are 0, 17, 34, 1, 18 and 35.
        const int age = (shot.frame + burst * 17) % 50;
        const double cx = 100 + burst * 90;
        const double cy = 120 + (burst % 3) * 60;
        const double radius = age * 2.2;
        for (int spark = 0; spark < 12; ++spark) {
            const double a = spark * M_PI / 6;
            const int x = int(cx + radius * std::cos(a));
            // The twelve sparks form a ring, 30 degrees apart, and the squared age makes it sink
            // like falling embers: at age 49 the radius is about 108 and the drop 48.
            const int y = int(cy + radius * std::sin(a) + age * age * 0.02);
            canvas.Ellipse({x - 5, y - 5, x + 5, y + 5}, palette::kPlayers[size_t(burst) % 4], 1);
        }
    }
    // Outro writes its white farewell on this dark strip.
    canvas.FillRect({0, 400, 640, 480}, Hex(0x263238));
}

void Outro(Canvas& canvas, const Shot& shot) {
    Fireworks(canvas, shot, true);
    canvas.Label("Goodbye from the park!", {120, 410, 520, 470}, 30, palette::kWhite);
}

void FireworksShow(Canvas& canvas, const Shot& shot) {
    Fireworks(canvas, shot, true);
}

void WaterShow(Canvas& canvas, const Shot& shot) {
    canvas.Fill(Hex(0x0D47A1));
    canvas.FillRect({0, 380, 640, 480}, Hex(0x4FC3F7));
    for (int jet = 0; jet < 7; ++jet) {
        // Swings between 20 and 220, each jet one radian ahead of the one to its left, so a wave
        // seems to run along the row.
        const double height = 120 + 100 * std::sin(shot.frame * 0.15 + jet);
        const int x = 60 + jet * 86;
        // The foot at 390 lies 10 below the water line, so a jet never appears to float.
        canvas.Box({x, int(380 - height), x + 26, 390}, Hex(0xB3E5FC), 12, 2);
    }
}

// A ride's film: its picture, large and moving, with its name.
void Ride(Canvas& canvas, const Shot& shot, std::string_view stem) {
    canvas.Fill(palette::kSky);
    canvas.FillRect({0, 380, 640, 480}, palette::kGrass);
    DrawPictogram(canvas, stem, {120, 40, 520, 400}, shot.Progress() * 2);
    // The caption comes from the board place with the same stem; without a match the film simply
    // has no name on it.
    for (const Place* ride : shot.manifest.PlacesStartingWith("board.ride")) {
        if (ride->attributes.Text("stem") == stem) {
            canvas.Label(ride->attributes.Text("label"), {100, 410, 540, 470}, 36, palette::kWhite);
        }
    }
}

// The chance drive: the board from above with the colour's car going round twice.
void Camera(Canvas& canvas, const Shot& shot, const Canvas& board, int colour) {
    canvas.Paste(board);
    const Point at = CameraPosition(shot.manifest, shot.frame);
    // The next position gives the car its heading, even at the last picture, which looks one frame
    // past the film's end.
    const Point ahead = CameraPosition(shot.manifest, shot.frame + 1);
    DrawCar(canvas, at, colour, std::atan2(ahead.y - at.y, ahead.x - at.x), 32);
}

// What a film's sound track plays, in 16-bit mono PCM at the effects' rate.
enum class Score {
    Tune,     // a tune over the whole film
    Effect,   // an effect recipe stretched over the whole film
    Repeated, // an effect at the length of its own file, again and again
};

// The score decides whether the name is looked up as a tune or as an effect. For Repeated it
// should also be the stem of an effect record, which supplies the length.
struct Soundtrack {
    Score score;
    std::string_view name;
    double loudness = 1; // of the effects' peak level
};

// MakeFilm tests colour, then ride, then calls draw, so draw may be null only where one of the
// other two is set.
struct FilmKind {
    std::string_view stem;
    void (*draw)(Canvas&, const Shot&);
    std::string_view ride; // a ride stem: the ride's film
    int colour = -1;       // 0..3: a camera film of that colour
    Soundtrack sound;
};

// The camera films' hum sits well below the music that plays over them.
constexpr Soundtrack kHum{Score::Effect, "token_loop", 0.3};

// The size is written out: an extra row without raising it fails to compile, while too large a
// size leaves rows with an empty stem and a null draw.
constexpr std::array<FilmKind, 26> kFilms{{
    {"qrv", PublisherLogo, {}, -1, {Score::Effect, "dialogue_win"}},
    {"bwick", MakersLogo, {}, -1, {Score::Effect, "fmv_go"}},
    {"intro", Intro, {}, -1, {Score::Tune, "intro"}},
    {"outro", Outro, {}, -1, {Score::Tune, "outro"}},
    {"fire12", FireworksShow, {}, -1, {Score::Repeated, "fireworks"}},
    {"water12", WaterShow, {}, -1, {Score::Repeated, "watershow"}},
    {"bs12", nullptr, "balloon", -1, {Score::Repeated, "rabs"}},
    {"cc12", nullptr, "cotton", -1, {Score::Repeated, "racc"}},
    {"ps12", nullptr, "puppet", -1, {Score::Repeated, "raps"}},
    {"ms12", nullptr, "magic", -1, {Score::Repeated, "rams"}},
    {"rc12", nullptr, "roller", -1, {Score::Repeated, "rarc"}},
    {"pb12", nullptr, "paddle", -1, {Score::Repeated, "rapb"}},
    {"hh12", nullptr, "house", -1, {Score::Repeated, "rahh"}},
    {"va12", nullptr, "video", -1, {Score::Repeated, "rava"}},
    {"pr12", nullptr, "pony", -1, {Score::Repeated, "rapr"}},
    {"ws12", nullptr, "water", -1, {Score::Repeated, "raws"}},
    {"hr12", nullptr, "heli", -1, {Score::Repeated, "rahr"}},
    {"mg12", nullptr, "minigolf", -1, {Score::Repeated, "ramg"}},
    {"bc12", nullptr, "bumper", -1, {Score::Repeated, "rabc"}},
    {"fw12", nullptr, "ferris", -1, {Score::Repeated, "rafw"}},
    {"ltl12", nullptr, "loop", -1, {Score::Repeated, "looptheloop"}},
    {"mgr12", nullptr, "merry", -1, {Score::Repeated, "ramgr"}},
    {"camr12", nullptr, {}, 0, kHum},
    {"camy12", nullptr, {}, 1, kHum},
    {"camb12", nullptr, {}, 2, kHum},
    {"camg12", nullptr, {}, 3, kHum},
}};

// The length of the effect file of that name, as the manifest gives it.
double EffectSeconds(const Manifest& manifest, std::string_view stem) {
    for (const FileRecord& file : manifest.Files()) {
        if (file.kind == "effect" && file.Stem() == stem) {
            return file.attributes.Decimal("seconds", 1.0);
        }
    }
    // An effect without a record gets the same one second as a record without the attribute.
    return 1.0;
}

// The whole sound track, samples long; empty when the score names no sound.
std::vector<int16_t> RenderSound(const Manifest& manifest, const Soundtrack& sound,
                                 size_t samples) {
    const bool repeated = sound.score == Score::Repeated;
    // A repeated effect is rendered once at its own length, given in seconds; the other scores
    // fill the whole film, given in samples.
    Track track = repeated ? Track(EffectSeconds(manifest, sound.name)) : Track(samples);
    const bool played =
        sound.score == Score::Tune ? PlayTune(sound.name, track) : PlayEffect(sound.name, track);
    if (!played) {
        return {};
    }
    const std::vector<int16_t> piece = track.Pcm();
    std::vector<int16_t> pcm(samples);
    for (size_t i = 0; i < samples; ++i) {
        // The modulo loops a short piece: with 1000 samples, sample 2500 takes piece[500].
        // Loudness must not exceed 1, or a loud sample could leave the 16-bit range.
        pcm[i] = int16_t(std::lround(piece[i % piece.size()] * sound.loudness));
    }
    return pcm;
}

} // namespace

Point CameraPosition(const Manifest& manifest, int frame) {
    return TrackPoint(manifest, "camera", frame);
}

// Returns an error text for an unknown stem or sound before anything is created on disk; otherwise
// the result is the film writer's.
std::string MakeFilm(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target) {
    const std::string stem = file.Stem();
    const auto kind = std::find_if(kFilms.begin(), kFilms.end(),
                                   [&](const FilmKind& film) { return film.stem == stem; });
    if (kind == kFilms.end()) {
        return "no film called '" + stem + "'";
    }
    filmwriter::FilmSpec filmSpec;
    filmSpec.frameCount = file.attributes.Number("frames", 100);
    filmSpec.audioRate = kSoundRate;
    filmSpec.audioChannels = 1;
    // The writer asks for each picture's share of the sound, rounded down at its start.
    const auto soundAt = [&](int index) {
        // Widened to 64 bits because index times rate can exceed an int in a long film. Rounding
        // down spreads uneven shares without losing samples: at 24 pictures a second and 22050 Hz,
        // pictures start at 0, 918 and 1837.
        return size_t(int64_t(index) * filmSpec.audioRate / filmSpec.framesPerSecond);
    };
    const std::vector<int16_t> sound =
        RenderSound(context.manifest, kind->sound, soundAt(filmSpec.frameCount));
    if (sound.empty()) {
        return "no sound '" + std::string(kind->sound.name) + "' for film '" + stem + "'";
    }
    // Painted once, since the camera films paste the same board under the car in every picture.
    Canvas board;
    if (kind->colour >= 0) {
        PaintBoard(board, context.manifest);
    }
    // Shared by all pictures, so a painter has to cover the whole canvas before drawing, or the
    // previous picture shows through.
    Canvas canvas;
    std::error_code failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    return filmwriter::WriteFilm(
        target, filmSpec,
        [&](int index, filmwriter::FilmPicture& picture) {
            const Shot shot{context.manifest, file, index, filmSpec.frameCount};
            if (kind->colour >= 0) {
                Camera(canvas, shot, board, kind->colour);
            } else if (!kind->ride.empty()) {
                Ride(canvas, shot, kind->ride);
            } else {
                kind->draw(canvas, shot);
            }
            picture.rgb = canvas.Image().rgb;
        },
        [&](int index, std::span<int16_t> samples) {
            // The writer chooses the length of the span; it must end within the rendered track,
            // which stops at soundAt(frameCount).
            std::copy_n(sound.begin() + ptrdiff_t(soundAt(index)), samples.size(), samples.begin());
        });
}

} // namespace datagen
