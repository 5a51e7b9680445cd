// The front end's animations: the new-or-saved highlight, the selection
// screens' signs, cars, greeter, curtain and scenery, the exit dialog's
// highlight, and the presenter taking his bow in the credits.
#include "Animations.h"
#include "Pen.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <string>

namespace datagen {

namespace {

Colour PlaceColour(const Place* place) {
    return palette::kPlayers[size_t(place != nullptr ? place->attributes.Number("colour") : 0) % 4];
}

// A sign or button of the backdrop's style; step 1 lit up.
void Sign(Canvas& canvas, const Rect& rect, std::string_view label, Colour colour, bool lit) {
    if (lit) {
        DrawGlow(canvas, Grow(rect, 4));
    }
    DrawButton(canvas, rect, label, lit ? Lighter(colour, 0.4) : colour);
}

// The step's place lit: a labelled place as its button, any other as a glow.
void LitPlace(Canvas& canvas, Shot& shot) {
    const Place* place = shot.manifest.FindPlace(shot.PlaceName());
    if (place != nullptr && place->attributes.Has("label")) {
        Sign(canvas, place->rect, place->attributes.Text("label"), PlaceColour(place), true);
    } else {
        DrawGlow(canvas, shot.Where());
    }
}

// The two signs of the first screen and the leave/back sign: step 1 lit.
void ChoiceSign(Canvas& canvas, Shot& shot) {
    const Place* place = shot.manifest.FindPlace(shot.PlaceName());
    Sign(canvas, shot.Where(), place != nullptr ? place->attributes.Text("label") : "",
         PlaceColour(place), shot.step == 1);
}

void LeaveSign(Canvas& canvas, Shot& shot) {
    constexpr std::array<std::string_view, 2> kLabels{"Exit", "Back"};
    Sign(canvas, shot.Where(), kLabels[shot.sequence % 2], Hex(0xA1887F), shot.step == 1);
}

// PARKED and PARKED_HI at the colour's parking place, TAKEN and TAKEN_HI at player place = step.
void SelectionCar(Canvas& canvas, Shot& shot) {
    const int colour = ColourOf(shot.file.Stem().substr(2, 1));
    const bool lit = shot.sequence % 2 == 1;
    const Rect place = shot.Where();
    if (lit) {
        DrawGlow(canvas, place);
    }
    if (shot.sequence < 2) {
        DrawParkedCar(canvas, Grow(place, -6), colour, lit ? 1 : 0);
        return;
    }
    // A taken car stands on its player's card, which only shows once it is taken.
    const Place* card = shot.manifest.FindPlace(shot.PlaceName());
    canvas.Box(Grow(place, -1), Hex(0xE8F5E9), 10, 2);
    canvas.Label(card != nullptr ? card->attributes.Text("label") : "",
                 {place.left, place.top + 2, place.right, place.top + 20}, 13);
    DrawParkedCar(canvas, {place.left + 14, place.top + 20, place.right - 14, place.bottom - 4},
                  colour, lit ? 1 : 0);
}

// The greeter comes out of his door (DEFAULT), then talks (TALK).
void Greeter(Canvas& canvas, Shot& shot) {
    const Rect door = shot.Where();
    const double t = shot.Phase();
    constexpr Colour kCoat = Hex(0x26A69A);
    if (shot.sequence == 0) {
        const int rise = int(std::lround(door.Height() * 0.5 * (1 - t)));
        const int open = int(std::lround(door.Width() * 0.5 * t));
        // He climbs the steps behind the door: nothing of him shows below its sill.
        cairo_t* context = canvas.Context();
        cairo_save(context);
        cairo_rectangle(context, door.left, door.top, door.Width(), door.Height());
        cairo_clip(context);
        DrawPresenter(canvas, {door.left, door.top + 10 + rise, door.right, door.bottom + rise},
                      {.rightArm = 2.6 * t}, kCoat);
        cairo_restore(context);
        canvas.Box({door.left, door.top, door.right - open, door.bottom}, Hex(0x5D4037), 20, 3);
        return;
    }
    DrawPresenter(canvas, {door.left, door.top + 10, door.right, door.bottom},
                  {.rightArm = 1.4 + 0.6 * std::sin(t * 4 * M_PI),
                   .mouth = t < 1 ? std::abs(std::sin(shot.step * 1.1)) : 0},
                  kCoat);
}

// DEFAULT twitches the curtain; OPEN draws it apart.
void Curtain(Canvas& canvas, Shot& shot) {
    const Rect stage = shot.Where();
    const double t = shot.Phase();
    const double open = shot.sequence == 0 ? 0.15 * std::sin(t * M_PI) : t * 0.9;
    const int half = stage.Width() / 2;
    const int gap = int(std::lround(half * open));
    constexpr Colour kVelvet = Hex(0xC62828);
    canvas.Box({stage.left, stage.top, stage.left + half - gap + 2, stage.bottom}, kVelvet, 6, 2.5);
    canvas.Box({stage.left + half + gap - 2, stage.top, stage.right, stage.bottom}, kVelvet, 6,
               2.5);
    canvas.Box({stage.left - 4, stage.top - 6, stage.right + 4, stage.top + 10}, palette::kGold, 4,
               2);
}

// Balloons bobbing in the sky between the greeter and the curtain.
void Balloons(Canvas& canvas, Shot& shot) {
    const double t = double(shot.step) / shot.steps * 2 * M_PI;
    for (int balloon = 0; balloon < 3; ++balloon) {
        const double x = 420 + balloon * 30;
        const double y = 60 + 10 * std::sin(t + balloon * 2.1);
        Pen p(canvas, Around({x, y + 25}, 30, 90));
        p.Line({{0.5, 0.3}, {0.5 + 0.1 * std::sin(t + balloon), 0.9}}, 0.04);
        canvas.Ellipse(Around({x, y}, 24, 30), palette::kPlayers[size_t(balloon + 1) % 4], 2);
    }
}

// A string of bulbs over the player places, lit in turn.
void Lights(Canvas& canvas, Shot& shot) {
    for (int bulb = 0; bulb < 24; ++bulb) {
        const bool lit = (bulb + shot.step) % 4 < 2;
        canvas.Ellipse(Around({30.0 + bulb * 25, 146}, 10, 10),
                       lit ? palette::kGold : Hex(0x795548), 1.5);
    }
}

// A beach ball rolling across the lawn.
void Ball(Canvas& canvas, Shot& shot) {
    const double t = shot.Phase();
    const Point centre{150 + 460 * t, 398};
    Pen p(canvas, Around(centre, 30, 30));
    p.Circle(0.5, 0.5, 0.48, palette::kWhite);
    p.Turn(0.5, 0.5, t * 6 * M_PI);
    p.Poly({{0.5, 0.5}, {0.5, 0.04}, {0.85, 0.2}}, palette::kPlayers[0]);
    p.Poly({{0.5, 0.5}, {0.96, 0.5}, {0.85, 0.8}}, palette::kPlayers[2]);
    p.Poly({{0.5, 0.5}, {0.5, 0.96}, {0.15, 0.8}}, palette::kPlayers[1]);
    p.Restore();
}

// A bed of flowers by the path.
void Flowers(Canvas& canvas, Shot&) {
    canvas.Box({540, 440, 630, 470}, Hex(0x8D6E63), 10, 2);
    for (int flower = 0; flower < 5; ++flower) {
        const Point at{550.0 + flower * 18, 432.0 - flower % 2 * 8};
        canvas.Ellipse(Around(at, 14, 14), palette::kPlayers[size_t(flower) % 4], 1.5);
        canvas.Ellipse(Around(at, 5, 5), palette::kGold, 1);
    }
}

// DEFAULT stands and breathes, WAVE waves, BOW bows.
void CreditsPresenter(Canvas& canvas, Shot& shot) {
    const double t = shot.Phase();
    const double swing = std::sin(t * 2 * M_PI);
    constexpr std::array<Pose (*)(double, double), 3> kPoses{
        [](double, double s) {
            return Pose{.leftArm = 0.2 + 0.1 * s, .rightArm = 0.2 + 0.1 * s, .hop = 0.02 * s * s};
        },
        [](double, double s) { return Pose{.rightArm = 2.5 + 0.4 * s, .mouth = 0.6}; },
        [](double tt, double) {
            return Pose{.leftArm = 0.6, .rightArm = 0.6, .bow = std::sin(tt * M_PI)};
        },
    };
    DrawPresenter(canvas, shot.Where(), kPoses[shot.sequence % 3](t, swing));
}

constexpr AnimationKind kKinds[] = {
    {"savegame", LitPlace},
    {"psdialoghi", LitPlace},
    {"yself", ChoiceSign},
    {"others", ChoiceSign},
    {"ps_sign", LeaveSign},
    {"s_???car", SelectionCar},
    {"newhello", Greeter},
    {"curtain", Curtain},
    {"s_bgan", Balloons},
    {"s_lite", Lights},
    {"s_roll", Ball},
    {"s_patch", Flowers},
    {"velacredits", CreditsPresenter},
};

} // namespace

std::span<const AnimationKind> FrontEndAnimations() {
    return kKinds;
}

} // namespace datagen
