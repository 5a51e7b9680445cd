// The mini golf course: a lawn with a putting green, a ring of faint aiming
// lines from the tee to each target, the six obstacles on their blocks and
// the six flags in their holes, and the tee with its ball. The top corners
// and the bottom strip stay plain lawn for the clock, score and wallets.
#include "GolfArt.h"
#include "Screens.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <string>

namespace datagen {

namespace {

constexpr Colour kLawn = Hex(0x5DAE4B);
constexpr Colour kGreen = Hex(0x86D16A);
constexpr Colour kSnow = Hex(0xF4FBFF);
constexpr Colour kCanvasTan = Hex(0xE8C88F);
constexpr Colour kBrick = Hex(0xC8553D);
constexpr Colour kStone = Hex(0xA9A9B8);
constexpr Colour kStripe = Hex(0xFFD54F);
constexpr Colour kGlass = Hex(0x9ED8F7);
constexpr Colour kWood = Hex(0x8D6E63);

// Same order as kObstacles, igloo to office: GolfObstacleColour and DrawGolfObstacle both index
// with t / 2, so a change to one table needs the same change in the other.
constexpr std::array<Colour, 6> kObstacleColours{kSnow,  kCanvasTan, kBrick,
                                                 kStone, kStripe,    kGlass};

// Leaves a closed polygon as the current path, for the caller to fill. With no current point,
// cairo's first line_to acts as a move_to, so the new_path keeps the first point from being joined
// to an earlier shape.
void Path(Canvas& canvas, std::initializer_list<Point> points) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    for (const Point& point : points) {
        cairo_line_to(context, point.x, point.y);
    }
    cairo_close_path(context);
}

void Igloo(Canvas& canvas, const Rect& box) {
    cairo_t* context = canvas.Context();
    const double cx = (box.left + box.right) / 2.0;
    cairo_new_path(context);
    // y grows downwards, so the angles from pi to 2 pi sweep over the top, left foot to right
    // foot; closing the path adds the straight base.
    cairo_arc(context, cx, box.bottom - 4, box.Width() / 2.0 - 3, M_PI, 2 * M_PI);
    cairo_close_path(context);
    canvas.FillAndOutline(kSnow, 2);
    canvas.SetColour(Hex(0x90CAF9));
    cairo_set_line_width(context, 1.5);
    for (const double dy : {12.0, 24.0, 36.0}) {
        // Half the chord of the dome at height dy: at 12 it is sqrt(841 - 144), about 26.4, and at
        // 24 about 16.3. The 29 is the dome's radius in a box 64 wide (64 / 2 - 3), and another
        // width would need another number. The max keeps the root from a negative value when dy
        // exceeds 29, as 36 does.
        const double half = std::sqrt(std::max(0.0, 29.0 * 29.0 - dy * dy));
        cairo_move_to(context, cx - half, box.bottom - 4 - dy);
        cairo_line_to(context, cx + half, box.bottom - 4 - dy);
    }
    cairo_stroke(context);
}

void Teepee(Canvas& canvas, const Rect& box) {
    const double cx = (box.left + box.right) / 2.0;
    Path(canvas, {{cx, double(box.top + 2)},
                  {box.right - 6.0, box.bottom - 4.0},
                  {box.left + 6.0, box.bottom - 4.0}});
    canvas.FillAndOutline(kCanvasTan, 2);
    Path(canvas, {{cx - 16, box.bottom - 24.0},
                  {cx + 16, box.bottom - 24.0},
                  {cx + 18.5, box.bottom - 19.0},
                  {cx - 18.5, box.bottom - 19.0}});
    canvas.FillAndOutline(Hex(0xE53935), 1);
    cairo_t* context = canvas.Context();
    canvas.SetColour(kWood);
    cairo_set_line_width(context, 2);
    cairo_move_to(context, cx - 6, box.top - 2);
    cairo_line_to(context, cx + 6, box.top + 10);
    cairo_move_to(context, cx + 6, box.top - 2);
    cairo_line_to(context, cx - 6, box.top + 10);
    cairo_stroke(context);
}

void Windmill(Canvas& canvas, const Rect& box) {
    const double cx = (box.left + box.right) / 2.0;
    Path(canvas, {{cx - 9, box.top + 18.0},
                  {cx + 9, box.top + 18.0},
                  {cx + 15, box.bottom - 4.0},
                  {cx - 15, box.bottom - 4.0}});
    canvas.FillAndOutline(kBrick, 2);
    cairo_t* context = canvas.Context();
    const Point hub{cx, box.top + 18.0};
    for (int k = 0; k < 4; ++k) {
        // The sails stand on the diagonals, a quarter turn apart. (c, s) points along an arm and
        // (-s, c) across it, so each sail is 24 long and reaches 3 to one side of the arm and 7 to
        // the other. The highest corner lies about 22 above the hub, some 4 pixels over the top of
        // the box.
        const double a = M_PI / 4 + k * M_PI / 2;
        const double c = std::cos(a);
        const double s = std::sin(a);
        Path(canvas, {{hub.x + 3 * -s, hub.y + 3 * c},
                      {hub.x + 24 * c + 3 * -s, hub.y + 24 * s + 3 * c},
                      {hub.x + 24 * c + 7 * s, hub.y + 24 * s - 7 * c},
                      {hub.x + 7 * s, hub.y - 7 * c}});
        canvas.FillAndOutline(palette::kPaper, 1.2);
    }
    cairo_new_path(context);
    cairo_arc(context, hub.x, hub.y, 3, 0, 2 * M_PI);
    canvas.FillAndOutline(palette::kInk, 1);
}

void Castle(Canvas& canvas, const Rect& box) {
    const Rect wall{box.left + 6, box.top + 16, box.right - 6, box.bottom - 4};
    canvas.FillRect(wall, kStone);
    for (int k = 0; k < 5; ++k) {
        // Battlements 6 wide with gaps of 4. The last ends 48 from the wall's left side, which
        // fits the 52 of a box 64 wide.
        const int x = wall.left + 2 + k * 10;
        canvas.FillRect({x, wall.top - 7, x + 6, wall.top}, kStone);
    }
    canvas.Box(wall, kStone, 0, 2);
    cairo_t* context = canvas.Context();
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 1.5);
    cairo_move_to(context, box.left + 32, wall.top - 7);
    cairo_line_to(context, box.left + 32, box.top);
    cairo_stroke(context);
    Path(canvas, {{box.left + 32.0, double(box.top)},
                  {box.left + 44.0, box.top + 4.0},
                  {box.left + 32.0, box.top + 8.0}});
    canvas.FillAndOutline(palette::kPlayers[2], 1);
}

void Skelter(Canvas& canvas, const Rect& box) {
    const double cx = (box.left + box.right) / 2.0;
    const Rect tower{int(cx - 10), box.top + 12, int(cx + 10), box.bottom - 4};
    for (int y = tower.top, k = 0; y < tower.bottom; y += 7, ++k) {
        canvas.FillRect({tower.left, y, tower.right, std::min(y + 7, tower.bottom)},
                        k % 2 == 0 ? kStripe : Hex(0xE53935));
    }
    canvas.Box(tower, kStripe, 0, 0);
    cairo_t* context = canvas.Context();
    cairo_rectangle(context, tower.left, tower.top, tower.Width(), tower.Height());
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 2);
    cairo_stroke(context);
    Path(canvas, {{cx, double(box.top)}, {cx + 14, box.top + 12.0}, {cx - 14, box.top + 12.0}});
    canvas.FillAndOutline(palette::kPlayers[2], 1.5);
    // The slide winding round.
    canvas.SetColour(palette::kPaper);
    cairo_set_line_width(context, 3);
    for (int k = 0; k < 3; ++k) {
        // Each turn drops 8 from right to left and sticks out 4 past both sides, as if it passed
        // behind the tower; the last ends 38 below the tower's top.
        const double y = tower.top + 6 + k * 12;
        cairo_move_to(context, tower.left - 4, y + 8);
        cairo_line_to(context, tower.right + 4, y);
    }
    cairo_stroke(context);
}

void Office(Canvas& canvas, const Rect& box) {
    const Rect block{box.left + 10, box.top + 2, box.right - 10, box.bottom - 4};
    canvas.Box(block, Hex(0x607D8B), 2, 2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x = block.left + 6 + column * 13;
            const int y = block.top + 5 + row * 11;
            canvas.FillRect({x, y, x + 8, y + 7}, kGlass);
        }
    }
}

using ObstacleDrawing = void (*)(Canvas&, const Rect&);
constexpr std::array<ObstacleDrawing, 6> kObstacles{Igloo,  Teepee,  Windmill,
                                                    Castle, Skelter, Office};

} // namespace

void PaintGolfCourse(Canvas& canvas, const Manifest& manifest) {
    canvas.Fill(kLawn);
    const Point tee = GolfTee(manifest);
    canvas.Ellipse(Around(tee, 500, 380), kGreen, 0);
    cairo_t* context = canvas.Context();
    // Faint aiming lines: the arrow on the tee points along them.
    canvas.SetColour(Lighter(kGreen, 0.3));
    cairo_set_line_width(context, 2);
    const double dashes[] = {6, 6};
    cairo_set_dash(context, dashes, 2, 0);
    // The lines are laid down before the targets and the tee, which then cover their ends.
    for (int t = 0; t < kGolfTargets; ++t) {
        const Point hole = GolfTargetAt(manifest, t).hole;
        cairo_move_to(context, tee.x, tee.y);
        cairo_line_to(context, hole.x, hole.y);
    }
    cairo_stroke(context);
    // Cairo keeps a dash pattern until it is changed, so without this reset later strokes on the
    // canvas could come out dashed.
    cairo_set_dash(context, nullptr, 0, 0);
    for (int t = 0; t < kGolfTargets; ++t) {
        const GolfTarget target = GolfTargetAt(manifest, t);
        if (target.obstacle) {
            DrawGolfObstacle(canvas, target, t);
        } else {
            DrawGolfFlag(canvas, target, t, 0);
        }
    }
    canvas.Ellipse(Around(tee, 24, 12), Hex(0xB0BEC5), 1.5);
    DrawGolfBall(canvas, tee);
}

GolfTarget GolfTargetAt(const Manifest& manifest, int t) {
    // Two digits, so t 7 reads golf.t07 and t 11 reads golf.t11; the manifest must hold a place
    // for every t that is asked for.
    const std::string name = std::string("golf.t") + char('0' + t / 10) + char('0' + t % 10);
    const Place* place = manifest.FindPlace(name);
    return {place->rect,
            {double(place->attributes.Number("x")), double(place->attributes.Number("y"))},
            place->attributes.Text("kind") == "obstacle"};
}

Point GolfTee(const Manifest& manifest) {
    const Place* tee = manifest.FindPlace("golf.tee");
    return {double(tee->attributes.Number("x")), double(tee->attributes.Number("y"))};
}

Colour GolfObstacleColour(int t) {
    // t counts obstacles and flags together, so halving turns 0, 2, .. 10 into 0 to 5: t 6 gives
    // kStone, the castle's colour.
    return kObstacleColours[size_t(t / 2) % kObstacleColours.size()];
}

void DrawGolfHole(Canvas& canvas, Point centre, double radius) {
    canvas.Ellipse(Around(centre, 2 * radius, 1.4 * radius), Hex(0x10140F), 1);
}

void DrawGolfBall(Canvas& canvas, Point centre, double radius) {
    canvas.Ellipse(Around(centre, 2 * radius, 2 * radius), palette::kWhite, 1.2);
}

void DrawGolfObstacle(Canvas& canvas, const GolfTarget& target, int t) {
    // A gold rim marks what to aim at.
    canvas.Box(target.box, Lighter(kLawn, 0.1), 10, 0);
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    // The path is inset by half the line width of 3, so the rim's outer edge meets the edge of the
    // box.
    canvas.RoundedPath(target.box.left + 1.5, target.box.top + 1.5, target.box.Width() - 3,
                       target.box.Height() - 3, 9);
    canvas.SetColour(palette::kGold);
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
    kObstacles[size_t(t / 2) % kObstacles.size()](canvas, target.box);
    DrawGolfHole(canvas, target.hole, 6);
}

void DrawGolfFlag(Canvas& canvas, const GolfTarget& target, int t, double wave) {
    DrawGolfHole(canvas, target.hole, 5);
    const Rect& box = target.box;
    const double x = box.left + 3;
    // The pole is 4 wide and ends at the hole's height; x is its middle, so x + 2 below is the
    // edge the pennant hangs from.
    canvas.FillRect({box.left + 1, box.top, box.left + 5, int(target.hole.y)}, palette::kPaper);
    // Only the pennant's tip moves, up to 3 pixels either way: wave 0 puts it 7 below the box top,
    // wave pi / 2 puts it 10 below.
    const double flutter = 3 * std::sin(wave);
    Path(canvas, {{x + 2, double(box.top)},
                  {box.right - 1.0, box.top + 7 + flutter},
                  {x + 2, box.top + 15.0}});
    // t 1, 3, 5 and 7 take the four colours in turn, and 9 and 11 start over with the first two.
    canvas.FillAndOutline(palette::kPlayers[size_t(t / 2) % 4], 1.2);
}

} // namespace datagen
