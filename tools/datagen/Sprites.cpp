/*
 * Draws the shared pieces of the animations onto a canvas. Figures made of many parts use a Pen
 * laid over a rect, so their coordinates are fractions of it and one description fits any size;
 * each function that turns its pen restores it at the end. Simpler pieces use the canvas's own
 * shapes or cairo directly. Movement comes in through the arguments, such as a pose, heading or
 * age, and later shapes cover earlier ones, so the order of the calls is part of each picture.
 */
#include "Sprites.h"

#include "Pen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace datagen {

namespace {

constexpr Colour kSkin = Hex(0xFFCC80);
constexpr Colour kTrousers = Hex(0x3949AB);
constexpr Colour kGlass = Hex(0xB3E5FC);
constexpr Colour kMouth = Hex(0xC62828);

// Pips of each face in unit coordinates of the die.
constexpr std::array<std::array<std::pair<double, double>, 6>, 6> kPips{{
    {{{0.5, 0.5}}},
    {{{0.27, 0.27}, {0.73, 0.73}}},
    {{{0.27, 0.27}, {0.5, 0.5}, {0.73, 0.73}}},
    {{{0.27, 0.27}, {0.73, 0.27}, {0.27, 0.73}, {0.73, 0.73}}},
    {{{0.27, 0.27}, {0.73, 0.27}, {0.5, 0.5}, {0.27, 0.73}, {0.73, 0.73}}},
    {{{0.27, 0.25}, {0.73, 0.25}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.75}, {0.73, 0.75}}},
}};

// Where each colour's car sits beside the track, so cars on one square all show.
constexpr std::array<Point, 4> kTokenOffsets{{{-12, -14}, {12, -14}, {-12, 10}, {12, 10}}};

} // namespace

// The size is rounded apart from the position, so a moving piece keeps its width in pixels: width
// 5 around 10.3 gives 8 to 13, and around 10.6 it is still 5 wide.
Rect Around(Point centre, double width, double height) {
    const int left = int(std::lround(centre.x - width / 2));
    const int top = int(std::lround(centre.y - height / 2));
    return {left, top, left + int(std::lround(width)), top + int(std::lround(height))};
}

Rect Grow(const Rect& rect, int by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

void DrawPresenter(Canvas& canvas, const Rect& rect, const Pose& pose, Colour coat) {
    // A square figure on the rect's bottom edge, centred across it.
    const int size = std::min(rect.Width(), rect.Height());
    // The hop moves the whole square up, feet included, so a hopping figure can rise above rect.
    const int lift = int(std::lround(pose.hop * size));
    const Rect body{rect.left + (rect.Width() - size) / 2, rect.bottom - size - lift,
                    rect.left + (rect.Width() + size) / 2, rect.bottom - lift};
    Pen p(canvas, body);
    // The stride spreads both feet outwards by the same amount while the hips stay in place.
    const double step = 0.08 * pose.stride;
    p.Line({{0.44, 0.74}, {0.42 - step, 0.95}}, 0.08, kTrousers);
    p.Line({{0.56, 0.74}, {0.58 + step, 0.95}}, 0.08, kTrousers);
    p.Circle(0.41 - step, 0.96, 0.035, palette::kInk);
    p.Circle(0.59 + step, 0.96, 0.035, palette::kInk);
    // Turned only after the legs and shoes are drawn, so the bow bends the upper body about the
    // hips and the feet stay put. A full bow is 0.9 radians.
    p.Turn(0.5, 0.76, -0.9 * pose.bow);
    // The hand lies 0.27 from the shoulder: angle 0 puts it straight below at 0.75, a quarter turn
    // puts it level with the shoulder, and half a turn straight above. side is -1 or 1, so that a
    // positive angle moves either arm outwards.
    const auto arm = [&](double shoulder, double side, double angle) {
        const double u = shoulder + side * std::sin(angle) * 0.27;
        const double v = 0.48 + std::cos(angle) * 0.27;
        p.Line({{shoulder, 0.48}, {u, v}}, 0.08, coat);
        p.Circle(u, v, 0.045, kSkin);
    };
    // Drawn before the coat, which covers this shoulder; the other arm comes after the coat and
    // lies on top of it.
    arm(0.36, -1, pose.leftArm);
    p.Rounded(0.33, 0.42, 0.67, 0.78, 0.08, coat);
    p.Poly({{0.5, 0.45}, {0.42, 0.41}, {0.42, 0.49}}, palette::kGold);
    p.Poly({{0.5, 0.45}, {0.58, 0.41}, {0.58, 0.49}}, palette::kGold);
    arm(0.64, 1, pose.rightArm);
    p.Circle(0.5, 0.3, 0.13, kSkin);
    p.Circle(0.455, 0.28, 0.015, palette::kInk);
    p.Circle(0.545, 0.28, 0.015, palette::kInk);
    // An open mouth is a disc that grows to a radius of 0.04; at 0.1 or less a bent line makes a
    // smile instead.
    if (pose.mouth > 0.1) {
        p.Circle(0.5, 0.355, 0.012 + 0.028 * pose.mouth, kMouth);
    } else {
        p.Line({{0.46, 0.345}, {0.5, 0.365}, {0.54, 0.345}}, 0.025);
    }
    // The hat comes last because its brim has to cover the top of the head, which reaches up to
    // 0.17.
    p.Box(0.33, 0.165, 0.67, 0.2, palette::kInk);
    p.Box(0.39, 0.03, 0.61, 0.18, palette::kInk);
    p.Box(0.39, 0.12, 0.61, 0.155, palette::kGold);
    p.Restore();
}

// Drawn with the nose to the right and then turned about the centre, which is why the windscreen
// sits in the right half. The wheels go first, so the body hides their inner parts and only the
// outer edges show.
void DrawCar(Canvas& canvas, Point centre, int colour, double heading, double length) {
    const Rect rect = Around(centre, length, length * 0.72);
    Pen p(canvas, rect);
    p.Turn(0.5, 0.5, heading);
    for (const double u : {0.2, 0.8}) {
        p.Box(u - 0.12, -0.02, u + 0.12, 0.18, palette::kInk);
        p.Box(u - 0.12, 0.82, u + 0.12, 1.02, palette::kInk);
    }
    // The remainder keeps the index inside the four player colours for any number.
    p.Rounded(0.02, 0.1, 0.98, 0.9, 0.3, palette::kPlayers[size_t(colour) % 4]);
    p.Rounded(0.56, 0.22, 0.76, 0.78, 0.1, kGlass);
    p.Restore();
}

void DrawParkedCar(Canvas& canvas, const Rect& rect, int colour, double bounce) {
    Pen p(canvas, rect);
    // Only the body and cabin are lifted; the wheels stay on the ground, so the car seems to
    // bounce on its springs.
    const double lift = 0.06 * bounce;
    p.Rounded(0.08, 0.35 - lift, 0.92, 0.75 - lift, 0.2, palette::kPlayers[size_t(colour) % 4]);
    p.Rounded(0.28, 0.12 - lift, 0.7, 0.4 - lift, 0.15, palette::kPlayers[size_t(colour) % 4]);
    p.Rounded(0.34, 0.17 - lift, 0.64, 0.36 - lift, 0.05, kGlass);
    p.Circle(0.28, 0.78, 0.13, palette::kInk);
    p.Circle(0.72, 0.78, 0.13, palette::kInk);
    p.Circle(0.28, 0.78, 0.05, palette::kWhite);
    p.Circle(0.72, 0.78, 0.05, palette::kWhite);
}

void DrawDie(Canvas& canvas, Point centre, double size, int face, double angle) {
    const Rect rect = Around(centre, size, size);
    Pen p(canvas, rect);
    p.Turn(0.5, 0.5, angle);
    p.Rounded(0.02, 0.02, 0.98, 0.98, 0.2, palette::kWhite);
    // Faces outside 1 to 6 are drawn as the nearest valid one. The row for face n holds n pips,
    // and its unused places are (0, 0), so the loop must stop at index: face 3 has index 2 and
    // draws pips 0, 1 and 2.
    const size_t index = size_t(std::clamp(face, 1, 6) - 1);
    for (size_t pip = 0; pip <= index; ++pip) {
        const auto [u, v] = kPips[index][pip];
        p.Circle(u, v, 0.085, palette::kInk);
    }
    p.Restore();
}

void DrawBooth(Canvas& canvas, const Rect& strip, int colour) {
    canvas.Box(strip, palette::kPlayers[size_t(colour) % 4], 3, 1.5);
    // The stripes are spaced along the longer side and cross the shorter one; a square strip
    // counts as lying across.
    const bool across = strip.Width() >= strip.Height();
    const int length = across ? strip.Width() : strip.Height();
    // Stripes are 4 wide and start every 10 pixels from 6, and one that would reach the far edge
    // is left out: a strip 40 long gets them at 6, 16 and 26.
    for (int at = 6; at + 4 < length; at += 10) {
        const Rect stripe =
            across ? Rect{strip.left + at, strip.top + 2, strip.left + at + 4, strip.bottom - 2}
                   : Rect{strip.left + 2, strip.top + at, strip.right - 2, strip.top + at + 4};
        canvas.FillRect(stripe, palette::kWhite);
    }
}

void DrawCoin(Canvas& canvas, Point centre, double radius) {
    canvas.Ellipse(Around(centre, 2 * radius, 2 * radius), palette::kGold, 1.5);
    canvas.Ellipse(Around(centre, radius, radius), Hex(0xFFE082), 1);
}

void DrawNote(Canvas& canvas, const Rect& rect, int colour, int value) {
    canvas.Box(rect, Lighter(palette::kPlayers[size_t(colour) % 4], 0.45), 5, 2);
    const Rect inner = Grow(rect, -5);
    canvas.Ellipse(inner, palette::kPaper, 1.5);
    canvas.Label(std::to_string(value), inner, 18);
}

void DrawTrain(Canvas& canvas, Point centre, int colour, double heading, double puff) {
    const Rect rect = Around(centre, 104, 40);
    Pen p(canvas, rect);
    // Driving left it faces left rather than standing on its head.
    const bool mirrored = std::cos(heading) < -0.5;
    p.Turn(0.5, 0.5, mirrored ? 0 : heading);
    if (mirrored) {
        // Together these two calls send x to 2 * centre.x - x, a mirror about the centre: with the
        // centre at 200, a point at 240 lands on 160.
        cairo_translate(canvas.Context(), 2 * centre.x, 0);
        cairo_scale(canvas.Context(), -1, 1);
    }
    const Colour body = palette::kPlayers[size_t(colour) % 4];
    for (const double u : {0.1, 0.3, 0.55, 0.75, 0.9}) {
        p.Circle(u, 0.85, 0.12, palette::kInk);
    }
    p.Rounded(0.02, 0.3, 0.4, 0.8, 0.1, Lighter(body, 0.4));
    p.Rounded(0.45, 0.2, 0.98, 0.8, 0.1, body);
    p.Box(0.5, 0.05, 0.64, 0.4, palette::kInk);
    p.Rounded(0.8, 0.0, 0.92, 0.25, 0.05, palette::kInk);
    // The smoke grows and drifts up and forward with puff. It lies above the top edge of rect, so
    // the picture needs room there.
    if (puff > 0) {
        p.Circle(0.86 + 0.05 * puff, -0.1 - 0.15 * puff, 0.1 + 0.15 * puff, palette::kWhite);
    }
    p.Restore();
}

void DrawGlow(Canvas& canvas, const Rect& rect, double strength) {
    cairo_t* context = canvas.Context();
    // From the widest stroke to the narrowest, 10.5 down to 3 pixels. The outer ones have a
    // quarter of the strength and add up towards the middle, which gives the soft edge; the
    // full-strength line goes on top.
    for (int ring = 3; ring >= 0; --ring) {
        cairo_new_path(context);
        canvas.RoundedPath(rect.left + 2, rect.top + 2, rect.Width() - 4, rect.Height() - 4, 8);
        cairo_set_source_rgba(context, palette::kGold.r, palette::kGold.g, palette::kGold.b,
                              strength * (ring == 0 ? 1.0 : 0.25));
        cairo_set_line_width(context, 3 + 2.5 * ring);
        cairo_stroke(context);
    }
}

void DrawDialog(Canvas& canvas, const Rect& box, std::string_view title, const Rect& titleRect) {
    canvas.Box(box, palette::kPaper, 20, 3);
    canvas.Label(title, titleRect, 22);
}

void DrawFaded(Canvas& canvas, double alpha, const std::function<void()>& draw) {
    // The drawing is collected in a group and blended once as a whole. Fading each shape by itself
    // would let the ones underneath show through where they overlap.
    cairo_push_group(canvas.Context());
    draw();
    cairo_pop_group_to_source(canvas.Context());
    cairo_paint_with_alpha(canvas.Context(), std::clamp(alpha, 0.0, 1.0));
}

// Moves each channel the given share of the way to white: 0.2 by 0.45 becomes 0.2 + 0.8 * 0.45 =
// 0.56. 0 changes nothing and 1 gives white.
Colour Lighter(Colour colour, double by) {
    return {colour.r + (1 - colour.r) * by, colour.g + (1 - colour.g) * by,
            colour.b + (1 - colour.b) * by};
}

// The heading is taken from half a step behind to half a step ahead, so the car turns gradually
// through a corner. The colour's offset moves only the centre and is not turned with the heading.
Token TokenAt(const Manifest& manifest, int colour, double position) {
    const Point at = TrackPoint(manifest, "path", position);
    const Point ahead = TrackPoint(manifest, "path", position + 0.5);
    const Point behind = TrackPoint(manifest, "path", position - 0.5);
    const Point offset = kTokenOffsets[size_t(colour) % 4];
    return {{at.x + offset.x, at.y + offset.y}, std::atan2(ahead.y - behind.y, ahead.x - behind.x)};
}

void DrawButton(Canvas& canvas, const Rect& rect, std::string_view label, Colour colour) {
    canvas.Box(rect, colour, 16, 3);
    canvas.Label(label, rect, 24, palette::kInk);
}

// Twelve sparks, 30 degrees apart, fly out in proportion to age while their fall grows with its
// square, as under gravity. Their size shrinks from 8 to 3.2 pixels.
void DrawBurst(Canvas& canvas, Point centre, double radius, double age, int colour) {
    for (int spark = 0; spark < 12; ++spark) {
        const double a = spark * M_PI / 6;
        const Point at{centre.x + radius * age * std::cos(a),
                       centre.y + radius * age * std::sin(a) + 12 * age * age};
        const double size = 8 * (1 - 0.6 * age);
        canvas.Ellipse(Around(at, size, size), palette::kPlayers[size_t(colour + spark) % 4], 1);
    }
}

// CutFrame takes the extent of the covered pixels, so two opposite corners are enough to fix the
// box. A weight of 1 is the least it counts in a frame with alpha weights.
void PinBox(Canvas& canvas, const Rect& box) {
    cairo_t* context = canvas.Context();
    cairo_save(context);
    // An earlier ClipTo could cut the corners off; the restore at the end brings that clip back.
    cairo_reset_clip(context);
    cairo_set_source_rgba(context, 0, 0, 0, 1.0 / 255);
    cairo_rectangle(context, box.left, box.top, 1, 1);
    cairo_rectangle(context, box.right - 1, box.bottom - 1, 1, 1);
    cairo_fill(context);
    cairo_restore(context);
}

// Cairo intersects this with the clip already in force, so repeated calls can only narrow the
// area. It lasts until the caller restores or resets the context's state.
void ClipTo(Canvas& canvas, const Rect& box) {
    cairo_rectangle(canvas.Context(), box.left, box.top, box.Width(), box.Height());
    cairo_clip(canvas.Context());
}

void DrawStar(Canvas& canvas, Point centre, double radius, Colour fill) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    // Ten corners, 36 degrees apart, alternate between the tips and the notches at 0.45 of the
    // radius. The first is at -90 degrees, which is up because y grows downwards.
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? radius : radius * 0.45;
        const double a = -M_PI / 2 + k * M_PI / 5;
        cairo_line_to(context, centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    cairo_close_path(context);
    canvas.FillAndOutline(fill, 1.2);
}

} // namespace datagen
