// The bumper cars' animations: the three cars in 64 headings, the balloons
// blowing up and bursting, the lights, the pump, the two throwers on their
// posts and the ice-cream and candy-floss splats flying to their places.
#include "Animations.h"
#include "Pen.h"
#include "Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace datagen {

namespace {

// A full circle in radians, the unit that cairo's arc and rotate calls take.
constexpr double kTurn = 2 * M_PI;
constexpr Colour kRubber = Hex(0x37323E);
constexpr Colour kSkin = Hex(0xFFCC99);
constexpr Colour kCream = Hex(0xFFF3C4);
constexpr Colour kStrawberry = Hex(0xF48FB1);
constexpr Colour kChocolate = Hex(0x8D5A3B);
constexpr Colour kFloss = Hex(0xFFC1E3);
constexpr Colour kWafer = Hex(0xE0A458);

// ---- Cars: seen from above, step k heading along (-sin, cos) of k/64 of a turn.
struct Driver {
    std::string_view stem;
    Colour body;
    Colour hair;
    bool star; // the player's car wears a big star on its bonnet
};

constexpr std::array<Driver, 3> kDrivers{{
    {"bumper/car", Hex(0xE53935), Hex(0xFDD835), true},
    {"bumper/andycar", Hex(0x1E88E5), Hex(0x4E342E), false},
    {"bumper/sandycar", Hex(0xEC64A6), Hex(0xFF8F00), false},
}};

void BumperCar(Canvas& canvas, Shot& shot) {
    const Driver* driver = &kDrivers[0];
    for (const Driver& candidate : kDrivers) {
        if (candidate.stem == shot.file.Stem()) {
            driver = &candidate;
        }
    }
    const Rect box = shot.Where();
    // The box is in canvas coordinates, so it is pinned and clipped before the translate and
    // rotate below change what coordinates mean.
    PinBox(canvas, box);
    ClipTo(canvas, box);
    const Point centre = Centre(box);
    cairo_t* context = canvas.Context();
    cairo_translate(context, centre.x, centre.y);
    // Dividing by steps, not steps - 1, leaves the last step one notch short of a full turn, so
    // the headings run on into step 0 without a repeat. The extra quarter turn makes step 0 point
    // down the screen; with 64 steps, step 16 points left. The rotation comes after the translate
    // so that the car turns about its own centre.
    cairo_rotate(context, kTurn * shot.step / shot.steps + M_PI / 2);
    // In these coordinates the nose points along +x.
    canvas.RoundedPath(-22, -15.5, 44, 31, 12);
    canvas.FillAndOutline(kRubber, 1.5);
    // The 36 by 24 body laid over the 44 by 31 rubber leaves a bumper showing 4 wide at nose and
    // tail and 3.5 at the sides.
    canvas.RoundedPath(-18, -12, 36, 24, 9);
    canvas.FillAndOutline(driver->body, 1.5);
    if (driver->star) {
        DrawStar(canvas, {11, 0}, 7, palette::kGold);
    } else {
        canvas.Ellipse(Rect{7, -4, 15, 4}, Lighter(driver->body, 0.5), 1.2);
    }
    // The pole that takes power from the ceiling, at the back; the
    // player's flies a yellow pennant.
    if (driver->star) {
        // The pennant's tip is at (-16, 0), the centre of the pole's disc, which is drawn
        // afterwards and covers the join.
        cairo_new_path(context);
        cairo_move_to(context, -16, 0);
        cairo_line_to(context, -26, -9);
        cairo_line_to(context, -24, 3);
        cairo_close_path(context);
        canvas.FillAndOutline(palette::kGold, 1.2);
    }
    canvas.Ellipse(Rect{-19, -3, -13, 3}, Hex(0xBDBDBD), 1);
    // The driver: shoulders, head and hair, both hands on the wheel.
    canvas.Ellipse(Rect{-12, -9, -2, 9}, Lighter(driver->body, 0.3), 1.2);
    canvas.Ellipse(Rect{3, -5, 8, 5}, kRubber, 1.2);
    canvas.Ellipse(Rect{-10, -6, 2, 6}, kSkin, 1.2);
    cairo_new_path(context);
    // The arc runs from a quarter to three quarters of a turn, the half facing -x, so hair covers
    // the back of the head and the face stays bare towards the nose.
    cairo_arc(context, -5, 0, 6, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(context);
    canvas.FillAndOutline(driver->hair, 1.2);
}

// ---- Balloons: blown up from the knot over DEFAULT, burst into shreds over POP.
Colour BalloonColour(const Shot& shot) {
    constexpr std::array<std::pair<char, uint32_t>, 4> kColours{
        {{'b', 0x42A5F5}, {'g', 0x66BB6A}, {'o', 0xFFA726}, {'p', 0xF06292}}};
    // The colour comes from the last letter of the stem, which the balloon pattern's closing '?'
    // supplies. A letter outside the table gets the first player colour.
    const char letter = shot.file.Stem().back();
    for (const auto& [name, rgb] : kColours) {
        if (name == letter) {
            return Hex(rgb);
        }
    }
    return palette::kPlayers[0];
}

// A balloon of the given size (0..1) whose knot sits at (x, knotY).
void DrawBalloon(Canvas& canvas, double x, double knotY, double size, Colour colour) {
    // At size 1 the balloon is 36 by 38. Its centre sits half its height above knotY, so its
    // lowest point stays on the knot at every size and it grows upwards.
    const double w = 36 * size;
    const double h = 38 * size;
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    // A unit circle under a stretched matrix gives the ellipse. The restore has to come before the
    // outline is drawn, or the line width would be stretched too; cairo keeps the path across a
    // restore.
    cairo_save(context);
    cairo_translate(context, x, knotY - h / 2);
    cairo_scale(context, w / 2, h / 2);
    cairo_arc(context, 0, 0, 1, 0, kTurn);
    cairo_restore(context);
    canvas.FillAndOutline(colour, 1.5);
    canvas.Ellipse(Around({x - w * 0.2, knotY - h * 0.72}, w * 0.22, h * 0.26),
                   Lighter(colour, 0.7), 0);
    cairo_new_path(context);
    // The knot is a small triangle whose tip reaches 1 into the balloon, leaving no gap between
    // the two. Its size is fixed and does not follow the balloon's.
    cairo_move_to(context, x - 3, knotY + 3);
    cairo_line_to(context, x + 3, knotY + 3);
    cairo_line_to(context, x, knotY - 1);
    cairo_close_path(context);
    canvas.FillAndOutline(colour, 1);
}

void Balloon(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    PinBox(canvas, box);
    ClipTo(canvas, box);
    const Colour colour = BalloonColour(shot);
    const double x = Centre(box).x;
    // At full size the balloon is 38 high, so a knot 39 below the top of the box leaves 1 free
    // above it for the outline.
    const double knotY = box.top + 39;
    cairo_t* context = canvas.Context();
    if (shot.Seq().name == "POP") {
        // Shreds fly out from where the balloon was and fall away.
        const double t = double(shot.step + 1) / shot.steps;
        // This is the centre of the fully blown balloon: the knot at 39 less half the height, 19,
        // gives 20.
        const Point middle{x, box.top + 20.0};
        if (shot.step < 2) {
            DrawStar(canvas, middle, 10 + 8 * t, palette::kWhite);
        }
        for (int k = 0; k < 7; ++k) {
            // Seven shreds leave at even angles, turned by 0.3 so that none flies exactly
            // sideways. The 8 * t * t term pulls them down faster as they go, like gravity.
            const double a = k * kTurn / 7 + 0.3;
            const Point at{middle.x + std::cos(a) * 16 * t,
                           middle.y + std::sin(a) * 14 * t + 8 * t * t};
            // The opacity falls to 0.2 on the last step, so the shreds are faint but still visible
            // there, while their width shrinks towards 4.
            DrawFaded(canvas, 1.2 - t,
                      [&] { canvas.Ellipse(Around(at, 6 - 2 * t, 4), colour, 1); });
        }
        return;
    }
    // The balloon starts at 0.3 of full size, about 11 across, and reaches exactly 1 on the last
    // step, the size from which POP starts.
    const double size = 0.3 + 0.7 * shot.Phase();
    // The string goes first, so that the knot drawn by DrawBalloon covers its upper end.
    cairo_new_path(context);
    cairo_move_to(context, x, knotY + 3);
    cairo_curve_to(context, x + 3, knotY + 7, x - 3, knotY + 10, x, box.bottom - 1.0);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 1.2);
    cairo_stroke(context);
    DrawBalloon(canvas, x, knotY, size, colour);
}

void ScoreBalloon(Canvas& canvas, Shot& shot) {
    // The step plays no part here: each step gives the same still picture, a balloon at 0.78 of
    // full size, about 28 by 30, with its string drawn first and tucked under the knot.
    const Rect box = shot.Where();
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, box.left + 20, box.top + 33);
    cairo_curve_to(context, box.left + 24, box.top + 37, box.left + 16, box.top + 40, box.left + 20,
                   box.bottom - 1.0);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 1.2);
    cairo_stroke(context);
    DrawBalloon(canvas, box.left + 20, box.top + 31, 0.78, Hex(0xF06292));
}

// ---- Lights: a string of bulbs along the top barrier; DEFAULT a chase, FLASH all blinking.
void Lights(Canvas& canvas, Shot& shot) {
    // Only a stem containing "lev2" gets the blue and green lamps; any other gets gold and red.
    const bool second = shot.file.Stem().find("lev2") != std::string::npos;
    const std::array<Colour, 2> lamps = second
                                            ? std::array<Colour, 2>{Hex(0x40C4FF), Hex(0x69F0AE)}
                                            : std::array<Colour, 2>{palette::kGold, Hex(0xFF5252)};
    const Rect strip = shot.Where();
    cairo_t* context = canvas.Context();
    const double y = (strip.top + strip.bottom) / 2.0;
    cairo_new_path(context);
    cairo_move_to(context, strip.left + 2, y);
    cairo_line_to(context, strip.right - 2, y);
    canvas.SetColour(kRubber);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);
    constexpr int kBulbs = 16;
    const double gap = strip.Width() / double(kBulbs);
    for (int k = 0; k < kBulbs; ++k) {
        // In FLASH all bulbs are lit on step 0 and dark on every other step. Otherwise each fourth
        // bulb is lit and the pattern moves one bulb right per step: step 1 lights 1, 5, 9 and 13.
        // A negative k - step does no harm, since only a remainder of zero counts. Bulbs four
        // apart share a lamp colour, so the chase shows one colour at a time.
        const bool lit = shot.Seq().name == "FLASH" ? shot.step == 0 : (k - shot.step) % 4 == 0;
        const Colour lamp = lamps[size_t(k) % lamps.size()];
        // The half step centres each bulb in its share of the strip: at a width of 320 they sit at
        // 10, 30 and so on up to 310.
        const Point at{strip.left + gap * (k + 0.5), y};
        canvas.Ellipse(Around(at, 10, 10), lit ? Lighter(lamp, 0.3) : Hex(0x5D5A66), 1.2);
        if (lit) {
            canvas.Ellipse(Around({at.x - 1.5, at.y - 1.5}, 3, 3), palette::kWhite, 0);
        }
    }
}

// ---- The pump: its handle goes down and up while a balloon swells on the hose.
void Pump(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Pen p(canvas, box);
    // A cosine eases the stroke: 0 at step 0, 1 halfway through, then back. Dividing by steps
    // keeps the return to 0 out of the sequence, so it loops without a doubled frame.
    const double push = 0.5 - 0.5 * std::cos(kTurn * shot.step / shot.steps);
    const double handle = 0.08 + 0.22 * push;
    // The rod is drawn before the handle and the cylinder, which hide its two ends. At full push
    // the handle's lower edge is at 0.39, just above the cylinder's top at 0.42.
    p.Line({{0.36, handle + 0.04}, {0.36, 0.5}}, 0.05, Hex(0x9E9E9E));
    p.Rounded(0.14, handle, 0.58, handle + 0.09, 0.03, kRubber);
    p.Rounded(0.24, 0.42, 0.48, 0.96, 0.05, Hex(0xE53935));
    p.Box(0.2, 0.9, 0.52, 0.98, kRubber);
    p.Line({{0.48, 0.85}, {0.66, 0.88}, {0.74, 0.7}}, 0.05, kRubber);
    // The balloon follows the handle, with its radius going from 0.1 to 0.18. Taking the radius
    // off the centre's height moves the centre up from 0.45 to 0.37, so the growth goes upwards.
    const double swell = 0.1 + 0.08 * push;
    p.Circle(0.8, 0.55 - swell, swell, Hex(0x66BB6A));
}

// ---- The throwers stand on the corner posts: Rerur on the left with ice
// creams, Ravi on the right with candy floss. DEFAULT winds up and throws
// (the treat leaves the hand at its last step), BACK waves and settles.
struct Thrower {
    std::string_view stem;
    Colour shirt;
    Colour hair;
    // Chooses the treat and also the side: ThrowerFigure mirrors the figure when this is set.
    bool floss;
};

constexpr std::array<Thrower, 2> kThrowers{{
    {"sandythrow", Hex(0xEC64A6), Hex(0xFF8F00), false},
    {"andythrow", Hex(0x1E88E5), Hex(0x4E342E), true},
}};

void DrawTreat(Canvas& canvas, Point at, double size, bool floss) {
    if (floss) {
        // The stick is drawn first so that the four overlapping puffs hide its upper end.
        canvas.Ellipse(Around({at.x, at.y + size * 0.9}, size * 0.25, size), Hex(0xD7CCC8), 1);
        for (const auto& [dx, dy] : {std::pair{-0.35, 0.0}, {0.35, 0.0}, {0.0, -0.3}, {0.0, 0.1}}) {
            canvas.Ellipse(Around({at.x + dx * size, at.y + dy * size}, size * 0.8, size * 0.7),
                           kFloss, 1);
        }
        return;
    }
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, at.x - size * 0.45, at.y);
    cairo_line_to(context, at.x + size * 0.45, at.y);
    // The cone's point lies 1.2 sizes below the given position and the scoops sit above it, so the
    // position marks the cone's rim and not the middle of the treat.
    cairo_line_to(context, at.x, at.y + size * 1.2);
    cairo_close_path(context);
    canvas.FillAndOutline(kWafer, 1);
    canvas.Ellipse(Around({at.x, at.y - size * 0.2}, size, size * 0.8), kStrawberry, 1);
    canvas.Ellipse(Around({at.x, at.y - size * 0.65}, size * 0.75, size * 0.6), kCream, 1);
}

void ThrowerFigure(Canvas& canvas, Shot& shot) {
    const Thrower* who = &kThrowers[0];
    for (const Thrower& candidate : kThrowers) {
        if (candidate.stem == shot.file.Stem()) {
            who = &candidate;
        }
    }
    const Rect box = shot.Where();
    ClipTo(canvas, box);
    // The figure faces the arena: mirrored on the right-hand post.
    const bool right = who->floss;
    const double cx = (box.left + box.right) / 2.0;
    // Offsets are written for a figure facing right, and this flips them about the centre line for
    // the other post. Anything off centre must go through it, or it ends up on the wrong side of
    // the mirrored figure.
    const auto X = [&](double dx) { return right ? cx - dx : cx + dx; };
    const bool throwing = shot.Seq().name == "DEFAULT";
    const double t = shot.Phase();
    // The throwing arm's angle from hanging down (0) to straight up (pi).
    double arm = 0.4;
    // The two sequences join up. DEFAULT ends with the arm at 0.4 and the hand empty, which is how
    // BACK begins, and BACK ends with the arm at 0.4 and a new treat in hand, which is how DEFAULT
    // begins. Changing one end means changing its partner.
    bool holding = true;
    if (throwing) {
        // The first 60 percent winds the arm up from 0.4 to 2.8, and the rest swings it forward to
        // 1.4. At phase 0.3 the angle is 1.6, at 0.8 it is 2.1. The last step overrides this with
        // the resting angle.
        arm = t < 0.6 ? 0.4 + 2.4 * (t / 0.6) : 2.8 - 1.4 * ((t - 0.6) / 0.4);
        holding = shot.step + 1 < shot.steps;
        if (shot.step + 1 == shot.steps) {
            arm = 0.4;
        }
    } else {
        // Half a sine wave lifts the arm to 2.0 in the middle and brings it back to 0.4 at the
        // end.
        arm = 0.4 + 1.6 * std::sin(M_PI * t);
        holding = shot.step + 1 == shot.steps;
    }
    const double footY = box.bottom - 4.0;
    cairo_t* context = canvas.Context();
    for (const double dx : {-7.0, 7.0}) {
        cairo_new_path(context);
        cairo_move_to(context, X(dx), footY - 36);
        cairo_line_to(context, X(dx), footY - 3);
        canvas.SetColour(Hex(0x3949AB));
        cairo_set_line_width(context, 7);
        cairo_stroke(context);
        canvas.Ellipse(Around({X(dx) + (right ? -2 : 2), footY - 2}, 11, 6), palette::kInk, 0);
    }
    // The shirt starts 4 above the lower end of its overlap with the legs, hiding their square
    // tops; it is symmetrical, so it needs no mirroring.
    canvas.RoundedPath(cx - 15, footY - 72, 30, 40, 8);
    canvas.FillAndOutline(who->shirt, 2);
    // The other arm rests on the hip.
    cairo_new_path(context);
    cairo_move_to(context, X(-12), footY - 66);
    cairo_line_to(context, X(-20), footY - 50);
    cairo_line_to(context, X(-13), footY - 40);
    canvas.SetColour(who->shirt);
    cairo_set_line_width(context, 6);
    cairo_stroke(context);
    const Point shoulder{X(12), footY - 66};
    // Angle 0 hangs the hand 24 straight below the shoulder, since y grows downwards. The resting
    // 0.4 puts it about 9 forward and 22 down. Only the sideways part changes sign on the
    // right-hand post.
    const Point hand{shoulder.x + (right ? -1 : 1) * std::sin(arm) * 24,
                     shoulder.y + std::cos(arm) * 24};
    cairo_new_path(context);
    cairo_move_to(context, shoulder.x, shoulder.y);
    cairo_line_to(context, hand.x, hand.y);
    canvas.SetColour(who->shirt);
    cairo_set_line_width(context, 6);
    cairo_stroke(context);
    canvas.Ellipse(Around(hand, 8, 8), kSkin, 1.2);
    if (holding) {
        // With size 8 the cone is 9.6 long, so raising the treat by 8 brings the cone's point down
        // into the hand.
        DrawTreat(canvas, {hand.x, hand.y - 8}, 8, who->floss);
    }
    const Point head{cx, footY - 86};
    canvas.Ellipse(Around(head, 26, 26), kSkin, 2);
    cairo_new_path(context);
    // With y growing downwards, the arc from half a turn to a full turn is the upper half of the
    // circle, which forms the hair. The mouth below uses the lower half, and so smiles.
    cairo_arc(context, head.x, head.y - 2, 13, M_PI, kTurn);
    cairo_close_path(context);
    canvas.FillAndOutline(who->hair, 1.5);
    canvas.Ellipse(Around({X(5), head.y + 1}, 3, 4), palette::kInk, 0);
    cairo_new_path(context);
    cairo_arc(context, X(3), head.y + 5, 5, 0.2, M_PI - 0.2);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 1.5);
    cairo_stroke(context);
}

// ---- Splats: a treat flies from the thrower's hand to its place (steps
// 0..6), then spreads out to its whole ellipse (7..9), which it fills on
// the last step exactly.
void BlobPath(Canvas& canvas, Point centre, double rx, double ry, int lumps, double phase) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    // The radius swings between 0.88 and 1 of the given one, so the outline never leaves the
    // ellipse. The lump count must be whole for the end to meet the start. The path is left for
    // the caller to fill.
    for (int k = 0; k <= 72; ++k) {
        const double a = k * kTurn / 72;
        const double r = 1 - 0.12 * (0.5 + 0.5 * std::sin(lumps * a + phase));
        cairo_line_to(context, centre.x + rx * r * std::cos(a), centre.y + ry * r * std::sin(a));
    }
    cairo_close_path(context);
}

void IceSplat(Canvas& canvas, Point centre, double rx, double ry) {
    BlobPath(canvas, centre, rx, ry, 7, 0.5);
    canvas.FillAndOutline(kCream, 2);
    BlobPath(canvas, {centre.x - rx * 0.3, centre.y - ry * 0.15}, rx * 0.4, ry * 0.45, 5, 1);
    canvas.FillAndOutline(kStrawberry, 1.5);
    BlobPath(canvas, {centre.x + rx * 0.32, centre.y + ry * 0.1}, rx * 0.38, ry * 0.42, 6, 2);
    canvas.FillAndOutline(kChocolate, 1.5);
    // The cone that broke off, and a cherry on top.
    Pen p(canvas, Around(centre, rx * 2, ry * 2));
    // These positions are fractions of the splat's own bounding box, so cone and cherry grow along
    // with it.
    p.Poly({{0.42, 0.62}, {0.62, 0.66}, {0.5, 0.92}}, kWafer);
    p.Circle(0.56, 0.34, 0.07, Hex(0xD50000));
}

void FlossSplat(Canvas& canvas, Point centre, double rx, double ry) {
    BlobPath(canvas, centre, rx, ry, 9, 1.5);
    canvas.FillAndOutline(kFloss, 1.5);
    for (int k = 0; k < 9; ++k) {
        const double a = k * kTurn / 9;
        // The distance cycles through 0.5, 0.62 and 0.74 so that the puffs do not form a plain
        // ring. With the 0.8 factor and their own size they reach about 0.84 of the radius, inside
        // the 0.88 where the outline dips deepest.
        const double d = 0.5 + 0.12 * (k % 3);
        const Point puff{centre.x + std::cos(a) * rx * d * 0.8,
                         centre.y + std::sin(a) * ry * d * 0.8};
        canvas.Ellipse(Around(puff, rx * 0.5, ry * 0.5), Lighter(kFloss, 0.35 + 0.1 * (k % 2)), 0);
    }
    canvas.Ellipse(Around(centre, rx * 0.6, ry * 0.6), Lighter(kFloss, 0.55), 0);
}

void Splat(Canvas& canvas, Shot& shot) {
    const bool floss = shot.file.Stem().rfind("floss", 0) == 0;
    const Rect zone = shot.Where();
    const Place* thrower = shot.manifest.FindPlace(floss ? "bumper.ravi" : "bumper.rerur");
    const Point hand{double(thrower->attributes.Number("handx")),
                     double(thrower->attributes.Number("handy"))};
    const Point centre = Centre(zone);
    constexpr int kFlight = 7;
    if (shot.step < kFlight) {
        // The fraction runs from 1/8 at step 0 to 7/8 at step 6, so the treat is already clear of
        // the hand at first and has not yet landed at the end. The sine lifts the straight line
        // into an arc, 70 high at step 3.
        const double f = double(shot.step + 1) / (kFlight + 1);
        const Point at{hand.x + (centre.x - hand.x) * f,
                       hand.y + (centre.y - hand.y) * f - 70 * std::sin(f * M_PI)};
        if (floss) {
            canvas.Ellipse(Around(at, 16, 16), kFloss, 1.5);
        } else {
            DrawTreat(canvas, {at.x, at.y - 2}, 7, false);
        }
        return;
    }
    // With 10 steps the size is 1/3, 2/3 and then 1. This point is reached only from step 7 on, so
    // a sequence has at least 8 steps here and the divisor is not zero.
    const double size = double(shot.step - kFlight + 1) / (shot.steps - kFlight);
    const double rx = zone.Width() / 2.0 * size;
    const double ry = zone.Height() / 2.0 * size;
    if (shot.step + 1 == shot.steps) {
        PinBox(canvas, zone);
    }
    // The clip is set only now because the flight passes outside the zone. The radii are drawn 1
    // short to leave room for the outer half of the outline.
    ClipTo(canvas, zone);
    (floss ? FlossSplat : IceSplat)(canvas, centre, rx - 1, ry - 1);
}

// The drawings clip and move the canvas; each step starts afresh.
template <AnimationDrawing Draw>
void Fresh(Canvas& canvas, Shot& shot) {
    // Restoring here, outside the drawing, undoes its clip and rotation even when it returns
    // early. Cairo's current path is not part of the saved state, so the drawings still begin
    // their paths with cairo_new_path.
    cairo_save(canvas.Context());
    Draw(canvas, shot);
    cairo_restore(canvas.Context());
}

// Every entry goes through Fresh, which a new drawing that clips or transforms needs too. None
// sets framesFirst, so the first sequence's frames open the frame table.
constexpr AnimationKind kKinds[] = {
    {"bumper/car", Fresh<BumperCar>},
    {"bumper/andycar", Fresh<BumperCar>},
    {"bumper/sandycar", Fresh<BumperCar>},
    {"bumper/balloon?", Fresh<Balloon>},
    {"bumper/scoreicon", Fresh<ScoreBalloon>},
    {"lights_lev#", Fresh<Lights>},
    {"bumper/pump", Fresh<Pump>},
    {"bumper/*throw", Fresh<ThrowerFigure>},
    {"bumper/ice#", Fresh<Splat>},
    {"bumper/floss#", Fresh<Splat>},
};

} // namespace

std::span<const AnimationKind> BumperAnimations() {
    // The array has static storage, so the returned span stays valid for the whole run.
    return kKinds;
}

} // namespace datagen
