// Sprite frames cut from transparent pictures: only the pixels a picture
// covers, in 5-6-5 colours with alpha weights or the black colour key, and
// for the paletted formats on the data set's 256-colour palette.
#pragma once

#include "Canvas.h"
#include "Gas2Writer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace datagen {

// How a file stores its frames: attributes format=N, alpha, raw and
// palette=local|local256|file of its record.
struct FrameStyle {
    uint16_t format = 5;
    bool alpha = false;
    bool packed = true;
    Gas2Palette palette = Gas2Palette::Local;
};

// None, with error, when the record names no payload format the game reads.
std::optional<FrameStyle> StyleOf(const FileRecord& file, std::string& error);

// The colour key, the house colours, a colour cube and a grey ramp.
const std::array<uint16_t, 256>& HousePalette();

struct SpriteFrame {
    uint16_t width = 1;
    uint16_t height = 1;
    Gas2Offsets offsets;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> alpha; // empty for a colour-keyed frame

    // The writer's view of this frame (its spans point into it).
    Gas2Frame Frame(const FrameStyle& style) const;
    // Equal for equal pictures at equal places, so a step can reuse a frame.
    std::string Key() const;
};

// The covered part of a transparent canvas of the screen's size, its offsets
// counted from the sprite position (x, y); a clear single pixel there when
// nothing is drawn.
SpriteFrame CutFrame(const Canvas& canvas, const FrameStyle& style, int x, int y);

} // namespace datagen
