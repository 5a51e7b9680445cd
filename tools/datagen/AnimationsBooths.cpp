// The booths on their strips: a player's single and double booths, the join
// of a pair, and a booth changing hands (the new one fading in, the old one out).
#include "Animations.h"
#include "Sprites.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace datagen {

namespace {

Rect StripOf(const Shot& shot, int booth) {
    char name[32];
    std::snprintf(name, sizeof name, "board.strip%02d", booth);
    return shot.manifest.At(name);
}

// The two strips of a pair (group g holds booths 2g and 2g + 1) as one rectangle.
Rect PairOf(const Shot& shot, int group) {
    const Rect a = StripOf(shot, 2 * group);
    const Rect b = StripOf(shot, 2 * group + 1);
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The number at the end of a stem ("booth07", "dbooth_jrg3", "booth_in_12").
int TrailingNumber(const Shot& shot) {
    const std::string stem = shot.file.Stem();
    const size_t digits = stem.find_last_not_of("0123456789") + 1;
    return std::atoi(stem.c_str() + digits);
}

void DrawDouble(Canvas& canvas, const Rect& pair, int colour) {
    DrawBooth(canvas, pair, colour);
    const Point middle = Centre(pair);
    canvas.Ellipse(Around(middle, 12, 12), palette::kGold, 1.5);
}

// Step = the owner's colour.
void Single(Canvas& canvas, Shot& shot) {
    DrawBooth(canvas, shot.Where(), shot.step);
}

void Double(Canvas& canvas, Shot& shot) {
    DrawDouble(canvas, PairOf(shot, TrailingNumber(shot) - 1), shot.step);
}

// The two booths glow, grow together and become the double booth.
void Join(Canvas& canvas, Shot& shot) {
    const int colour = ColourOf(shot.file.Stem().substr(8, 1));
    const int group = TrailingNumber(shot) - 1;
    const double t = shot.Phase();
    if (t < 0.6) {
        const double glow = t / 0.6;
        for (const int booth : {2 * group, 2 * group + 1}) {
            DrawGlow(canvas, Grow(StripOf(shot, booth), 4), glow);
            DrawBooth(canvas, StripOf(shot, booth), colour);
        }
        return;
    }
    const Rect pair = PairOf(shot, group);
    DrawDouble(canvas, pair, colour);
    if (shot.step + 1 < shot.steps) {
        DrawBurst(canvas, Centre(pair), 40, (t - 0.6) / 0.4, colour);
    }
}

// Steps 0..18 the same for every new owner: sparkles gather over the strip;
// then the new owner's booth fades in.
void TakeOver(Canvas& canvas, Shot& shot) {
    const Rect strip = shot.Where();
    constexpr int kShared = 19;
    if (shot.step < kShared) {
        const double t = double(shot.step) / (kShared - 1);
        DrawGlow(canvas, Grow(strip, 3), 0.3 + 0.7 * t);
        const Point centre = Centre(strip);
        for (int spark = 0; spark < 6; ++spark) {
            const double a = spark * M_PI / 3 + t * 2 * M_PI;
            const double r = 30 * (1 - t) + 4;
            canvas.Ellipse(Around({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, 6, 6),
                           palette::kWhite, 1);
        }
        return;
    }
    const double alpha = double(shot.step - kShared + 1) / (shot.steps - kShared);
    DrawFaded(canvas, alpha, [&] { DrawBooth(canvas, strip, int(shot.sequence)); });
}

// The former owner's booth shrinks and fades away.
void Leave(Canvas& canvas, Shot& shot) {
    const Rect strip = shot.Where();
    const double t = shot.Phase();
    const int inset = int(std::lround(std::min(strip.Width(), strip.Height()) / 2.0 * t * 0.8));
    DrawFaded(canvas, 1 - t, [&] { DrawBooth(canvas, Grow(strip, -inset), int(shot.sequence)); });
}

constexpr AnimationKind kKinds[] = {
    {"booth##", Single},       {"dbooth_grp#", Double}, {"dbooth_j?g#", Join},
    {"booth_in_##", TakeOver}, {"booth_out_##", Leave},
};

} // namespace

std::span<const AnimationKind> BoothAnimations() {
    return kKinds;
}

} // namespace datagen
