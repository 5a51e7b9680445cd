// tykelet-data fnt: draws a text with a .fnt font through the game's own
// font code and writes what it drew as a PNG.
#include "Commands.h"
#include "GSI/Font.h"
#include "GSI/PixelFormat.h"
#include "PngFile.h"
#include "core/DataFile.h"

#include <bit>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD, code points above
// U+FFFF surrogate pairs.
std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
        const uint8_t lead = uint8_t(text[at]);
        // The count of leading ones gives the sequence's length; a
        // continuation byte (one) or more than four start none.
        const int ones = std::countl_one(lead);
        const int length = ones == 0 ? 1 : (ones >= 2 && ones <= 4 ? ones : 0);
        uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = length != 0 && at + size_t(length) <= text.size();
        for (int i = 1; valid && i < length; ++i) {
            const uint8_t next = uint8_t(text[at + size_t(i)]);
            valid = next >> 6 == 2;
            code = code << 6 | (next & 0x3F);
        }
        at += valid ? size_t(length) : 1;
        if (!valid || code > 0x10FFFF) {
            out.push_back(u'\uFFFD');
        } else if (code > 0xFFFF) {
            out.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return out;
}

int Render(const std::string& fontPath, std::string_view text, const std::string& outPath) {
    // Read as the game reads it; a damaged file stops with the game's message.
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(fontPath);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be opened\n", fontPath.c_str());
        return 1;
    }
    CFont font;
    font.LoadFontFromMemory(std::move(*bytes), fontPath);

    auto made = platform::CreateSurface({kScreenWidth, kScreenHeight});
    // A line is drawn only below the box's top, so the box starts one pixel
    // above the first line.
    const platform::Rect box{0, -1, kScreenWidth, kScreenHeight};
    if (!font.DrawText(*made.surface, 0, 0, kWhite, &box, Utf16(text))) {
        std::fprintf(stderr, "%s: the text draws nothing\n", fontPath.c_str());
        return 1;
    }
    // From the pen's start to the far corner of what was drawn.
    const platform::Rect drawn = font.BoundingBox();
    const uint32_t width = uint32_t(drawn.right);
    const uint32_t height = uint32_t(drawn.bottom);
    std::string error;
    if (!WriteSurfacePng(outPath, *made.surface, width, height, error)) {
        std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int FontCommand(CommandArgs args) {
    if (args.size() != 4 || args[0] != "render") {
        return UsageError(kFontUsage);
    }
    return Render(std::string(args[1]), args[2], std::string(args[3]));
}
