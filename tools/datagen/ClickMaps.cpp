/*
 * Turns a record's areas into an indexed picture, filling the rectangle of each area's place with
 * the area's value over a background of 0, then encodes it as PNG and writes it.
 */
#include "ClickMaps.h"

#include <algorithm>

namespace datagen {

IndexedImage PaintClickMap(const FileRecord& file, const Manifest& manifest) {
    IndexedImage map;
    map.width = kScreenWidth;
    map.height = kScreenHeight;
    map.index.assign(size_t(map.width) * map.height, 0);
    // A false-colour palette, so the map is readable when opened as a picture.
    for (int value = 1; value < 256; ++value) {
        map.palette[size_t(value)] = {uint8_t(value * 67 % 256), uint8_t(value * 151 % 256),
                                      uint8_t(value * 29 % 256 | 0x40)};
    }
    for (const Area& area : file.areas) {
        const Rect& rect = manifest.At(area.place);
        // Rectangles are clipped to the picture: one from -10 to 50 starts at column 0 and fills
        // 50 pixels, not 60.
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, map.height); ++y) {
            std::fill_n(&map.index[size_t(y) * map.width + size_t(std::max(rect.left, 0))],
                        std::max(0, std::min(rect.right, map.width) - std::max(rect.left, 0)),
                        uint8_t(area.value));
        }
    }
    return map;
}

std::string MakeClickMap(const FileRecord& file, const Context& context,
                         const std::filesystem::path& target) {
    return WriteFile(target, EncodePngIndexed(PaintClickMap(file, context.manifest)));
}

} // namespace datagen
