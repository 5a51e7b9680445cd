/*
 * Works out a picture's declared pixel count from the two sides in its header, by kind, and
 * compares it with kFuzzedPixels. The sides are widened to 64 bits before they are multiplied, so
 * the product cannot wrap. A header that is too short, or that the PNG reader refuses, counts as 0
 * pixels and so is not large.
 */
#include "DeclaredSize.h"

#include "GSI/PngImage.h"
#include "core/ByteOrder.h"

#include <cstdlib>

namespace fuzz {

namespace {

constexpr size_t kTgaSizeAt = 12;
constexpr size_t kBmpInfoAt = 14;
constexpr uint32_t kBmpCoreHeaderSize = 12; // 16-bit sides

uint64_t PngPixels(std::span<const uint8_t> bytes) {
    CPngReader reader;
    return reader.Open(bytes) ? uint64_t{reader.Header().width} * reader.Header().height : 0;
}

uint64_t TgaPixels(std::span<const uint8_t> bytes) {
    if (bytes.size() < kTgaSizeAt + 4) {
        return 0;
    }
    return uint64_t{LoadLe16(&bytes[kTgaSizeAt])} * LoadLe16(&bytes[kTgaSizeAt + 2]);
}

// Heights below 0 mean rows stored from the top.
uint64_t BmpPixels(std::span<const uint8_t> bytes) {
    if (bytes.size() < kBmpInfoAt + 8) {
        return 0;
    }
    const uint8_t* info = &bytes[kBmpInfoAt];
    if (LoadLe32(info) == kBmpCoreHeaderSize) {
        return uint64_t{LoadLe16(info + 4)} * LoadLe16(info + 6);
    }
    if (bytes.size() < kBmpInfoAt + 12) {
        return 0;
    }
    // A stored 0xFFFFFF00 reads as -256 and counts as 256. Taking the absolute value in 64 bits
    // also covers the lowest 32-bit number, which gives 2^31.
    const auto side = [](uint32_t stored) { return uint64_t(std::llabs(int32_t(stored))); };
    return side(LoadLe32(info + 4)) * side(LoadLe32(info + 8));
}

} // namespace

bool DeclaresLargePicture(GSI_ImageKind kind, std::span<const uint8_t> bytes) {
    switch (kind) {
    case GSI_ImageKind::Png:
        return PngPixels(bytes) > kFuzzedPixels;
    case GSI_ImageKind::Tga:
        return TgaPixels(bytes) > kFuzzedPixels;
    case GSI_ImageKind::Bitmap:
        return BmpPixels(bytes) > kFuzzedPixels;
    case GSI_ImageKind::None:
        break;
    }
    return false;
}

} // namespace fuzz
