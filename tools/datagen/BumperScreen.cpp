// The bumper cars' arenas: a floor inside a rubber rail, the two corner posts
// as big striped tyres the cars cannot enter, bunting along the top strip and
// a plain bottom strip for the wallets, the exit sign and the presenter. The
// second arena has a warmer floor and stands for the two throwers.
#include "Screens.h"
#include "Sprites.h"
#include "Track.h"

#include <cmath>

namespace datagen {

namespace {

constexpr Colour kSurround = Hex(0x2B2340);
constexpr Colour kRail = Hex(0x37323E);

// The disc is cut into 16 wedges of 22.5 degrees, red for even k and white for odd. The count has
// to stay even, or two wedges of one colour would meet where the last joins the first.
void Tyre(Canvas& canvas, Point centre, double radius) {
    cairo_t* context = canvas.Context();
    constexpr int kStripes = 16;
    for (int k = 0; k < kStripes; ++k) {
        cairo_new_path(context);
        cairo_move_to(context, centre.x, centre.y);
        cairo_arc(context, centre.x, centre.y, radius, k * 2 * M_PI / kStripes,
                  (k + 1) * 2 * M_PI / kStripes);
        cairo_close_path(context);
        canvas.SetColour(k % 2 == 0 ? Hex(0xE53935) : palette::kWhite);
        cairo_fill(context);
    }
    // A 4 wide pen on a circle of radius - 2 covers radius - 4 to radius, so the rim ends exactly
    // at the radius asked for and hides the wedges' outer edges.
    cairo_new_path(context);
    cairo_arc(context, centre.x, centre.y, radius - 2, 0, 2 * M_PI);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 4);
    cairo_stroke(context);
    cairo_new_path(context);
    cairo_arc(context, centre.x, centre.y, radius * 0.55, 0, 2 * M_PI);
    canvas.FillAndOutline(kRail, 3);
}

// Flags are 16 wide and start every 22, leaving gaps of 6, and one that would pass right is left
// out. From 70 to 280 they start at 74, 96 and so on up to 250, nine in all; the next, at 272,
// would end at 288.
void Bunting(Canvas& canvas, double left, double right) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, left, 10);
    cairo_line_to(context, right, 10);
    canvas.SetColour(palette::kPaper);
    cairo_set_line_width(context, 1.5);
    cairo_stroke(context);
    int k = 0;
    for (double x = left + 4; x + 16 <= right; x += 22, ++k) {
        cairo_new_path(context);
        cairo_move_to(context, x, 10);
        cairo_line_to(context, x + 16, 10);
        cairo_line_to(context, x + 8, 30);
        cairo_close_path(context);
        canvas.FillAndOutline(palette::kPlayers[size_t(k) % 4], 1.2);
    }
}

// A round platform under a thrower's feet, with a cart of what he throws.
void Stand(Canvas& canvas, const Rect& thrower, Colour awning) {
    // The platform reaches 4 below the thrower's rectangle and the cart 2 above it, so both show
    // past the rectangle's edges.
    const Rect platform{thrower.left + 2, thrower.bottom - 24, thrower.right - 2,
                        thrower.bottom + 4};
    canvas.Ellipse(platform, Hex(0xA1887F), 2.5);
    canvas.Ellipse(Grow(platform, -6), Hex(0xBCAAA4), 1.5);
    const Rect cart{thrower.left + 8, thrower.top - 2, thrower.right - 8, thrower.top + 12};
    canvas.Box(cart, awning, 4, 2);
}

// Paints from back to front: surround, floor, plate lines, rail, tyres, bunting, stands. The
// manifest must hold "bumper.arena", whose attributes give the tyres' radius and height.
void PaintArena(Canvas& canvas, const Manifest& manifest, Colour floor, bool stands) {
    canvas.Fill(kSurround);
    const Place* arenaPlace = manifest.FindPlace("bumper.arena");
    const Rect arena = arenaPlace->rect;
    const double radius = arenaPlace->attributes.Number("radius");
    const double postY = arenaPlace->attributes.Number("y");
    canvas.FillRect(arena, floor);
    // Floor plates, faintly.
    cairo_t* context = canvas.Context();
    canvas.SetColour(Lighter(floor, 0.12));
    cairo_set_line_width(context, 1);
    // Both loops only add segments to one path, which the single stroke below draws. The half
    // pixel centres each 1 wide line on a pixel column or row, so it stays sharp instead of
    // smearing over two.
    for (int x = arena.left + 50; x < arena.right; x += 50) {
        cairo_move_to(context, x + 0.5, arena.top);
        cairo_line_to(context, x + 0.5, arena.bottom);
    }
    for (int y = arena.top + 45; y < arena.bottom; y += 45) {
        cairo_move_to(context, arena.left, y + 0.5);
        cairo_line_to(context, arena.right, y + 0.5);
    }
    cairo_stroke(context);
    // The 4 wide stroke runs 2 inside the edge and so fills the arena's outermost 4 pixels, over
    // the ends of the plate lines.
    cairo_rectangle(context, arena.left + 2, arena.top + 2, arena.Width() - 4, arena.Height() - 4);
    canvas.SetColour(kRail);
    cairo_set_line_width(context, 4);
    cairo_stroke(context);
    // The centres lie on the picture's left and right edges, so just the inner half of each tyre
    // shows.
    Tyre(canvas, {0, postY}, radius);
    Tyre(canvas, {double(canvas.Width()), postY}, radius);
    Bunting(canvas, 70, 280);
    Bunting(canvas, 360, 532);
    if (stands) {
        Stand(canvas, manifest.At("bumper.rerur"), Hex(0xF48FB1));
        Stand(canvas, manifest.At("bumper.ravi"), Hex(0xFFC1E3));
    }
}

} // namespace

void PaintBumperLevel1(Canvas& canvas, const Manifest& manifest) {
    PaintArena(canvas, manifest, Hex(0x7F93AD), false);
}

void PaintBumperLevel2(Canvas& canvas, const Manifest& manifest) {
    PaintArena(canvas, manifest, Hex(0xA67C52), true);
}

} // namespace datagen
