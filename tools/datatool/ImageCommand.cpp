// tykelet-data image: what the game's own image loaders make of a picture,
// described or written out as the game would show it.
#include "Commands.h"
#include "GSI/ImageFile.h"
#include "GSI/ImageSurface.h"
#include "GSI/PixelFormat.h"
#include "GSI/PngImage.h"
#include "GSI/TgaImage.h"
#include "PngFile.h"
#include "core/DataFile.h"
#include "platform/DisplayCaps.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Indexed by the numeric value of GSI_ImageKind, so the order must follow that enumeration; "none"
// holds the place of the kind that Info turns away.
constexpr const char* kKindNames[] = {"none", "BMP", "TGA", "PNG"};

// Reads the bytes a second time, because GSI_DecodeImage hands back only the picture and not the
// reader with its header. The pixels decoded here are thrown away. Info calls this only for bytes
// that have already been decoded, so the result of Read is not tested.
void PrintTgaDetails(std::span<const uint8_t> bytes) {
    CTgaReader reader;
    GSI_Image32 unused;
    reader.Read(bytes, unused);
    const TgaHeader& header = reader.Header();
    // Only type 10 is told apart; any other type that the reader accepts is printed as
    // uncompressed.
    std::printf("image type: %d (%s)\n", header.imageType,
                header.imageType == 10 ? "run-length" : "uncompressed");
    std::printf("bits per pixel: %d\nalpha bits: %d\n", header.bitsPerPixel, reader.AlphaBits());
    std::printf("rows: %s\ncolumns: %s\n",
                reader.IsTopToBottom() ? "top to bottom" : "bottom to top",
                reader.IsRightToLeft() ? "right to left" : "left to right");
    std::printf("footer: %s\n", reader.IsNewFormat() ? "TRUEVISION-XFILE" : "none");
}

// Opening is enough here, as only header fields are printed.
void PrintPngDetails(std::span<const uint8_t> bytes) {
    CPngReader reader;
    reader.Open(bytes);
    std::printf("colour type: %d\nbit depth: %d\n", int(reader.Header().colourType),
                reader.Header().bitDepth);
}

// Checks in three stages, each with its own message: whether the path is of a known image kind,
// whether the file can be read, and whether its bytes decode as that kind. The details are printed
// only after all three.
int Info(const std::string& path) {
    const GSI_ImageKind kind = GSI_ImageKindOf(path);
    if (kind == GSI_ImageKind::None) {
        std::fprintf(stderr, "%s: not an image (.bmp, .tga or .png)\n", path.c_str());
        return 1;
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be opened\n", path.c_str());
        return 1;
    }
    GSI_Image32 picture;
    if (!GSI_DecodeImage(kind, *bytes, picture)) {
        std::fprintf(stderr, "%s: cannot be read as %s\n", path.c_str(), kKindNames[int(kind)]);
        return 1;
    }
    std::printf("kind: %s\nsize: %d x %d\n", kKindNames[int(kind)], picture.width, picture.height);
    if (kind == GSI_ImageKind::Tga) {
        PrintTgaDetails(*bytes);
    } else if (kind == GSI_ImageKind::Png) {
        PrintPngDetails(*bytes);
    }
    // The top byte of each pixel is its alpha. One pixel such as 0x01000000 is enough for "yes",
    // while a picture whose alpha is zero throughout is reported as "no", even if its file has an
    // alpha channel.
    const bool alpha =
        std::ranges::any_of(picture.pixels, [](uint32_t pixel) { return (pixel >> 24) != 0; });
    std::printf("alpha: %s\n", alpha ? "yes" : "no");
    return 0;
}

// Through the surface the game would draw from, in the display's format
// (565, or 555 with TYKELET_DISPLAY_555=1).
int Convert(const std::string& path, const std::string& outPath) {
    const platform::DisplayMasks masks = platform::FrontBufferMasks();
    // The format is global state, so it has to be set before the image is loaded into a surface of
    // the display's format.
    g_GSIPixelFormat = GSI_DetectPixelFormat({masks.red, masks.green, masks.blue});
    GSI_SurfacePtr surface = LoadImageSurface(path, 0, 0, true);
    if (!surface) {
        std::fprintf(stderr, "%s: cannot be loaded as an image\n", path.c_str());
        return 1;
    }
    std::string error;
    // The full size of the surface is written, without any cropping.
    if (!WriteSurfacePng(outPath, *surface, uint32_t(surface->Width()), uint32_t(surface->Height()),
                         error)) {
        std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// The number of words is checked along with the action, since convert needs an output path and
// info takes none.
int ImageCommand(CommandArgs args) {
    if (args.size() == 2 && args[0] == "info") {
        return Info(std::string(args[1]));
    }
    if (args.size() == 3 && args[0] == "convert") {
        return Convert(std::string(args[1]), std::string(args[2]));
    }
    return UsageError(kImageUsage);
}
