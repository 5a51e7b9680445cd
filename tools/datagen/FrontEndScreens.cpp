// The backdrops around the board: the splash, the new-or-saved screen, the
// two selection screens and their exit dialog, the credits, and plain black.
#include "Pictograms.h"
#include "Screens.h"
#include "Sprites.h"

#include <cmath>
#include <cstdint>

namespace datagen {

namespace {

// The park seen from its gate: sky, hills and a lawn, shared by the front-end screens.
void PaintPark(Canvas& canvas) {
    canvas.Fill(palette::kSky);
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, 0, 250);
    cairo_curve_to(context, 160, 190, 300, 280, 460, 220);
    cairo_curve_to(context, 540, 195, 600, 215, 640, 230);
    cairo_line_to(context, 640, 480);
    cairo_line_to(context, 0, 480);
    cairo_close_path(context);
    canvas.FillAndOutline(palette::kGrass, 3);
    canvas.Ellipse({40, 30, 120, 70}, palette::kWhite, 2);
    canvas.Ellipse({440, 60, 540, 100}, palette::kWhite, 2);
}

// Spreads neighbouring numbers over all 32 bits (an integer hash finaliser).
uint32_t Scramble(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

void Title(Canvas& canvas, const Rect& rect, double size) {
    canvas.Box(rect, palette::kGold, 18, 3);
    canvas.Label("Tollbury Tykelet", rect, size);
}

// A button in the colour its place names, the same one its highlight lights up.
void Button(Canvas& canvas, const Manifest& manifest, std::string_view name) {
    if (const Place* place = manifest.FindPlace(name)) {
        DrawButton(canvas, place->rect, place->attributes.Text("label"),
                   palette::kPlayers[size_t(place->attributes.Number("colour")) % 4]);
    }
}

} // namespace

void PaintNewOrSaved(Canvas& canvas, const Manifest& manifest) {
    PaintPark(canvas);
    Title(canvas, {120, 60, 520, 140}, 40);
    Button(canvas, manifest, "newsaved.new");
    Button(canvas, manifest, "newsaved.saved");
}

void PaintSelection(Canvas& canvas, const Manifest& manifest) {
    PaintPark(canvas);
    // The greeter's door and the stage behind the curtain; signs, cars and the
    // player places they take are sprites, as both selection screens share this.
    const Rect& door = manifest.At("select.greeter");
    canvas.Box({door.left - 8, door.top - 8, door.right + 8, door.bottom + 4}, Hex(0xA1887F), 12);
    canvas.Box(door, Hex(0x5D4037), 50, 3);
    const Rect& stage = manifest.At("select.curtain");
    canvas.Box({stage.left - 6, stage.top - 6, stage.right + 6, stage.bottom + 6}, Hex(0xFFD54F),
               10);
    canvas.Box(stage, Hex(0x4A148C), 6);
    canvas.Label("Start", {stage.left, stage.bottom - 26, stage.right, stage.bottom}, 16,
                 palette::kWhite);
    canvas.FillRect({0, 290, 640, 380}, palette::kPath);
    const Rect& sign = manifest.At("select.sign");
    canvas.FillRect(
        {(sign.left + sign.right) / 2 - 4, sign.top, (sign.left + sign.right) / 2 + 4, 480},
        Hex(0x6D4C41));
}

void PaintSelectionExit(Canvas& canvas, const Manifest& manifest) {
    PaintSelection(canvas, manifest);
    canvas.Box({150, 150, 490, 340}, palette::kPaper, 20, 3);
    canvas.Label("Do you want to leave the park?", {170, 165, 470, 245}, 24);
    Button(canvas, manifest, "psdialog.leave");
    Button(canvas, manifest, "psdialog.stay");
}

void PaintSplash(Canvas& canvas, const Manifest&) {
    PaintPark(canvas);
    Title(canvas, {80, 110, 560, 210}, 52);
    canvas.Label("A board game at the fair", {120, 220, 520, 260}, 24, palette::kWhite);
    for (int colour = 0; colour < 4; ++colour) {
        const int x = 140 + colour * 100;
        canvas.Box({x, 330, x + 60, 370}, palette::kPlayers[colour], 12);
        canvas.Ellipse({x + 6, 362, x + 22, 378}, palette::kInk, 1);
        canvas.Ellipse({x + 38, 362, x + 54, 378}, palette::kInk, 1);
    }
    DrawPictogram(canvas, "ferris", {20, 250, 130, 360});
    DrawPictogram(canvas, "merry", {510, 250, 620, 360});
}

void PaintBlack(Canvas& canvas, const Manifest&) {
    canvas.Fill({0, 0, 0});
}

void PaintCredits(Canvas& canvas, const Manifest& manifest) {
    canvas.Fill(Hex(0x1A237E));
    for (uint32_t star = 0; star < 60; ++star) {
        // A hashed scatter: no rows or stripes, and the same picture on every run.
        const uint32_t hash = Scramble(star + 1);
        const int x = int(hash % 640);
        const int y = int((hash >> 10) % 300);
        const int size = 1 + int(hash >> 30);
        canvas.FillRect({x, y, x + size, y + size}, palette::kWhite);
    }
    const Rect& stage = manifest.At("credits.presenter");
    canvas.Ellipse({stage.left - 10, stage.bottom - 40, stage.right + 10, stage.bottom + 20},
                   Hex(0x5C6BC0), 3);
}

} // namespace datagen
