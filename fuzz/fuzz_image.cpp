// Fuzzes the image-file dispatcher (GSI/ImageFile, GSI/ImageSurface): the
// first byte picks the file's name, the size a bitmap is asked for and the
// display format; the rest is the file, loaded into a new surface and into an
// existing one as the game loads its pictures. Names of each kind come in
// other letter cases too, and some name no kind; PNG files get their chunk
// CRCs put right first.
#include "DeclaredSize.h"
#include "FuzzSupport.h"
#include "GSI/ImageFile.h"
#include "GSI/ImageSurface.h"
#include "GSI/PixelFormat.h"
#include "PngChunks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::array kSuffixes = {".bmp", ".TGA", ".png", ".Bmp",
                                  ".tga", ".PNG", ".gif", ".png.d/x"};
// A bitmap's width and height each: its own, or stretched to one of these.
constexpr std::array<int32_t, 4> kSides = {0, 1, 23, 64};
constexpr int32_t kExistingWidth = 40;
constexpr int32_t kExistingHeight = 30;

struct Choice {
    size_t suffix;
    int32_t width;
    int32_t height;
    bool system555; // system memory and a 555 display
};

Choice ChoiceOf(uint8_t byte) {
    return {size_t(byte & 7u), kSides[(byte >> 3) & 3u], kSides[(byte >> 5) & 3u],
            (byte & 0x80u) != 0};
}

const fuzz::ScratchFile& Scratch(size_t suffix) {
    static const std::array<fuzz::ScratchFile, kSuffixes.size()> files = [] {
        return std::apply([](auto... names) { return std::array{fuzz::ScratchFile(names)...}; },
                          kSuffixes);
    }();
    return files[suffix];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const Choice choice = ChoiceOf(data[0]);
    const fuzz::ScratchFile& file = Scratch(choice.suffix);
    const GSI_ImageKind kind = GSI_ImageKindOf(file.Path().string());
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (kind == GSI_ImageKind::Png) {
        bytes = fuzz::WithChunkCrcs(bytes);
    }
    if (fuzz::DeclaresLargePicture(kind, bytes)) {
        return 0;
    }
    static const GSI_PixelFormat kFormats[] = {
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565)),
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb555))};
    g_GSIPixelFormat = kFormats[choice.system555 ? 1 : 0];

    const std::string path = file.Write(bytes).string();
    LoadImageSurface(path, choice.width, choice.height, choice.system555);
    GSI_SurfacePtr existing = GSI_DDCreateSurface(kExistingWidth, kExistingHeight);
    LoadImageIntoSurface(path, *existing);
    return 0;
}
