/*
 * Draws shapes and fitted text on one Cairo image surface and hands the pixels out in several
 * layouts. The shape methods lay a path on the shared context and then fill or stroke it, which
 * uses the path up. Text takes two passes: LabelSize tries sizes by wrapping the text at each, and
 * Label wraps once more at the size found and draws the lines. Colour, font and path are state of
 * the context and carry over from call to call, and the pixel readers flush the surface first.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace datagen {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The two DejaVu faces, loaded once; Cairo locks a face while it uses it.
struct Fonts {
    Fonts() {
        FT_Init_FreeType(&library);
        regular = Load("DejaVuSans.ttf");
        bold = Load("DejaVuSans-Bold.ttf");
    }
    cairo_font_face_t* Load(const char* name) {
        FT_Face face = nullptr;
        // A face that cannot be opened gives null, which Cairo takes as a request for its default
        // font, so labels are still drawn but with other widths.
        if (FT_New_Face(library, (std::string(kFontFolder) + name).c_str(), 0, &face) != 0) {
            return nullptr;
        }
        // Cairo goes on using the FT_Face behind the font face, so it must not be released here.
        return cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    FT_Library library = nullptr;
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};

// The fonts are loaded on the first call and shared by every canvas from then on.
const Fonts& TheFonts() {
    static const Fonts fonts;
    return fonts;
}

// Greedy word wrap at the current font size.
// Lines of text no wider than width where it can be helped: broken at
// spaces and after the hyphens of a hyphenated word, and at every '\n'.
std::vector<std::string> Wrap(cairo_t* context, std::string_view text, double width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= so that empty text still gives one empty line, and text ending in '\n' gives
    // an empty last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line;
        std::string_view joint; // what goes between the line so far and the next piece
        size_t piece = start;
        while (piece < end) {
            // The search can run past this line's '\n' or find nothing; min() brings both back to
            // end.
            const size_t stop = std::min(text.find_first_of(" -", piece), end);
            const bool hyphen = stop < end && text[stop] == '-';
            const std::string_view word = text.substr(piece, stop - piece + (hyphen ? 1 : 0));
            const std::string candidate = line + std::string(joint) + std::string(word);
            cairo_text_extents_t extents;
            cairo_text_extents(context, candidate.c_str(), &extents);
            // A word wider than the box is accepted when the line is empty, so it gets a line to
            // itself and no empty line is pushed before it.
            if (!line.empty() && extents.x_advance > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            // A hyphen stays with the word before it and needs no space after it: "go-kart ride"
            // is measured as "go-", "go-kart", "go-kart ride".
            joint = hyphen ? "" : " ";
            piece = stop + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

Canvas::Canvas(int width, int height, bool transparent)
    : m_surface(cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                           width, height)),
      m_context(cairo_create(m_surface)) {
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(m_context);
    cairo_surface_destroy(m_surface);
}

void Canvas::SetColour(Colour colour) {
    cairo_set_source_rgb(m_context, colour.r, colour.g, colour.b);
}

void Canvas::Fill(Colour colour) {
    SetColour(colour);
    cairo_paint(m_context);
}

void Canvas::Clear() {
    // The operator is changed between save and restore, since otherwise all later drawing would
    // erase too.
    cairo_save(m_context);
    cairo_set_operator(m_context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(m_context);
    cairo_restore(m_context);
}

void Canvas::RoundedPath(double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, so the corners cannot overlap: a 20 by 10 box
    // asked for 8 gets 5 and has round ends.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path keeps Cairo from drawing a line from the previous point to the first corner.
    // Earlier parts of the path stay, so callers who want just this shape clear it first. The
    // straight sides come from cairo_arc, which joins each arc to the last.
    cairo_new_sub_path(m_context);
    cairo_arc(m_context, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_context, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_context, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_context, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_context);
}

void Canvas::FillRect(const Rect& rect, Colour colour) {
    SetColour(colour);
    cairo_rectangle(m_context, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(m_context);
}

void Canvas::FillAndOutline(Colour fill, double outline) {
    SetColour(fill);
    // The fill keeps the path for the stroke, which then consumes it. The pen straddles the path,
    // so half the outline falls outside the shape.
    cairo_fill_preserve(m_context);
    SetColour(palette::kInk);
    cairo_set_line_width(m_context, outline);
    cairo_stroke(m_context);
}

void Canvas::Box(const Rect& rect, Colour fill, double radius, double outline) {
    // Moving the path in by half the pen puts the outline's outer edge on the rectangle: 1.25 for
    // an outline of 2.5.
    const double inset = outline / 2;
    cairo_new_path(m_context);
    RoundedPath(rect.left + inset, rect.top + inset, rect.Width() - outline,
                rect.Height() - outline, radius);
    FillAndOutline(fill, outline);
}

void Canvas::Ellipse(const Rect& rect, Colour fill, double outline) {
    cairo_save(m_context);
    cairo_translate(m_context, (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    cairo_scale(m_context, (rect.Width() - outline) / 2.0, (rect.Height() - outline) / 2.0);
    cairo_new_path(m_context);
    cairo_arc(m_context, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before the stroke. The path keeps its shape, while the pen would
    // otherwise be stretched with it. The rectangle must be larger than the outline both ways, as
    // Cairo rejects a scale of zero.
    cairo_restore(m_context);
    FillAndOutline(fill, outline);
}

double Canvas::LabelSize(std::string_view text, const Rect& rect, double maxSize, bool bold) {
    const Fonts& fonts = TheFonts();
    cairo_set_font_face(m_context, bold ? fonts.bold : fonts.regular);
    const double width = rect.Width() - 4;
    const double height = rect.Height() - 2;
    double size = maxSize;
    // Sizes go down by 0.5 while above 7, and the size reached is returned even if nothing fitted.
    // From 11 the last one tried is 7.5 and the fallback is 7.
    for (; size > 7; size -= 0.5) {
        cairo_set_font_size(m_context, size);
        const std::vector<std::string> lines = Wrap(m_context, text, width);
        bool fits = double(lines.size()) * size * 1.15 <= height;
        // Wrap lets a single overlong word through, so each line's width has to be checked as well
        // as the total height.
        for (const std::string& line : lines) {
            cairo_text_extents_t extents;
            cairo_text_extents(m_context, line.c_str(), &extents);
            fits = fits && extents.x_advance <= width;
        }
        if (fits) {
            break;
        }
    }
    return size;
}

void Canvas::Label(std::string_view text, const Rect& rect, double maxSize, Colour colour,
                   bool bold) {
    const double size = LabelSize(text, rect, maxSize, bold);
    // When no size fitted, the context still holds the last one tried, not the one returned, so it
    // is set again before wrapping and measuring.
    cairo_set_font_size(m_context, size);
    const std::vector<std::string> lines = Wrap(m_context, text, rect.Width() - 4);
    cairo_font_extents_t font;
    cairo_font_extents(m_context, &font);
    const double lineHeight = size * 1.15;
    // The block of lines is centred in the box, and y is the first baseline. At size 20 a line
    // takes 23; with an ascent of 19 and a descent of 5 the baseline lies 18.5 below the line's
    // top.
    double y = (rect.top + rect.bottom) / 2.0 - lineHeight * double(lines.size()) / 2.0 +
               (lineHeight + font.ascent - font.descent) / 2.0;
    SetColour(colour);
    for (const std::string& line : lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(m_context, line.c_str(), &extents);
        cairo_move_to(m_context, (rect.left + rect.right) / 2.0 - extents.x_advance / 2.0, y);
        cairo_show_text(m_context, line.c_str());
        y += lineHeight;
    }
}

void Canvas::Paste(const Canvas& other) {
    cairo_set_source_surface(m_context, other.m_surface, 0, 0);
    cairo_paint(m_context);
}

int Canvas::Width() const {
    return cairo_image_surface_get_width(m_surface);
}

int Canvas::Height() const {
    return cairo_image_surface_get_height(m_surface);
}

// The span points into the surface itself: it is good only while the canvas lives, and later
// drawing changes what it shows.
std::span<const uint32_t> Canvas::Pixels() const {
    cairo_surface_flush(m_surface);
    // Four-byte pixels need no row padding, so the stride is the width.
    return {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface)),
            size_t(Width()) * size_t(Height())};
}

RgbImage Canvas::Image() const {
    cairo_surface_flush(m_surface);
    RgbImage image;
    image.width = cairo_image_surface_get_width(m_surface);
    image.height = cairo_image_surface_get_height(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    image.rgb.resize(size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            uint8_t* out = &image.rgb[(size_t(y) * image.width + x) * 3];
            out[0] = uint8_t(row[x] >> 16);
            out[1] = uint8_t(row[x] >> 8);
            out[2] = uint8_t(row[x]);
        }
    }
    return image;
}

// Meant for a transparent canvas, since the top byte of an RGB24 pixel is unused and is no alpha.
RgbaImage Canvas::ImageWithAlpha() const {
    RgbaImage image{Width(), Height(), {}};
    image.rgba.reserve(size_t(image.width) * size_t(image.height) * 4);
    for (const uint32_t pixel : Pixels()) {
        const uint32_t alpha = pixel >> 24;
        // Cairo premultiplies; PNG keeps the colour itself.
        for (const int shift : {16, 8, 0}) {
            // Divides the alpha out again, rounding to nearest: a stored 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 is handled apart to avoid dividing by zero.
            image.rgba.push_back(
                alpha == 0 ? 0 : uint8_t(((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha));
        }
        image.rgba.push_back(uint8_t(alpha));
    }
    return image;
}

} // namespace datagen
