// The helicopter's harbour: a stone quay along the top (the clock and the
// score sit on it), open water with the four tug lanes as faint lighter
// bands, each marked by a buoy at both ends, and a sandy beach along the
// bottom for the wallets, the exit sign and the presenter.
#include "Screens.h"
#include "Sprites.h"

#include <cmath>

namespace datagen {

namespace {

constexpr Colour kWater = Hex(0x2F80C8);
constexpr Colour kQuay = Hex(0x9E8F7E);
constexpr Colour kSand = Hex(0xF1D9A0);
constexpr int kWaterTop = 66;
constexpr int kWaterBottom = 440;

void Ripples(Canvas& canvas) {
    cairo_t* context = canvas.Context();
    canvas.SetColour(Lighter(kWater, 0.25));
    cairo_set_line_width(context, 1.5);
    for (int row = 0; row < 18; ++row) {
        const double y = kWaterTop + 14 + row * 21;
        for (int k = 0; k < 9; ++k) {
            const double x = 30 + k * 72 + (row % 2) * 36;
            cairo_new_path(context);
            cairo_arc(context, x, y, 9, M_PI * 1.15, M_PI * 1.85);
            cairo_stroke(context);
        }
    }
}

void Buoy(Canvas& canvas, Point at) {
    canvas.Ellipse(Around({at.x, at.y + 4}, 14, 6), Lighter(kWater, 0.3), 0);
    canvas.Ellipse(Around(at, 10, 12), Hex(0xE53935), 1.5);
    canvas.FillRect(Rect{int(at.x) - 5, int(at.y) - 1, int(at.x) + 5, int(at.y) + 2},
                    palette::kWhite);
}

void Quay(Canvas& canvas) {
    canvas.FillRect(Rect{0, 0, 640, kWaterTop}, kQuay);
    cairo_t* context = canvas.Context();
    canvas.SetColour(Hex(0x6D6254));
    cairo_set_line_width(context, 1.5);
    for (int row = 0; row < 3; ++row) {
        const double y = 4 + row * 20.0;
        cairo_move_to(context, 0, y + 20);
        cairo_line_to(context, 640, y + 20);
        for (double x = (row % 2) * 20.0; x < 640; x += 40) {
            cairo_move_to(context, x, y);
            cairo_line_to(context, x, y + 20);
        }
    }
    cairo_stroke(context);
    // Bollards with their ropes, clear of the clock and the score.
    for (const double x : {120.0, 240.0, 400.0, 520.0}) {
        canvas.Box(Rect{int(x) - 8, 42, int(x) + 8, 62}, Hex(0x37474F), 4, 1.5);
    }
}

void Beach(Canvas& canvas) {
    canvas.FillRect(Rect{0, kWaterBottom, 640, 480}, kSand);
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    for (int x = 0; x <= 640; x += 8) {
        cairo_line_to(context, x, kWaterBottom + 3 * std::sin(x / 20.0));
    }
    cairo_line_to(context, 640, kWaterBottom - 4);
    cairo_line_to(context, 0, kWaterBottom - 4);
    cairo_close_path(context);
    canvas.SetColour(palette::kWhite);
    cairo_fill(context);
}

} // namespace

void PaintHeliHarbour(Canvas& canvas, const Manifest& manifest) {
    canvas.Fill(kWater);
    Ripples(canvas);
    for (const Place* lane : manifest.PlacesStartingWith("heli.lane")) {
        const int y = lane->attributes.Number("y");
        canvas.FillRect(Rect{0, y - 6, 640, y + 6}, Lighter(kWater, 0.12));
        Buoy(canvas, {12, y + 18.0});
        Buoy(canvas, {628, y + 18.0});
    }
    Quay(canvas);
    Beach(canvas);
}

} // namespace datagen
