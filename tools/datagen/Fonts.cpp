/*
 * Rasterises one range of character codes with the size and line height of a font record, then
 * encodes the glyphs and writes them to the target.
 */
#include "Fonts.h"

#include "FontRasteriser.h"

namespace datagen {

std::string MakeFont(const FileRecord& file, const Context&, const std::filesystem::path& target) {
    FntRasterOptions options;
    options.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    options.pixelSize = uint32_t(file.attributes.Number("size", 14));
    options.lineHeight = file.attributes.Number("height", 20);
    // The defaults are the two ends of printable ASCII.
    options.ranges = {{char16_t(file.attributes.Number("first", ' ')),
                       char16_t(file.attributes.Number("last", '~'))}};
    std::string error;
    const std::optional<FntFont> font = RasteriseFnt(options, error);
    if (!font) {
        return error;
    }
    const std::optional<std::vector<uint8_t>> bytes = EncodeFnt(*font);
    // WriteFile runs only once encoding has succeeded.
    return bytes ? WriteFile(target, *bytes) : "a glyph does not fit the .fnt format";
}

} // namespace datagen
