// The helicopter's animations: the helicopter turning between facing ahead
// and in profile, its rotor, chain, hook and shadow, the tugs with their bow
// waves, the sacks on their decks, a tug going under, and Ravi racing his
// speedboat. Every frame covers exactly its box about the anchor.
#include "Animations.h"
#include "Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace datagen {

namespace {

constexpr Colour kCabin = Hex(0xFFB300);
constexpr Colour kGlass = Hex(0xB3E5FC);
constexpr Colour kSteel = Hex(0x78909C);
constexpr Colour kHull = Hex(0xD32F2F);
constexpr Colour kKeel = Hex(0x263238);
constexpr Colour kSack = Hex(0xC8A26A);
constexpr Colour kTie = Hex(0xE53935);
constexpr Colour kFoam = Hex(0xFFFFFF);
constexpr Colour kRaviShirt = Hex(0x1E88E5);
constexpr Colour kRaviHair = Hex(0x4E342E);
constexpr Colour kSkin = Hex(0xFFCC99);

// The box the drawing is pinned and clipped to, with its centre.
Point Begin(Canvas& canvas, const Rect& box) {
    PinBox(canvas, box);
    ClipTo(canvas, box);
    return Centre(box);
}

// ---- The helicopter: facing -1 in profile nose left, 0 ahead, 1 nose right.
double Facing(const Shot& shot) {
    const double t = double(shot.step + 1) / shot.steps;
    const std::string& name = shot.Seq().name;
    if (name == "C_TO_L") {
        return -t;
    }
    if (name == "L_TO_C") {
        return -(1 - t);
    }
    if (name == "C_TO_R") {
        return t;
    }
    if (name == "R_TO_C") {
        return 1 - t;
    }
    return 0;
}

void Body(Canvas& canvas, Shot& shot) {
    const Point c = Begin(canvas, shot.Where());
    const double f = Facing(shot);
    const double side = std::fabs(f);
    cairo_t* context = canvas.Context();
    // The tail boom points away from the nose; ahead, seen three-quarter
    // on, it rises back to the upper left.
    constexpr double kAheadAngle = -M_PI / 2 - 0.6;
    const double angle = f <= 0 ? kAheadAngle + (-0.15 - kAheadAngle) * side
                                : kAheadAngle + (-M_PI + 0.15 - kAheadAngle) * side;
    const double length = 22 + 12 * side;
    const Point tail{c.x + std::cos(angle) * length, c.y - 2 + std::sin(angle) * length};
    for (const auto& [width, colour] : {std::pair{7.0, palette::kInk}, {4.0, kCabin}}) {
        cairo_new_path(context);
        cairo_move_to(context, c.x, c.y - 2);
        cairo_line_to(context, tail.x, tail.y);
        canvas.SetColour(colour);
        cairo_set_line_width(context, width);
        cairo_stroke(context);
    }
    canvas.Ellipse(Around(tail, 5 + 5 * side, 9), Hex(0xE53935), 1.2);
    // Skids on their struts.
    for (const double dx : {-9.0, 9.0}) {
        cairo_new_path(context);
        cairo_move_to(context, c.x + dx * (1 - 0.4 * side), c.y + 8);
        cairo_line_to(context, c.x + dx * (1 - 0.4 * side), c.y + 16);
        canvas.SetColour(palette::kInk);
        cairo_set_line_width(context, 2);
        cairo_stroke(context);
    }
    canvas.Box(Rect{int(c.x) - 20, int(c.y) + 15, int(c.x) + 20, int(c.y) + 19}, kSteel, 2, 1);
    // The mast up to the rotor.
    canvas.FillRect(Rect{int(c.x) - 2, int(c.y) - 20, int(c.x) + 2, int(c.y) - 10}, palette::kInk);
    const Point cabin{c.x + f * 6, c.y};
    canvas.Ellipse(Around(cabin, 30 + 12 * side, 26), kCabin, 2);
    // The windscreen at the nose: in front ahead, at the side in profile.
    canvas.Ellipse(Around({cabin.x + f * 12, cabin.y - 2}, 20 - 6 * side, 13), kGlass, 1.5);
    canvas.Ellipse(Around({cabin.x + f * 10 - 3, cabin.y - 5}, 5, 3), palette::kWhite, 0);
}

void Rotor(Canvas& canvas, Shot& shot) {
    const Point c = Begin(canvas, shot.Where());
    const Rect box = shot.Where();
    DrawFaded(canvas, 0.35, [&] { canvas.Ellipse(box, Hex(0xCFD8DC), 0); });
    cairo_t* context = canvas.Context();
    const double a = shot.step * M_PI / 4;
    for (const double turn : {0.0, M_PI / 2}) {
        const double dx = std::cos(a + turn) * 46;
        const double dy = std::sin(a + turn) * 4;
        cairo_new_path(context);
        cairo_move_to(context, c.x - dx, c.y - dy);
        cairo_line_to(context, c.x + dx, c.y + dy);
        canvas.SetColour(Hex(0x455A64));
        cairo_set_line_width(context, 3);
        cairo_stroke(context);
    }
    canvas.Ellipse(Around(c, 8, 6), palette::kInk, 0);
}

void ChainLinks(Canvas& canvas, double x, double top, double bottom) {
    cairo_t* context = canvas.Context();
    for (double y = top; y < bottom; y += 3) {
        cairo_new_path(context);
        cairo_rectangle(context, x - 1.5, y, 3, std::min(3.0, bottom - y));
        canvas.SetColour(int(y - top) % 6 == 0 ? kSteel : Hex(0x455A64));
        cairo_fill(context);
    }
}

void Chain(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Begin(canvas, box);
    ChainLinks(canvas, (box.left + box.right) / 2.0, box.top, box.bottom);
}

// The claw fills the lower left 20 by 24 of the box, the chain above it.
void Claw(Canvas& canvas, const Rect& box, bool sack) {
    cairo_t* context = canvas.Context();
    const double x = box.left + 10;
    const double top = box.bottom - 24;
    ChainLinks(canvas, x, std::max<double>(box.top, 248), top + 2);
    canvas.Ellipse(Around({x, top + 3}, 7, 6), kSteel, 1.2);
    cairo_new_path(context);
    cairo_move_to(context, x, top + 6);
    cairo_line_to(context, x, top + 15);
    cairo_arc_negative(context, x - 4, top + 15, 4, 0, M_PI);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 5);
    cairo_stroke_preserve(context);
    canvas.SetColour(palette::kGold);
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
    if (sack) {
        canvas.Ellipse(Rect{int(x) - 9, int(top) + 9, int(x) + 9, int(top) + 24}, kSack, 1.5);
        canvas.FillRect(Rect{int(x) - 5, int(top) + 10, int(x) + 5, int(top) + 13}, kTie);
    }
}

void Hook(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Begin(canvas, box);
    Claw(canvas, box, false);
}

void HookUp(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Begin(canvas, box);
    Claw(canvas, box, shot.Seq().name == "BAG");
}

void Shadow(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Begin(canvas, box);
    DrawFaded(canvas, 0.45, [&] { canvas.Ellipse(box, Hex(0x0D2A45), 0); });
}

// ---- Tugs: a red tug seen from the side, bow towards facing (-1 left,
// 1 right), the deck clear where the sacks sit; wave 0..5 the bow wave.
void DrawTug(Canvas& canvas, Point c, double facing, double wave) {
    cairo_t* context = canvas.Context();
    const auto X = [&](double dx) { return c.x + facing * dx; };
    // The wheelhouse amidships, with its funnel.
    canvas.Box(Rect{int(c.x) - 12, int(c.y) - 22, int(c.x) + 12, int(c.y) - 3}, palette::kWhite, 3,
               1.5);
    canvas.Box(Rect{int(c.x) - 8, int(c.y) - 18, int(c.x) + 8, int(c.y) - 11}, kGlass, 1, 1);
    canvas.Box(Rect{int(c.x) - 4, int(c.y) - 26, int(c.x) + 4, int(c.y) - 20}, kKeel, 1, 1);
    // The hull: a raised bow, a low stern.
    cairo_new_path(context);
    cairo_move_to(context, X(-54), c.y - 4);
    cairo_line_to(context, X(54), c.y - 8);
    cairo_line_to(context, X(46), c.y + 14);
    cairo_line_to(context, X(-48), c.y + 14);
    cairo_close_path(context);
    canvas.FillAndOutline(kHull, 2);
    canvas.FillRect(Rect{int(std::min(X(-50), X(48))), int(c.y) + 9, int(std::max(X(-50), X(48))),
                         int(c.y) + 14},
                    kKeel);
    // Tyres hung along the side.
    for (const double dx : {-30.0, 0.0, 30.0}) {
        canvas.Ellipse(Around({X(dx), c.y + 3}, 7, 7), kKeel, 1);
    }
    // The water line, and the bow wave and wake that grow with speed.
    canvas.FillRect(Rect{int(c.x) - 56, int(c.y) + 14, int(c.x) + 56, int(c.y) + 22},
                    Hex(0x1E6FB0));
    if (wave > 0) {
        const Point bow{X(50), c.y + 14};
        canvas.Ellipse(Around(bow, 4 + 2 * wave, 3 + 1.6 * wave), kFoam, 0);
        for (int k = 0; k < int(wave); ++k) {
            canvas.Ellipse(Around({X(-50 - 1.0 * k), c.y + 17}, 4, 3), kFoam, 0);
        }
    }
}

double TugFacing(const Shot& shot) {
    return shot.sequence == 0 ? -1 : 1;
}

void Tug(Canvas& canvas, Shot& shot) {
    const Point c = Begin(canvas, shot.Where());
    DrawTug(canvas, c, TugFacing(shot), std::max(0, 5 - std::min(shot.step, 5)));
}

void DrawSack(Canvas& canvas, const Rect& box) {
    const Rect body{box.left + 1, box.top + 6, box.right - 1, box.bottom - 1};
    canvas.Ellipse(body, kSack, 1.5);
    canvas.Box(Rect{box.left + 7, box.top + 1, box.right - 7, box.top + 8}, kSack, 2, 1.2);
    canvas.FillRect(Rect{box.left + 6, box.top + 6, box.right - 6, box.top + 9}, kTie);
    canvas.Label("$", Rect{body.left, body.top + 3, body.right, body.bottom}, 13);
}

void Bag(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    Begin(canvas, box);
    DrawSack(canvas, box);
}

// ---- A tug going under with what it still carries: it tips bow first and
// sinks below the water line; the last step shows nothing.
void Sink(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    const Point c = Begin(canvas, box);
    if (shot.step + 1 == shot.steps) {
        return;
    }
    const bool right = shot.sequence >= 4;
    const int kind = int(shot.sequence % 4); // 0 none, 1 bag B, 2 bag A, 3 both
    const double facing = right ? 1 : -1;
    const double t = double(shot.step) / (shot.steps - 2);
    cairo_t* context = canvas.Context();
    cairo_save(context);
    cairo_rectangle(context, box.left, box.top, box.Width(), c.y + 16 - box.top);
    cairo_clip(context);
    cairo_translate(context, c.x, c.y + 22 * t);
    cairo_rotate(context, facing * 0.5 * t);
    DrawTug(canvas, {0, 0}, facing, 0);
    const bool bagA = kind == 2 || kind == 3;
    const bool bagB = kind == 1 || kind == 3;
    const Rect bow{int(facing * 32) - 12, -30, int(facing * 32) + 12, -4};
    const Rect stern{int(-facing * 32) - 12, -30, int(-facing * 32) + 12, -4};
    if (bagA) {
        DrawSack(canvas, bow);
    }
    if (bagB) {
        DrawSack(canvas, stern);
    }
    cairo_restore(context);
    // Bubbles and a splash where it goes down.
    for (int k = 0; k < 5; ++k) {
        const double x = c.x - 40 + k * 20;
        const double y = c.y + 14 - 8 * std::fmod(t * 3 + k * 0.37, 1.0);
        canvas.Ellipse(Around({x, y}, 6, 6), Lighter(Hex(0x2F80C8), 0.6), 1);
    }
}

// ---- Ravi in his red speedboat, the wake churning behind.
void Boat(Canvas& canvas, Shot& shot) {
    const Point c = Begin(canvas, shot.Where());
    const double facing = shot.Seq().name == "RIGHT" ? 1 : -1;
    const auto X = [&](double dx) { return c.x + facing * dx; };
    cairo_t* context = canvas.Context();
    for (int k = 0; k < 4; ++k) {
        const double phase = std::fmod(shot.step + k, 4.0);
        canvas.Ellipse(Around({X(-42 + phase * 2), c.y + 13 - phase}, 8 - phase, 6), kFoam, 0);
    }
    // Ravi at the wheel, waving.
    canvas.Ellipse(Around({X(-6), c.y - 4}, 16, 16), kRaviShirt, 1.5);
    cairo_new_path(context);
    cairo_move_to(context, X(-12), c.y - 8);
    cairo_line_to(context, X(-20), c.y - 16 - (shot.step % 2) * 2);
    canvas.SetColour(kRaviShirt);
    cairo_set_line_width(context, 4);
    cairo_stroke(context);
    canvas.Ellipse(Around({X(-6), c.y - 11}, 15, 14), kSkin, 1.5);
    cairo_new_path(context);
    cairo_arc(context, X(-6), c.y - 13, 7.5, M_PI, 2 * M_PI);
    cairo_close_path(context);
    canvas.FillAndOutline(kRaviHair, 1);
    canvas.Ellipse(Around({X(-2), c.y - 11}, 2, 3), palette::kInk, 0);
    canvas.Box(
        Rect{int(std::min(X(6), X(14))), int(c.y) - 8, int(std::max(X(6), X(14))), int(c.y) + 3},
        kGlass, 1, 1);
    cairo_new_path(context);
    cairo_move_to(context, X(-40), c.y + 3);
    cairo_line_to(context, X(47), c.y + 3);
    cairo_line_to(context, X(26), c.y + 17);
    cairo_line_to(context, X(-40), c.y + 17);
    cairo_close_path(context);
    canvas.FillAndOutline(Hex(0xE53935), 2);
    cairo_new_path(context);
    cairo_move_to(context, X(-38), c.y + 9);
    cairo_line_to(context, X(36), c.y + 9);
    canvas.SetColour(palette::kWhite);
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
}

void ScoreSack(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    PinBox(canvas, box);
    DrawSack(canvas, Grow(box, -3));
}

constexpr AnimationKind kKinds[] = {
    {"heli/heli", Fresh<Body>},           {"heli/prop", Fresh<Rotor>},
    {"heli/chain", Fresh<Chain>},         {"heli/hook", Fresh<Hook>},
    {"heli/hookup", Fresh<HookUp>},       {"heli/shadow", Fresh<Shadow>},
    {"level1/tug", Fresh<Tug>},           {"level1/bag", Fresh<Bag>},
    {"level3/sink", Fresh<Sink>},         {"level3/ravi", Fresh<Boat>},
    {"heli/bag-score", Fresh<ScoreSack>},
};

} // namespace

std::span<const AnimationKind> HeliAnimations() {
    return kKinds;
}

} // namespace datagen
