#include "Films.h"

#include "FilmWriter.h"
#include "Pictograms.h"
#include "Screens.h"
#include "Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace datagen {

namespace {

struct Shot {
    const Manifest& manifest;
    const FileRecord& file;
    int frame;
    int frames;

    double Progress() const { return frames > 1 ? double(frame) / (frames - 1) : 0; }
};

void Logo(Canvas& canvas, const Shot& shot, std::string_view text) {
    canvas.Fill(palette::kInk);
    const double grow = std::min(1.0, shot.Progress() * 2);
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
        const int age = (shot.frame + burst * 17) % 50;
        const double cx = 100 + burst * 90;
        const double cy = 120 + (burst % 3) * 60;
        const double radius = age * 2.2;
        for (int spark = 0; spark < 12; ++spark) {
            const double a = spark * M_PI / 6;
            const int x = int(cx + radius * std::cos(a));
            const int y = int(cy + radius * std::sin(a) + age * age * 0.02);
            canvas.Ellipse({x - 5, y - 5, x + 5, y + 5}, palette::kPlayers[size_t(burst) % 4], 1);
        }
    }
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
        const double height = 120 + 100 * std::sin(shot.frame * 0.15 + jet);
        const int x = 60 + jet * 86;
        canvas.Box({x, int(380 - height), x + 26, 390}, Hex(0xB3E5FC), 12, 2);
    }
}

// A ride's film: its picture, large and moving, with its name.
void Ride(Canvas& canvas, const Shot& shot, std::string_view stem) {
    canvas.Fill(palette::kSky);
    canvas.FillRect({0, 380, 640, 480}, palette::kGrass);
    DrawPictogram(canvas, stem, {120, 40, 520, 400}, shot.Progress() * 2);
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
    const Point ahead = CameraPosition(shot.manifest, shot.frame + 1);
    DrawCar(canvas, at, colour, std::atan2(ahead.y - at.y, ahead.x - at.x), 32);
}

struct FilmKind {
    std::string_view stem;
    void (*draw)(Canvas&, const Shot&);
    std::string_view ride; // a ride stem: the ride's film
    int colour = -1;       // 0..3: a camera film of that colour
};

constexpr std::array<FilmKind, 26> kFilms{{
    {"qrv", PublisherLogo, {}, -1},    {"bwick", MakersLogo, {}, -1},
    {"intro", Intro, {}, -1},          {"outro", Outro, {}, -1},
    {"fire12", FireworksShow, {}, -1}, {"water12", WaterShow, {}, -1},
    {"bs12", nullptr, "balloon", -1},  {"cc12", nullptr, "cotton", -1},
    {"ps12", nullptr, "puppet", -1},   {"ms12", nullptr, "magic", -1},
    {"rc12", nullptr, "roller", -1},   {"pb12", nullptr, "paddle", -1},
    {"hh12", nullptr, "house", -1},    {"va12", nullptr, "video", -1},
    {"pr12", nullptr, "pony", -1},     {"ws12", nullptr, "water", -1},
    {"hr12", nullptr, "heli", -1},     {"mg12", nullptr, "minigolf", -1},
    {"bc12", nullptr, "bumper", -1},   {"fw12", nullptr, "ferris", -1},
    {"ltl12", nullptr, "loop", -1},    {"mgr12", nullptr, "merry", -1},
    {"camr12", nullptr, {}, 0},        {"camy12", nullptr, {}, 1},
    {"camb12", nullptr, {}, 2},        {"camg12", nullptr, {}, 3},
}};

} // namespace

Point CameraPosition(const Manifest& manifest, int frame) {
    return TrackPoint(manifest, "camera", frame);
}

std::string MakeFilm(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target) {
    const std::string stem = file.Stem();
    const auto kind = std::find_if(kFilms.begin(), kFilms.end(),
                                   [&](const FilmKind& film) { return film.stem == stem; });
    if (kind == kFilms.end()) {
        return "no film called '" + stem + "'";
    }
    filmwriter::FilmSpec spec;
    spec.frameCount = file.attributes.Number("frames", 100);
    Canvas board;
    if (kind->colour >= 0) {
        PaintBoard(board, context.manifest);
    }
    Canvas canvas;
    std::error_code failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    return filmwriter::WriteFilm(target, spec, [&](int index, filmwriter::FilmPicture& picture) {
        const Shot shot{context.manifest, file, index, spec.frameCount};
        if (kind->colour >= 0) {
            Camera(canvas, shot, board, kind->colour);
        } else if (!kind->ride.empty()) {
            Ride(canvas, shot, kind->ride);
        } else {
            kind->draw(canvas, shot);
        }
        picture.rgb = canvas.Image().rgb;
    });
}

} // namespace datagen
