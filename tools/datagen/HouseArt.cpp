/*
 * Paints areas defined by a yes-or-no test on each pixel, and a ghost made of curves. FillWhere
 * turns the test into rows of rectangles; PaintWalls calls it twice with InPassage, which asks the
 * house's own polygons, the second time over the first. DrawGhost stands apart and works from its
 * arguments alone.
 */
#include "HouseArt.h"

#include "Sprites.h"
#include "activities/house/HouseRules.h"

#include <cmath>

namespace datagen {

namespace {

constexpr Colour kWall = Hex(0x6D5D7E);
constexpr Colour kWallTop = Hex(0xA898BA);

bool InPassage(int x, int y, int first, int last) {
    const auto rooms = house::MapOf(1).rooms;
    for (int passage = first; passage <= last; ++passage) {
        if (house::InPolygon(rooms[size_t(passage)], x, y)) {
            return true;
        }
    }
    return false;
}

} // namespace

void FillWhere(Canvas& canvas, const Rect& rect, const std::function<bool(int, int)>& inside,
               Colour colour) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    for (int y = int(rect.top); y < int(rect.bottom); ++y) {
        int start = -1;
        for (int x = int(rect.left); x <= int(rect.right); ++x) {
            // The scan goes one step past the last pixel, where in is false, so a run touching the
            // right edge is closed as well: pixels 2 to 4 of a rect ending at 5 give a rectangle
            // at 2, 3 wide. A start of -1 stands for no open run, so x must not be negative.
            const bool in = x < int(rect.right) && inside(x, y);
            if (in && start < 0) {
                start = x;
            } else if (!in && start >= 0) {
                cairo_rectangle(context, start, y, x - start, 1);
                start = -1;
            }
        }
    }
    canvas.SetColour(colour);
    cairo_fill(context);
}

void PaintWalls(Canvas& canvas, const Rect& rect, int first, int last) {
    FillWhere(
        canvas, rect, [&](int x, int y) { return InPassage(x, y, first, last); }, kWall);
    // Lights pixels with no passage 3 above or 3 below: for a passage over rows 100 to 119, rows
    // 100 to 102 and 117 to 119. Testing the passages together leaves no line where two of them
    // join.
    FillWhere(
        canvas, rect,
        [&](int x, int y) {
            return InPassage(x, y, first, last) &&
                   (!InPassage(x, y - 3, first, last) || !InPassage(x, y + 3, first, last));
        },
        kWallTop);
}

void DrawGhost(Canvas& canvas, Point centre, double width, double height, double bob) {
    cairo_t* context = canvas.Context();
    const double w = width / 2;
    const double top = centre.y - height / 2;
    const double hem = centre.y + height / 2 - height * 0.12;
    cairo_new_path(context);
    cairo_move_to(context, centre.x - w, hem);
    cairo_line_to(context, centre.x - w, top + w);
    cairo_arc(context, centre.x, top + w, w, M_PI, 2 * M_PI);
    cairo_line_to(context, centre.x + w, hem);
    constexpr int kWaves = 4;
    for (int k = kWaves; k > 0; --k) {
        const double x0 = centre.x - w + 2 * w * k / kWaves;
        const double x1 = centre.x - w + 2 * w * (k - 1) / kWaves;
        // The dip swings between 0.2 and 1 times the 12 per cent kept free under hem, so the waves
        // stay within height. Adding k puts neighbours one radian apart.
        const double dip = height * 0.12 * (0.6 + 0.4 * std::sin(bob + k));
        cairo_curve_to(context, x0, hem + dip, x1, hem + dip, x1, hem);
    }
    cairo_close_path(context);
    canvas.FillAndOutline(Hex(0xF4F1FF), std::max(1.0, width / 28));
    const double eye = width * 0.12;
    for (const double side : {-1.0, 1.0}) {
        canvas.Ellipse(
            Around({centre.x + side * width * 0.18, top + height * 0.36}, eye, eye * 1.5),
            palette::kInk, 0);
    }
    canvas.Ellipse(Around({centre.x, top + height * 0.58}, width * 0.2, height * 0.14),
                   palette::kInk, 0);
}

} // namespace datagen
