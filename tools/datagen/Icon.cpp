/*
 * Draws the game's icon and writes it once per entry of kIconSizes. MakeIcons gives each size a
 * square canvas of its own, has DrawIcon paint it from fractions of the side, and stops at the
 * first write that fails, leaving the files already written in place.
 */
#include "Icon.h"

#include "Generator.h"
#include "Pictograms.h"
#include "Sprites.h"

namespace datagen {

namespace {

// Lengths in fractions of the icon's side.
void DrawIcon(Canvas& canvas) {
    const double side = canvas.Width();
    // Rounds to the nearest pixel: at side 32, 0.7 gives 22.4 and so 22, while 0.74 gives 23.68
    // and so 24.
    const auto at = [side](double u) { return int(u * side + 0.5); };
    cairo_t* cr = canvas.Context();

    // The tile: sky over grass, clipped to its rounded shape, then outlined.
    const double inset = 0.035 * side;
    const double tile = side - 2 * inset;
    cairo_new_path(cr);
    canvas.RoundedPath(inset, inset, tile, tile, 0.22 * side);
    cairo_save(cr);
    // Clipping must keep the path, as the fill below still needs it.
    cairo_clip_preserve(cr);
    canvas.SetColour(palette::kSky);
    cairo_fill(cr);
    canvas.FillRect({0, at(0.72), at(1), at(1)}, palette::kGrass);
    canvas.FillRect({0, at(0.7), at(1), at(0.74)}, palette::kPath);
    cairo_restore(cr);

    DrawPictogram(canvas, "ferris", {at(0.16), at(0.08), at(0.84), at(0.76)});
    DrawParkedCar(canvas, {at(0.08), at(0.56), at(0.62), at(0.9)}, 0);
    DrawDie(canvas, {0.76 * side, 0.74 * side}, 0.26 * side, 5, -0.25);

    // The fill used up the first path, so the outline needs it again, now unclipped.
    cairo_new_path(cr);
    canvas.RoundedPath(inset, inset, tile, tile, 0.22 * side);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(cr, 0.035 * side);
    cairo_stroke(cr);
}

} // namespace

std::string MakeIcons(const std::filesystem::path& folder) {
    for (const int size : kIconSizes) {
        Canvas canvas(size, size, true);
        DrawIcon(canvas);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string error = WriteFile(folder / "hicolor" / name / "apps" / "tykelet.png",
                                            EncodePngRgba(canvas.ImageWithAlpha()));
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

} // namespace datagen
