// The board backdrop: the ring of 32 labelled squares, the rides beside their
// squares, the booth strips, the central plaza and the plain HUD band.
#include "Pictograms.h"
#include "Screens.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace datagen {

namespace {

// One fill per pair of booths (group 0..7).
constexpr std::array<Colour, 8> kGroupColours{Hex(0xF8BBD0), Hex(0xB3E5FC), Hex(0xC8E6C9),
                                              Hex(0xFFE0B2), Hex(0xD1C4E9), Hex(0xFFF59D),
                                              Hex(0xB2DFDB), Hex(0xFFCCBC)};

constexpr std::array<std::pair<std::string_view, Colour>, 6> kKindColours{{
    {"GO", palette::kWhite},
    {"CHANCE", Hex(0xFFA726)},
    {"SHOW", Hex(0xCE93D8)},
    {"LUNCH", Hex(0xFFECB3)},
    {"LOOSE_CHANGE", palette::kGold},
    {"GO_TO_LUNCH", Hex(0xF48FB1)},
}};

Colour SquareColour(const Place& square) {
    const std::string kind = square.attributes.Text("kind");
    if (square.attributes.Has("group")) {
        return kGroupColours[size_t(square.attributes.Number("group")) % kGroupColours.size()];
    }
    if (kind == "RAIL") {
        return palette::kPlayers[size_t(square.attributes.Number("colour")) % 4];
    }
    for (const auto& [name, colour] : kKindColours) {
        if (name == kind) {
            return colour;
        }
    }
    return palette::kPaper;
}

// A ride's or show's square says what it costs.
std::string SquareText(const Place& square) {
    std::string text = square.attributes.Text("label");
    if (square.attributes.Has("booth") || square.attributes.Text("kind") == "SHOW") {
        const int price = square.attributes.Number("amount");
        text += "\n" + std::to_string(price) + (price == 1 ? " coin" : " coins");
    }
    return text;
}

constexpr double kSquareTextSize = 11;

Rect Inset(const Rect& rect, int by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

} // namespace

void PaintBoard(Canvas& canvas, const Manifest& manifest) {
    canvas.Fill(palette::kGrass);
    canvas.Box(manifest.At("board.field"), palette::kPath, 28, 3);
    canvas.Label("Tollbury Tykelet", {140, 182, 500, 210}, 26, Hex(0xB0702A));
    const Rect& die = manifest.At("board.die");
    canvas.Ellipse({die.left - 10, die.top - 10, die.right + 10, die.bottom + 10}, Hex(0xFFE082));
    canvas.Box(Inset(manifest.At("board.pot"), -2), Hex(0xD7CCC8), 10);
    canvas.Box(manifest.At("board.glass"), Hex(0xE3F2FD), 12);

    // Every square's label in one size: the largest in which they all fit.
    const std::vector<const Place*> squares = manifest.PlacesStartingWith("board.sq");
    double size = kSquareTextSize;
    for (const Place* square : squares) {
        size = std::min(size, canvas.LabelSize(SquareText(*square), Inset(square->rect, 2), size));
    }
    for (const Place* square : squares) {
        canvas.Box(Inset(square->rect, 1), SquareColour(*square), 7);
        canvas.Label(SquareText(*square), Inset(square->rect, 2), size);
    }
    for (const Place* strip : manifest.PlacesStartingWith("board.strip")) {
        canvas.Box(strip->rect, Hex(0xECEFF1), 3, 1.5);
    }
    for (const Place* ride : manifest.PlacesStartingWith("board.ride")) {
        if (!ride->attributes.Has("stem")) {
            continue;
        }
        canvas.Box(Inset(ride->rect, 1), palette::kPaper, 8);
        DrawPictogram(canvas, ride->attributes.Text("stem"), Inset(ride->rect, 5));
    }
    for (const Place* scenery : manifest.PlacesStartingWith("board.scenery")) {
        DrawPictogram(canvas, "tree", Inset(scenery->rect, 4));
    }

    // The HUD band stays plain: the presenter, the wallets and the exit sign stand on it.
    const Rect& band = manifest.At("board.band");
    canvas.FillRect(band, palette::kStage);
    canvas.FillRect({band.left, band.top, band.right, band.top + 4}, palette::kGold);
}

} // namespace datagen
