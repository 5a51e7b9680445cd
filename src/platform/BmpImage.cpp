/*
 * Checks a bitmap's declared size by hand before SDL is allowed to load it, then turns the loaded
 * surface into tightly packed ARGB pixels. DecodeBmp is the way in: the header check runs first,
 * then SDL loads, converts and locks, and the rows are copied out one by one. Both surfaces are
 * owned by handles, so each early return frees what was made.
 */
#include "platform/BmpImage.h"

#include "platform/ImageLimits.h"
#include "platform/Surface.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>

namespace platform {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr size_t kInfoAt = 14; // after the file header
constexpr uint32_t kCoreInfoBytes = 12;
constexpr uint32_t kRunLength8 = 1;
constexpr uint32_t kRunLength4 = 2;
constexpr uint64_t kEndOfLineBytes = 2;

// Little-endian read that starts from the highest byte: the bytes 36 00 give 0 and then 0 << 8 |
// 0x36, which is 54.
uint32_t Le(const uint8_t* p, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;) {
        value = value << 8 | p[i];
    }
    return value;
}

// SDL's loader makes the whole surface before it reads a pixel, so the sides
// the info header declares are checked first, and the file must hold every
// row it declares (run-length rows at least their end-of-line code): a few
// bytes cannot ask for gigabytes.
bool DeclaresLoadableSize(std::span<const uint8_t> bytes) {
    if (bytes.size() < kInfoAt + 4) {
        return false;
    }
    const uint8_t* info = bytes.data() + kInfoAt;
    const uint32_t infoBytes = Le(info, 4);
    const bool core = infoBytes == kCoreInfoBytes; // 16-bit sides, no compression
    if (bytes.size() < kInfoAt + (core ? kCoreInfoBytes : 16)) {
        return false;
    }
    const int64_t width = core ? Le(info + 4, 2) : int32_t(Le(info + 4, 4));
    // A negative height marks rows stored from the top. It is widened to 64 bits before abs, since
    // -2147483648 has no positive 32-bit counterpart.
    const int64_t height = core ? Le(info + 6, 2) : std::abs(int64_t(int32_t(Le(info + 8, 4))));
    const uint32_t bits = Le(info + (core ? 10 : 14), 2);
    const uint32_t compression =
        !core && infoBytes >= 20 && bytes.size() >= kInfoAt + 20 ? Le(info + 16, 4) : 0;
    if (width < 1 || height < 1 || width > Surface::kMaxSide || height > Surface::kMaxSide ||
        uint64_t(width * height) > kMaxImagePixels) {
        return false;
    }
    const bool runLength = compression == kRunLength8 || compression == kRunLength4;
    // Uncompressed rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // gives 4 words, so 16 bytes.
    const uint64_t rowBytes = runLength ? kEndOfLineBytes : (uint64_t(width) * bits + 31) / 32 * 4;
    return rowBytes * uint64_t(height) <= bytes.size();
}

} // namespace

std::optional<BmpPicture> DecodeBmp(std::span<const uint8_t> bytes) {
    if (bytes.size() > size_t(INT32_MAX) || !DeclaresLoadableSize(bytes)) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    // The 1 makes SDL close the stream, whether or not loading succeeds.
    const SurfaceHandle loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) {
        return std::nullopt;
    }
    // Asked of the loaded surface, because the converted one has an alpha mask in either case.
    const bool hasAlpha = loaded->format->Amask != 0;
    const SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return std::nullopt;
    }
    BmpPicture picture{argb->w, argb->h, std::vector<uint32_t>(size_t(argb->w) * size_t(argb->h))};
    const uint32_t alphaMask = hasAlpha ? 0xFFFFFFFF : 0x00FFFFFF;
    for (int32_t y = 0; y < picture.height; ++y) {
        // Rows are found by pitch, which may be larger than width * 4.
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + ptrdiff_t(y) * argb->pitch;
        uint32_t* out = picture.pixels.data() + size_t(y) * size_t(picture.width);
        std::memcpy(out, row, size_t(picture.width) * sizeof(uint32_t));
        for (int32_t x = 0; x < picture.width; ++x) {
            out[x] &= alphaMask;
        }
    }
    SDL_UnlockSurface(argb.get());
    return picture;
}

} // namespace platform
