/*
 * Cuts the drawn part out of a canvas and converts it to 5-6-5 pixels for the sprite writer.
 * StyleOf reads from the record how frames are stored, CutFrame finds the covered box and converts
 * its pixels by that style, and Frame then hands the result on as the writer's structure. Colour 0
 * means transparent throughout, so visible black has to become another value. The palette and its
 * nearest-colour table are built on first use and shared by all later frames.
 */
#include "SpriteFrames.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace datagen {

namespace {

// Opaque black drawn in a frame: 0 is the colour key.
constexpr uint16_t kNearBlack = 0x0821;
// Weights a colour-keyed frame keeps as opaque.
constexpr uint8_t kKeyedOpaque = 128;

// Keeps the top 5, 6 and 5 bits of channels that must be 0 to 255: (255, 128, 0) gives 31, 32 and
// 0, packed as 0xFC00.
constexpr uint16_t To565(unsigned r, unsigned g, unsigned b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Channels run from 0 to 1; adding 0.5 before the cast rounds to the nearest step instead of down.
constexpr uint16_t To565(Colour colour) {
    return To565(unsigned(colour.r * 255 + 0.5), unsigned(colour.g * 255 + 0.5),
                 unsigned(colour.b * 255 + 0.5));
}

struct Wide {
    int r, g, b;
};

// Back to 8 bits a channel, with the top bits repeated in the low ones so that full scale stays
// full: 31 becomes 248 | 7 = 255, where a plain shift would stop at 248.
constexpr Wide Widen(uint16_t colour) {
    const int r = colour >> 11;
    const int g = (colour >> 5) & 0x3F;
    const int b = colour & 0x1F;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

// The layout is fixed: entry 0 is the key, 1 to 12 the house colours, 13 to 228 the 6 x 6 x 6 cube
// and 229 to 255 the greys. One more house colour takes one entry from the grey ramp, which fills
// whatever is left.
std::array<uint16_t, 256> BuildPalette() {
    std::array<uint16_t, 256> colours{};
    size_t next = 1; // 0 stays the colour key
    for (const Colour colour :
         {palette::kInk, palette::kPaper, palette::kWhite, palette::kGrass, palette::kPath,
          palette::kSky, palette::kStage, palette::kGold, palette::kPlayers[0],
          palette::kPlayers[1], palette::kPlayers[2], palette::kPlayers[3]}) {
        colours[next++] = To565(colour);
    }
    for (unsigned r = 0; r < 6; ++r) {
        for (unsigned g = 0; g < 6; ++g) {
            for (unsigned b = 0; b < 6; ++b) {
                // The cube's black corner would equal the key and vanish, so it is swapped for the
                // near black.
                const uint16_t colour = To565(r * 51, g * 51, b * 51);
                colours[next++] = colour == 0 ? kNearBlack : colour;
            }
        }
    }
    for (unsigned grey = 0; next < colours.size(); ++grey) {
        colours[next++] = To565(20 + grey * 8, 20 + grey * 8, 20 + grey * 8);
    }
    return colours;
}

// The nearest palette entry (never the key) of every 5-6-5 colour.
const std::vector<uint8_t>& Nearest() {
    // Filling the table compares 65,536 colours with 255 entries each; doing it once leaves a
    // single lookup per pixel.
    static const std::vector<uint8_t> table = [] {
        std::array<Wide, 256> wide{};
        for (size_t i = 0; i < wide.size(); ++i) {
            wide[i] = Widen(HousePalette()[i]);
        }
        std::vector<uint8_t> nearest(65536);
        for (size_t colour = 0; colour < nearest.size(); ++colour) {
            const Wide c = Widen(uint16_t(colour));
            int best = std::numeric_limits<int>::max();
            for (size_t i = 1; i < wide.size(); ++i) {
                const int dr = c.r - wide[i].r;
                const int dg = c.g - wide[i].g;
                const int db = c.b - wide[i].b;
                // Green differences weigh most and blue least, roughly as the eye sees them. The
                // largest possible sum is 9 * 255 * 255 = 585,225, well within an int.
                const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                // On a tie the lower index stays, so a house colour wins over an equal cube colour
                // or grey.
                if (distance < best) {
                    best = distance;
                    nearest[colour] = uint8_t(i);
                }
            }
        }
        return nearest;
    }();
    return table;
}

} // namespace

std::optional<FrameStyle> StyleOf(const FileRecord& file, std::string& error) {
    FrameStyle style;
    style.format = uint16_t(file.attributes.Number("format"));
    if (std::find(kGas2PayloadFormats.begin(), kGas2PayloadFormats.end(), style.format) ==
        kGas2PayloadFormats.end()) {
        error = "format=" + file.attributes.Text("format") + " is no payload format";
        return std::nullopt;
    }
    // alpha and raw count by being present, whatever value they carry.
    style.alpha = file.attributes.Has("alpha");
    style.packed = !file.attributes.Has("raw");
    const std::string palette = file.attributes.Text("palette", "local");
    constexpr std::pair<std::string_view, Gas2Palette> kPalettes[] = {
        {"local", Gas2Palette::Local},
        {"local256", Gas2Palette::Local256},
        {"file", Gas2Palette::File},
    };
    const auto found = std::find_if(std::begin(kPalettes), std::end(kPalettes),
                                    [&](const auto& entry) { return entry.first == palette; });
    if (found == std::end(kPalettes)) {
        error = "palette=" + palette + " is none of local, local256, file";
        return std::nullopt;
    }
    style.palette = found->second;
    return style;
}

const std::array<uint16_t, 256>& HousePalette() {
    static const std::array<uint16_t, 256> colours = BuildPalette();
    return colours;
}

Gas2Frame SpriteFrame::Frame(const FrameStyle& style) const {
    Gas2Frame frame;
    frame.format = style.format;
    frame.width = width;
    frame.height = height;
    frame.pixels = pixels;
    frame.alpha = alpha;
    frame.offsets = offsets;
    frame.packed = style.packed;
    frame.palette = style.palette;
    return frame;
}

// The size comes first and settles how many pixel bytes follow, so pixels and weights cannot be
// mistaken for each other. The style is not part of the key: compare only frames cut with the same
// one.
std::string SpriteFrame::Key() const {
    std::string key(sizeof(uint16_t) * 2 + sizeof(Gas2Offsets), '\0');
    std::memcpy(key.data(), &width, sizeof width);
    std::memcpy(key.data() + 2, &height, sizeof height);
    std::memcpy(key.data() + 4, &offsets, sizeof offsets);
    key.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 2);
    key.append(reinterpret_cast<const char*>(alpha.data()), alpha.size());
    return key;
}

SpriteFrame CutFrame(const Canvas& canvas, const FrameStyle& style, int x, int y) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    const std::span<const uint32_t> argb = canvas.Pixels();
    // With alpha weights the faintest trace counts as drawn. A keyed pixel is either shown or not,
    // so a weight of 100 is dropped there and 128 is kept as opaque.
    const uint8_t least = style.alpha ? 1 : kKeyedOpaque;
    // The box starts inside out, with right and bottom one past the last covered pixel; if no
    // pixel counts, right stays at 0 and the test below catches it.
    int left = width, top = height, right = 0, bottom = 0;
    for (int row = 0; row < height; ++row) {
        const uint32_t* line = &argb[size_t(row) * size_t(width)];
        for (int column = 0; column < width; ++column) {
            if ((line[column] >> 24) >= least) {
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, row);
                bottom = row + 1;
            }
        }
    }
    SpriteFrame frame;
    // A frame needs at least one pixel. The clamp keeps it on the canvas when (x, y) lies outside,
    // so the read below stays in bounds, and the offsets still lead from (x, y) to it.
    if (right <= left) {
        left = std::clamp(x, 0, width - 1);
        top = std::clamp(y, 0, height - 1);
        right = left + 1;
        bottom = top + 1;
    }
    frame.width = uint16_t(right - left);
    frame.height = uint16_t(bottom - top);
    // Negative when the picture reaches left of or above the sprite position: left 90 with x 100
    // gives -10.
    frame.offsets = {int16_t(left - x), int16_t(top - y), 0, 0};
    const bool paletted = style.format == 13 || style.format == 15;
    frame.pixels.reserve(size_t(frame.width) * frame.height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const uint32_t pixel = argb[size_t(row) * size_t(width) + size_t(column)];
            const unsigned a = pixel >> 24;
            uint16_t colour = 0;
            if (a >= least) {
                // Cairo premultiplies; the frame holds the colour itself.
                const auto channel = [&](int shift) {
                    // Undoes the multiplication with rounding: a stored 64 at weight 128 gives
                    // (16320 + 64) / 128 = 128. The weight is at least 1 here, so the division is
                    // defined.
                    return ((pixel >> shift & 0xFF) * 255 + a / 2) / a;
                };
                colour = To565(channel(16), channel(8), channel(0));
                // A visible pixel must not come out as the key. Paletted formats take the nearest
                // entry, a search that skips entry 0; the others replace 0 by the near black.
                colour = paletted ? HousePalette()[Nearest()[colour]]
                                  : (colour == 0 ? kNearBlack : colour);
            }
            frame.pixels.push_back(colour);
            if (style.alpha) {
                frame.alpha.push_back(a >= least ? uint8_t(a) : 0);
            }
        }
    }
    return frame;
}

} // namespace datagen
