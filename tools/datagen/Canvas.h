// The house style of the data set: a 640 by 480 Cairo picture with flat bright
// colours, rounded shapes with dark outlines and DejaVu labels that shrink and
// wrap to fit their box.
#pragma once

#include "Encoders.h"
#include "Manifest.h"

#include <cstdint>
#include <span>
#include <string_view>

#include <cairo.h>

namespace datagen {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Colour Hex(uint32_t rgb) {
    return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
            double(rgb & 0xFF) / 255.0};
}

namespace palette {
constexpr Colour kInk = Hex(0x2A1E3A); // outlines and text
constexpr Colour kPaper = Hex(0xFFF8E7);
constexpr Colour kWhite = Hex(0xFFFFFF);
constexpr Colour kGrass = Hex(0x7CC45A);
constexpr Colour kPath = Hex(0xF2D9A0);
constexpr Colour kSky = Hex(0x8FD3F4);
constexpr Colour kStage = Hex(0x6B4A8E);
constexpr Colour kGold = Hex(0xFFC928);
// Player colours in colour-id order: red, yellow, blue, green.
constexpr Colour kPlayers[4] = {Hex(0xE53935), Hex(0xFDD835), Hex(0x1E88E5), Hex(0x43A047)};
} // namespace palette

class Canvas {
public:
    // transparent: ARGB, cleared to nothing (sprite frames); else opaque RGB.
    explicit Canvas(int width = 640, int height = 480, bool transparent = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(Colour colour);
    // Back to fully transparent (or black, for an opaque picture).
    void Clear();
    void FillRect(const Rect& rect, Colour colour);
    // A rounded box with the dark outline inside the rectangle.
    void Box(const Rect& rect, Colour fill, double radius = 8, double outline = 2.5);
    void Ellipse(const Rect& rect, Colour fill, double outline = 2.5);
    // Text centred in rect, in the largest size up to maxSize that fits,
    // wrapped at spaces, after hyphens and at '\n'.
    void Label(std::string_view text, const Rect& rect, double maxSize,
               Colour colour = palette::kInk, bool bold = true);
    // The size Label draws text in (and leaves the context set to that font).
    double LabelSize(std::string_view text, const Rect& rect, double maxSize, bool bold = true);
    // Fills the current Cairo path and strokes it in the outline style.
    void FillAndOutline(Colour fill, double outline = 2.5);
    void SetColour(Colour colour);
    // A rounded rectangle as the current Cairo path.
    void RoundedPath(double x, double y, double w, double h, double radius);

    // Covers this picture with another of the same size.
    void Paste(const Canvas& other);

    cairo_t* Context() { return m_context; }
    RgbImage Image() const;
    // With straight alpha, for pictures drawn on a transparent canvas.
    RgbaImage ImageWithAlpha() const;
    int Width() const;
    int Height() const;
    // Cairo's pixels, row by row without padding: premultiplied ARGB (or xRGB).
    std::span<const uint32_t> Pixels() const;

private:
    cairo_surface_t* m_surface;
    cairo_t* m_context;
};

} // namespace datagen
