// The haunted house's animations: the vacuum cleaner seen from above in 16
// headings (and dizzy when stunned) with its nozzle boxes, the ghosts
// floating, appearing out of a swirl, being sucked up, escaping and passing
// through walls, the suit of armour, the four swinging doors, the wall arms
// drawn over the hoover, and Ravi and Rerur flapping in their bat capes.
#include "Animations.h"
#include "HouseArt.h"
#include "Sprites.h"
#include "activities/house/HouseRules.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace datagen {

namespace {

constexpr double kTurn = 2 * M_PI;
constexpr Colour kHooverBody = Hex(0xE53935);
constexpr Colour kHooverHead = Hex(0x455A64);
constexpr Colour kMetal = Hex(0xB0BEC5);
constexpr Colour kSwirl = Hex(0x9C7BD6);

// A single invisible pixel: a frame that shows nothing.
Rect Dot(Point at) {
    return Rect{int(at.x), int(at.y), int(at.x) + 1, int(at.y) + 1};
}

// Step k of n faces the middle of its sector, measured from straight down
// turning through left: direction (-sin, cos).
double Heading(const Shot& shot) {
    return kTurn * (shot.step + 0.5) / shot.steps;
}

// ---- The hoover: a round red canister, its hose and a wide grey nozzle ahead.
void Hoover(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    PinBox(canvas, box);
    ClipTo(canvas, box);
    const Point centre = Centre(box);
    const bool dizzy = shot.Seq().name == "DEFAULT";
    cairo_t* context = canvas.Context();
    cairo_translate(context, centre.x, centre.y);
    // In these coordinates the nozzle points along +y.
    cairo_rotate(context, Heading(shot));
    canvas.Ellipse(Rect{-13, -17, -5, -9}, palette::kInk, 0); // wheels
    canvas.Ellipse(Rect{5, -17, 13, -9}, palette::kInk, 0);
    canvas.Ellipse(Rect{-14, -16, 14, 10}, dizzy ? Hex(0xB0736F) : kHooverBody, 1.5);
    canvas.Ellipse(Rect{-6, -9, 6, 3}, Lighter(kHooverBody, 0.5), 1.2);
    cairo_new_path(context);
    cairo_move_to(context, 0, 6);
    cairo_curve_to(context, 6, 10, -6, 13, 0, 16);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
    canvas.RoundedPath(-12, 15, 24, 8, 3);
    canvas.FillAndOutline(kHooverHead, 1.2);
    cairo_identity_matrix(context);
    if (dizzy) {
        for (int k = 0; k < 3; ++k) {
            const double a = kTurn * (k / 3.0 + shot.step / 16.0);
            DrawStar(canvas, {centre.x + 12 * std::cos(a), centre.y - 4 + 6 * std::sin(a)}, 4,
                     palette::kGold);
        }
    }
}

// ---- Hit boxes, never drawn.
void HitBox(Canvas& canvas, Shot& shot) {
    PinBox(canvas, shot.Where());
}

void Ghost(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    const double bob = std::sin(kTurn * shot.step / shot.steps) * 2;
    const Point centre = Centre(box);
    DrawGhost(canvas, {centre.x, centre.y + bob}, 36, 40, kTurn * shot.step / shot.steps);
}

// ---- Sucked up: spinning into the nozzle while it shrinks to a dot.
void Sucked(Canvas& canvas, Shot& shot) {
    const Point centre = Centre(shot.Where());
    const double size = 1 - 0.85 * shot.Phase();
    cairo_t* context = canvas.Context();
    cairo_translate(context, centre.x, centre.y);
    cairo_rotate(context, shot.Phase() * kTurn);
    cairo_translate(context, -centre.x, -centre.y);
    DrawGhost(canvas, centre, std::max(6.0, 36 * size), std::max(6.0, 40 * size));
}

// A swirl of dots round a spot, turning and opening out with age 0..1.
void Swirl(Canvas& canvas, Point at, double age) {
    for (int k = 0; k < 10; ++k) {
        const double a = kTurn * k / 10 + age * kTurn;
        const double r = 8 + 14 * age;
        DrawFaded(canvas, 1 - 0.6 * age, [&] {
            canvas.Ellipse(
                Around({at.x + r * std::cos(a), at.y + r * 0.6 * std::sin(a) + 10}, 5, 5), kSwirl,
                0);
        });
    }
}

// ---- A ghost rising out of a swirl at its entry spot, ending centred on it.
// A figure rising out of a swirl at its entry spot and ending on it; the
// figure is drawn at a point with a scale. "DEFAULT" shows nothing.
void RiseAtSpot(Canvas& canvas, Shot& shot,
                const std::function<void(Point at, double scale)>& figure) {
    const Rect box = shot.Where();
    const Point spot = Centre(box);
    if (shot.Seq().name == "DEFAULT") {
        PinBox(canvas, Dot(spot));
        return;
    }
    ClipTo(canvas, box);
    const double t = shot.Phase();
    Swirl(canvas, spot, t);
    DrawFaded(canvas, 0.3 + 0.7 * t, [&] {
        figure({spot.x, spot.y + 16 * (1 - t)}, 0.4 + 0.6 * t);
    });
}

void Generate(Canvas& canvas, Shot& shot) {
    RiseAtSpot(canvas, shot,
               [&](Point at, double scale) { DrawGhost(canvas, at, 36 * scale, 40 * scale); });
}

// ---- Leaving: level 1 through the back wall (shrinking away), levels 2 and
// 3 gliding through a wall to the point the game puts it back.
void Leave(Canvas& canvas, Shot& shot) {
    const Point centre = Centre(shot.Where());
    const double t = shot.Phase();
    const bool room = shot.file.path.find("level1") != std::string::npos;
    if (room) {
        if (shot.step + 1 == shot.steps) {
            PinBox(canvas, Dot(centre));
            return;
        }
        const double side = shot.sequence == 0 ? -1 : 1;
        const double size = 1 - t;
        DrawFaded(canvas, 1 - 0.5 * t, [&] {
            DrawGhost(canvas, {centre.x + side * 24 * t, centre.y - 24 * t}, 36 * size, 40 * size);
        });
        return;
    }
    const house::IPoint offset = house::PassageOffset(int32_t(shot.sequence) + 6);
    const Point at{centre.x - offset.x * t, centre.y - offset.y * t};
    const bool inWall = shot.step > 0 && shot.step + 1 < shot.steps;
    DrawFaded(canvas, inWall ? 0.45 : 1, [&] { DrawGhost(canvas, at, 36, 40); });
}

// ---- The suit of armour: helmet with a visor, breastplate, arms and legs.
void Knight(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    const std::string& name = shot.Seq().name;
    const double t = shot.Phase();
    double shake = 0;
    int lift = 0;
    if (name == "BANG") {
        shake = (shot.step % 2 == 0 ? -2 : 2);
    } else if (name == "STEPS") {
        lift = shot.step % 2 == 0 ? 2 : 0;
    }
    cairo_t* context = canvas.Context();
    ClipTo(canvas, box);
    cairo_translate(context, box.left + shake, box.top);
    const Colour steel = kMetal;
    const Colour dark = Hex(0x607D8B);
    // legs, one lifted while it shuffles
    canvas.Box(Rect{12, 50 - lift, 19, 69 - lift}, dark, 2, 1.2);
    canvas.Box(Rect{21, 50, 28, 69}, dark, 2, 1.2);
    // arms
    canvas.Box(Rect{4, 26, 11, 50}, dark, 3, 1.2);
    canvas.Box(Rect{29, 26, 36, 50}, dark, 3, 1.2);
    // body
    canvas.Box(Rect{10, 22, 30, 52}, steel, 5, 1.5);
    // helmet and plume
    canvas.Ellipse(Rect{7, 10, 17, 16}, Hex(0xC62828), 1);
    canvas.Box(Rect{12, 4, 28, 24}, steel, 6, 1.5);
    const bool blink = name == "DEFAULT" && (shot.step == 3 || shot.step == 4);
    canvas.FillRect(Rect{14, 12, 26, blink ? 13 : 16}, palette::kInk);
    if (name == "GHOST") {
        const double peep = std::sin(t * M_PI);
        DrawGhost(canvas, {20, 8 - 10 * peep}, 16, 18);
    }
    if (name == "BANG") {
        DrawStar(canvas, {4, 8}, 4, palette::kGold);
        DrawStar(canvas, {36, 14}, 4, palette::kGold);
    }
}

// ---- Doors: a brown leaf from the hinge along the doorway, swung up to 90 degrees.
void Door(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    PinBox(canvas, box);
    const Place* place = shot.manifest.FindPlace(shot.PlaceName());
    const Point hinge = Centre(box);
    const double x2 = place ? place->attributes.Decimal("x2", hinge.x) : hinge.x;
    const double y2 = place ? place->attributes.Decimal("y2", hinge.y) : hinge.y;
    const std::string& name = shot.Seq().name;
    const double t = double(shot.step + 1) / shot.steps;
    double angle = 0;
    if (name == "OPEN_CLOCK") {
        angle = t;
    } else if (name == "OPEN_ANTIC") {
        angle = -t;
    } else if (name == "CLOSE_CLOC") {
        angle = 1 - t;
    } else if (name == "CLOSE_ANTI") {
        angle = t - 1;
    }
    cairo_t* context = canvas.Context();
    cairo_translate(context, hinge.x, hinge.y);
    cairo_rotate(context, std::atan2(y2 - hinge.y, x2 - hinge.x) + angle * M_PI / 2);
    const int leaf = int(std::lround(std::hypot(x2 - hinge.x, y2 - hinge.y)));
    canvas.RoundedPath(0, -3, leaf, 6, 2);
    canvas.FillAndOutline(Hex(0x8D5A3B), 1.2);
    canvas.Ellipse(Rect{leaf - 9, -2, leaf - 5, 2}, palette::kGold, 0);
    canvas.Ellipse(Rect{-3, -3, 3, 3}, palette::kInk, 0);
}

// ---- Wall arms: the passages' own pixels, to be drawn over the hoover.
void WallPiece(Canvas& canvas, Shot& shot) {
    // Arm i is passages (10, 11), (8, 9), (6, 7), (4, 5).
    const int first = 10 - 2 * int(shot.sequence);
    PaintWalls(canvas, shot.Where(), first, first + 1);
}

// Ravi (blue cape) or Rerur (pink cape) with bat wings at flap 0..1.
void DrawFlyer(Canvas& canvas, Point centre, double scale, bool rerur, double flap) {
    const Colour cape = rerur ? Hex(0xEC64A6) : Hex(0x1E88E5);
    const Colour hair = rerur ? Hex(0xFF8F00) : Hex(0x4E342E);
    cairo_t* context = canvas.Context();
    cairo_save(context);
    cairo_translate(context, centre.x, centre.y);
    cairo_scale(context, scale, scale);
    for (const double side : {-1.0, 1.0}) {
        cairo_new_path(context);
        cairo_move_to(context, side * 4, 0);
        cairo_line_to(context, side * 21, -8 + 14 * flap);
        cairo_line_to(context, side * 16, 4 + 4 * flap);
        cairo_line_to(context, side * 11, 2 + 6 * flap);
        cairo_line_to(context, side * 6, 10);
        cairo_close_path(context);
        canvas.FillAndOutline(cape, 1.2);
    }
    canvas.Box(Rect{-6, 0, 6, 18}, cape, 4, 1.2);
    canvas.Ellipse(Rect{-8, -16, 8, 2}, Hex(0xFFCC99), 1.2);
    cairo_new_path(context);
    cairo_arc(context, 0, -8, 8, M_PI, 2 * M_PI);
    cairo_close_path(context);
    canvas.FillAndOutline(hair, 1.2);
    canvas.Ellipse(Rect{-5, -7, -2, -4}, palette::kInk, 0);
    canvas.Ellipse(Rect{2, -7, 5, -4}, palette::kInk, 0);
    cairo_restore(context);
}

void Flap(Canvas& canvas, Shot& shot) {
    const Point centre = Centre(shot.Where());
    DrawFlyer(canvas, centre, 1, shot.sequence == 1, shot.step % 2 == 0 ? 0 : 1);
}

void Appear(Canvas& canvas, Shot& shot) {
    const bool rerur = shot.Seq().name.find("RERUR") == 0;
    RiseAtSpot(canvas, shot,
               [&](Point at, double scale) { DrawFlyer(canvas, at, scale, rerur, shot.step % 2); });
}

void Icon(Canvas& canvas, Shot& shot) {
    DrawGhost(canvas, Centre(shot.Where()), 32, 36);
}

// Each step starts from a clean drawing state: no clip or move left over
// from the step before.
template <AnimationDrawing draw>
void Isolated(Canvas& canvas, Shot& shot) {
    cairo_save(canvas.Context());
    draw(canvas, shot);
    cairo_restore(canvas.Context());
}

constexpr std::array<AnimationKind, 13> kKinds{{
    {"level#/hoover", Isolated<Hoover>},
    {"level#/hoovercol", Isolated<HitBox>},
    {"level#/ghost", Isolated<Ghost>},
    {"level#/ghostcol", Isolated<HitBox>},
    {"level#/ghostsuk", Isolated<Sucked>},
    {"level#/generate", Isolated<Generate>},
    {"level#/ghostxit", Isolated<Leave>},
    {"level#/knight", Isolated<Knight>},
    {"level2/door????", Isolated<Door>},
    {"level2/wallbits", Isolated<WallPiece>},
    {"level3/andysandygen", Isolated<Appear>},
    {"level3/andysandyflap", Isolated<Flap>},
    {"house/scoreicon", Isolated<Icon>},
}};

} // namespace

std::span<const AnimationKind> HouseAnimations() {
    return kKinds;
}

} // namespace datagen
