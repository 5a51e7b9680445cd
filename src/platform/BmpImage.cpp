#include "platform/BmpImage.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include <SDL.h>

namespace platform {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

std::optional<BmpPicture> DecodeBmp(std::span<const uint8_t> bytes) {
    if (bytes.size() > size_t(INT32_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    const SurfaceHandle loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) {
        return std::nullopt;
    }
    const bool hasAlpha = loaded->format->Amask != 0;
    const SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return std::nullopt;
    }
    BmpPicture picture{argb->w, argb->h, std::vector<uint32_t>(size_t(argb->w) * size_t(argb->h))};
    const uint32_t alphaMask = hasAlpha ? 0xFFFFFFFF : 0x00FFFFFF;
    for (int32_t y = 0; y < picture.height; ++y) {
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
