/*
 * Turns image files into GSI_Image32 pictures. The extension alone picks the decoder, the bytes
 * come through ReadDataFile, and each decoder's result is moved into the common picture.
 * GSI_LoadBitmap goes its own way: it skips the extension check, decodes as a bitmap whatever the
 * path is called, and is the one loader here that can change the size.
 */
#include "GSI/ImageFile.h"

#include "GSI/PngImage.h"
#include "GSI/TgaImage.h"
#include "core/DataFile.h"
#include "platform/BmpImage.h"
#include "platform/TextCompare.h"

namespace {

struct KindEntry {
    std::string_view extension;
    GSI_ImageKind kind;
};
constexpr KindEntry kKinds[] = {
    {"BMP", GSI_ImageKind::Bitmap},
    {"TGA", GSI_ImageKind::Tga},
    {"PNG", GSI_ImageKind::Png},
};

bool DecodePng(std::span<const uint8_t> bytes, GSI_Image32& picture) {
    PngPicture<uint32_t> png;
    if (!ReadPngImage(bytes, png)) {
        return false;
    }
    // Assigned only after the reader succeeds, so a refused PNG leaves the caller's picture as it
    // was.
    picture = {int32_t(png.width), int32_t(png.height), std::move(png.pixels)};
    return true;
}

bool DecodeBitmap(std::span<const uint8_t> bytes, GSI_Image32& picture) {
    std::optional<platform::BmpPicture> bmp = platform::DecodeBmp(bytes);
    if (!bmp) {
        return false;
    }
    picture = {bmp->width, bmp->height, std::move(bmp->pixels)};
    return true;
}

// Nearest-pixel resampling without blending: a row of 2 pixels stretched to 4 reads source columns
// 0, 0, 1, 1, and one of 4 shrunk to 2 reads columns 0 and 2. The rounding down keeps every index
// below the source size.
GSI_Image32 Stretch(const GSI_Image32& source, int32_t width, int32_t height) {
    GSI_Image32 out{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row =
            source.pixels.data() +
            size_t(GSI_NearestIndex(y, source.height, height)) * size_t(source.width);
        for (int32_t x = 0; x < width; ++x) {
            out.pixels[size_t(y) * size_t(width) + size_t(x)] =
                row[GSI_NearestIndex(x, source.width, width)];
        }
    }
    return out;
}

} // namespace

GSI_ImageKind GSI_ImageKindOf(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    // A dot followed by a path separator belongs to a folder name, so "a.b/c" has no extension.
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos) {
        return GSI_ImageKind::None;
    }
    const std::string_view extension = path.substr(dot + 1);
    for (const KindEntry& entry : kKinds) {
        if (platform::EqualsIgnoringCase(extension, entry.extension)) {
            return entry.kind;
        }
    }
    return GSI_ImageKind::None;
}

bool GSI_DecodeImage(GSI_ImageKind kind, std::span<const uint8_t> bytes, GSI_Image32& picture) {
    switch (kind) {
    case GSI_ImageKind::Bitmap:
        return DecodeBitmap(bytes, picture);
    case GSI_ImageKind::Tga:
        return CTgaReader().Read(bytes, picture);
    case GSI_ImageKind::Png:
        return DecodePng(bytes, picture);
    case GSI_ImageKind::None:
        break;
    }
    return false;
}

bool GSI_ReadImageFile(std::string_view path, GSI_Image32& picture) {
    const GSI_ImageKind kind = GSI_ImageKindOf(path);
    // Decided before reading, so an unsupported extension costs no file access.
    if (kind == GSI_ImageKind::None) {
        return false;
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    return bytes && GSI_DecodeImage(kind, *bytes, picture);
}

std::optional<GSI_Image32> GSI_LoadBitmap(std::string_view path, int32_t width, int32_t height) {
    const std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    GSI_Image32 picture;
    if (!bytes || !DecodeBitmap(*bytes, picture)) {
        return std::nullopt;
    }
    // Each side is judged alone and the aspect ratio is not kept: a 100 by 50 bitmap asked for at
    // width 200 and height 0 becomes 200 by 50.
    if ((width > 0 && width != picture.width) || (height > 0 && height != picture.height)) {
        return Stretch(picture, width > 0 ? width : picture.width,
                       height > 0 ? height : picture.height);
    }
    return picture;
}

std::optional<GSI_Image32> LoadDIB(std::string_view path) {
    return GSI_LoadBitmap(path, 0, 0);
}
