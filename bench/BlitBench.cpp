// The three ways the engine draws a 128 x 128 sprite onto a 640 x 480 565
// back surface, each beside SDL's own blit of the same picture (and the
// engine's narrower instruction sets beside its best). Items are
// destination pixels; every engine result is checked before it is timed.
#include "GSI/Blitters.h"
#include "SimdPathBench.h"
#include "platform/Surface.h"

#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 128;
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr platform::Rect kSpriteRect{0, 0, kSide, kSide};
// 128 pixels each way, from 100 up to but not including 228, so the sprite lies wholly on the
// screen and no clipping enters the timings.
constexpr platform::Rect kOnScreen{100, 100, 100 + kSide, 100 + kSide};
constexpr uint8_t kLevel = 160;

struct Picture {
    std::vector<uint16_t> colour; // 565, row by row
    std::vector<uint8_t> alpha;
};

uint16_t Rgb565(int r, int g, int b) {
    return uint16_t((r & 31) << 11 | (g & 63) << 5 | (b & 31));
}

// A pure function of the position, so Matches can work out the pixel that lay under the sprite
// without keeping a copy. The divisors keep each channel in range on a 640 by 480 screen: at x
// 639, y 479 they give 31, 59 and 31.
uint16_t BackdropPixel(int x, int y) {
    return Rgb565(x / 20, y / 8, (x + y) / 36);
}

// Colourful 8 x 8 blocks on a checker of colour 0: half of it transparent.
Picture KeyedSprite() {
    Picture p;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool hole = ((x / 8) + (y / 8)) % 2 == 0;
            // The | 1 binds tighter than the ?:, so it applies to the solid blocks alone and keeps
            // them from being 0, the transparent colour.
            p.colour.push_back(hole ? 0 : Rgb565(x / 4, y / 2, 31 - x / 4) | 1);
        }
    }
    return p;
}

// A disc: opaque inside, a blended rim 24 pixels wide, transparent outside.
Picture AlphaSprite() {
    Picture p;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            const int d2 = dx * dx + dy * dy;
            // Works on the squared distance, so no root is needed: 1600 is 40 squared and 2496 is
            // 4096 - 1600. A d2 of 1600 gives 255, 2848 gives 255 - 127 = 128 and 4095 would give
            // 1, so alpha 0 starts exactly at radius 64.
            const int alpha = d2 < 40 * 40    ? 255
                              : d2 >= 64 * 64 ? 0
                                              : 255 - (d2 - 1600) * 255 / 2496;
            p.colour.push_back(Rgb565(x / 4, 63 - y / 2, y / 4));
            p.alpha.push_back(uint8_t(alpha));
        }
    }
    return p;
}

// The picture's alpha as a "SUTX" stream: per row, runs of one class.
std::vector<uint8_t> EncodeStream(const std::vector<uint8_t>& alpha) {
    // Four tag bytes, then room for the size, filled in last. A run is an op and a length: 's' for
    // alpha 0, 'c' for 255 and 'b' for anything between, which is followed by its alpha bytes.
    // Each row ends in 'e' and the stream in 'x'. Row 64 of the disc becomes s 1, b 23 with 23
    // bytes, c 81, b 23 with 23 bytes, e.
    std::vector<uint8_t> s{'S', 'U', 'T', 'X', 0, 0, 0, 0};
    const auto classOf = [](uint8_t a) { return a == 0 ? 's' : a == 255 ? 'c' : 'b'; };
    for (int y = 0; y < kSide; ++y) {
        const uint8_t* row = alpha.data() + y * kSide;
        for (int x = 0; x < kSide;) {
            const char op = classOf(row[x]);
            int n = 1;
            // The bound is tested before row[x + n] is read, so a run stops at the row's end; 255
            // is the most the length byte holds.
            while (x + n < kSide && n < 255 && classOf(row[x + n]) == op) {
                ++n;
            }
            s.push_back(uint8_t(op));
            s.push_back(uint8_t(n));
            if (op == 'b') {
                s.insert(s.end(), row + x, row + x + n);
            }
            x += n;
        }
        s.push_back('e');
    }
    s.push_back('x');
    // Counts the whole stream, header and end mark included, and is stored low byte first: 0x1234
    // becomes 34 12 00 00.
    const uint32_t size = uint32_t(s.size());
    for (int i = 0; i < 4; ++i) {
        s[4 + size_t(i)] = uint8_t(size >> (8 * i));
    }
    return s;
}

// What the screen must hold under the sprite, from one pixel rule in 5-6-5
// channel units.
using PixelRule = std::function<uint16_t(size_t index, uint16_t under)>;

// Mixes each channel apart so that no carry crosses into its neighbour. The division drops the
// fraction: a red of 31 over 0 at weights 160 and 95 gives 4960 / 256 = 19. With weights adding up
// to 255, equal colours come out darker, 31 over 31 giving 30.
uint16_t MixChannels(uint16_t src, uint16_t dst, int ws, int wd) {
    const auto mix = [&](int shift, int bits) {
        const int s = (src >> shift) & ((1 << bits) - 1);
        const int d = (dst >> shift) & ((1 << bits) - 1);
        return ((s * ws + d * wd) / 256) << shift;
    };
    return uint16_t(mix(11, 5) | mix(5, 6) | mix(0, 5));
}

std::unique_ptr<platform::Surface> EngineSurface(int w, int h,
                                                 const std::function<uint16_t(int, int)>& pixel) {
    auto surface = platform::CreateSurface({w, h, platform::SurfaceMemory::System}).surface;
    platform::SurfaceLock lock;
    surface->Lock(lock);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // pitch is in bytes and the pixels are 16 bits wide, hence the halving.
            lock.pixels[y * lock.pitch / 2 + x] = pixel(x, y);
        }
    }
    surface->Unlock();
    return surface;
}

std::unique_ptr<platform::Surface> EngineBackdrop() {
    return EngineSurface(kScreenW, kScreenH, BackdropPixel);
}

std::unique_ptr<platform::Surface> EngineSprite(const Picture& p) {
    auto surface =
        EngineSurface(kSide, kSide, [&](int x, int y) { return p.colour[size_t(y * kSide + x)]; });
    surface->SetColourKey(0);
    return surface;
}

// Compares the sprite's area of the screen with the rule; false on the first
// difference.
bool Matches(platform::Surface& screen, const PixelRule& rule) {
    platform::SurfaceLock lock;
    // Locking only the sprite's rectangle makes pixels start at its top left corner, so x and y
    // count from 0 here while BackdropPixel needs the screen position.
    if (screen.Lock(kOnScreen, lock) != platform::SurfaceResult::Ok) {
        return false;
    }
    bool same = true;
    // A mismatch ends both loops through same instead of returning, so that Unlock still runs.
    for (int y = 0; y < kSide && same; ++y) {
        for (int x = 0; x < kSide && same; ++x) {
            const uint16_t under = BackdropPixel(kOnScreen.left + x, kOnScreen.top + y);
            same = lock.pixels[y * lock.pitch / 2 + x] == rule(size_t(y * kSide + x), under);
        }
    }
    screen.Unlock();
    return same;
}

// Runs draw once on a fresh screen and checks it, then times it.
void TimeEngine(benchmark::State& state, const PixelRule& expected,
                const std::function<void(platform::Surface&)>& draw) {
    auto screen = EngineBackdrop();
    draw(*screen);
    if (!Matches(*screen, expected)) {
        state.SkipWithError("engine result differs from the expected pixels");
        return;
    }
    for (auto _ : state) {
        // The screen isn't restored between passes: only the first draw met the plain backdrop,
        // the one state expected describes, and the timed ones land on the result of earlier
        // draws.
        draw(*screen);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The format must have 2 or 4 bytes per pixel, the two widths written below. The caller owns the
// result, which SDL_FreeSurface releases.
SdlSurface SdlPicture(int w, int h, uint32_t format,
                      const std::function<uint32_t(int, int)>& pixel) {
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format), SDL_FreeSurface);
    SDL_LockSurface(surface.get());
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t value = pixel(x, y);
            if (bpp == 2) {
                reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
            } else {
                reinterpret_cast<uint32_t*>(row)[x] = value;
            }
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

SdlSurface SdlBackdrop() {
    return SdlPicture(kScreenW, kScreenH, SDL_PIXELFORMAT_RGB565,
                      [](int x, int y) { return BackdropPixel(x, y); });
}

SdlSurface Sdl565Sprite(const Picture& p) {
    return SdlPicture(kSide, kSide, SDL_PIXELFORMAT_RGB565,
                      [&](int x, int y) { return p.colour[size_t(y * kSide + x)]; });
}

void TimeSdl(benchmark::State& state, SDL_Surface* sprite) {
    SdlSurface screen = SdlBackdrop();
    for (auto _ : state) {
        // Set up anew for each pass because SDL_BlitSurface writes the clipped rectangle back into
        // it.
        SDL_Rect at{kOnScreen.left, kOnScreen.top, kSide, kSide};
        if (SDL_BlitSurface(sprite, nullptr, screen.get(), &at) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void ColourKeyEngine(benchmark::State& state) {
    const Picture p = KeyedSprite();
    auto sprite = EngineSprite(p);
    TimeEngine(
        state, [&](size_t i, uint16_t under) { return p.colour[i] == 0 ? under : p.colour[i]; },
        [&](platform::Surface& screen) {
            screen.Blit(kOnScreen, *sprite, kSpriteRect, platform::BlitFlags::SourceColourKey);
        });
}

void ColourKeySdl(benchmark::State& state, bool rle) {
    SdlSurface sprite = Sdl565Sprite(KeyedSprite());
    SDL_SetColorKey(sprite.get(), SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sprite.get(), rle ? 1 : 0);
    TimeSdl(state, sprite.get());
}

void AlphaEngine(benchmark::State& state) {
    const Picture p = AlphaSprite();
    auto sprite = EngineSprite(p);
    const std::vector<uint8_t> stream = EncodeStream(p.alpha);
    GSI_SelectBlitters(GSI_DisplayFormat::Rgb565);
    TimeEngine(
        state,
        [&](size_t i, uint16_t under) {
            // Alpha 0 and 255 bypass the mix, which would darken an untouched or fully covered
            // pixel, as its weights add up to 255.
            const int a = p.alpha[i];
            return a == 255 ? p.colour[i]
                   : a == 0 ? under
                            : MixChannels(p.colour[i], under, a, 255 - a);
        },
        [&](platform::Surface& screen) {
            GSI_BlitStream(screen, *sprite, stream, kSpriteRect, kOnScreen, GSI_ClipResult::Whole,
                           0);
        });
}

void AlphaSdl(benchmark::State& state) {
    const Picture p = AlphaSprite();
    SdlSurface sprite = SdlPicture(kSide, kSide, SDL_PIXELFORMAT_ARGB8888, [&](int x, int y) {
        const size_t i = size_t(y * kSide + x);
        const uint16_t c = p.colour[i];
        // Widens each channel by shifting alone, so 31 becomes 248 and 63 becomes 252; opaque full
        // red is 0xFFF80000.
        const uint32_t r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
        return uint32_t(p.alpha[i]) << 24 | r << 16 | g << 8 | b;
    });
    SDL_SetSurfaceBlendMode(sprite.get(), SDL_BLENDMODE_BLEND);
    TimeSdl(state, sprite.get());
}

void BlendEngine(benchmark::State& state) {
    const Picture p = KeyedSprite();
    auto sprite = EngineSprite(p);
    GSI_SelectBlitters(GSI_DisplayFormat::Rgb565);
    TimeEngine(
        state,
        [&](size_t i, uint16_t under) {
            const uint16_t src = p.colour[i];
            // A sprite pixel equal to the screen stays as it is: the mix would give 30 for a
            // channel of 31 on both sides.
            return src == 0 || src == under ? under : MixChannels(src, under, kLevel, 255 - kLevel);
        },
        [&](platform::Surface& screen) {
            GSI_BlendConstant(screen, kOnScreen, *sprite, kSpriteRect, kLevel);
        });
}

void BlendSdlAlphaMod(benchmark::State& state) {
    SdlSurface sprite = Sdl565Sprite(KeyedSprite());
    // The key still leaves the holes out; the alpha mod then weighs the remaining pixels by 160
    // out of 255.
    SDL_SetColorKey(sprite.get(), SDL_TRUE, 0);
    SDL_SetSurfaceAlphaMod(sprite.get(), kLevel);
    SDL_SetSurfaceBlendMode(sprite.get(), SDL_BLENDMODE_BLEND);
    TimeSdl(state, sprite.get());
}

} // namespace

BENCHMARK(ColourKeyEngine)->Name("colorkey/engine");
BENCHMARK_SIMD_PATHS(ColourKeyEngine, "colorkey");
BENCHMARK_CAPTURE(ColourKeySdl, plain, false)->Name("colorkey/sdl");
BENCHMARK_CAPTURE(ColourKeySdl, rle, true)->Name("colorkey/sdl_rle");
BENCHMARK(AlphaEngine)->Name("alpha/engine");
BENCHMARK_SIMD_PATHS(AlphaEngine, "alpha");
BENCHMARK(AlphaSdl)->Name("alpha/sdl");
BENCHMARK(BlendEngine)->Name("blend/engine");
BENCHMARK_SIMD_PATHS(BlendEngine, "blend");
BENCHMARK(BlendSdlAlphaMod)->Name("blend/sdl_alphamod");
