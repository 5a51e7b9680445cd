#include "GSI/Blitters.h"

#include "GSI/PixelLoops.h"
#include "GSI/dd/DDSurface.h"
#include "core/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using platform::Rect;
using platform::Surface;

constexpr uint32_t kWhiteBox = 0xFFFFFF;
constexpr size_t kStreamHeader = 8;

// Brings the rectangles inside their surfaces (destination in the target,
// source in the frame) by the render list's rule; false when nothing is left.
bool FitRects(Rect& source, Rect& dest, const Surface& frame, const Surface& target) {
    if (source.Width() != dest.Width() || source.Height() != dest.Height()) {
        return false;
    }
    return GSI_ClipRects(source, dest, target.Width(), target.Height()) != GSI_ClipResult::Hidden &&
           GSI_ClipRects(dest, source, frame.Width(), frame.Height()) != GSI_ClipResult::Hidden;
}

// The two locks of one blit: the whole frame, and the target at the
// destination rectangle. Pitches in pixels.
class BlitLocks {
public:
    BlitLocks(Surface& frame, Surface& target, const Rect& dest)
        : m_frame(frame),
          m_target(m_frame.Ok() ? std::optional<GSI_CLockedSurface>(std::in_place, target, dest)
                                : std::nullopt) {
        if (Ok()) {
            src = m_frame.Pixels();
            srcPitch = m_frame.Pitch();
            dst = m_target->Pixels();
            dstPitch = m_target->Pitch();
        }
    }

    bool Ok() const { return m_target && m_target->Ok(); }

    const uint16_t* src = nullptr;
    ptrdiff_t srcPitch = 0;
    uint16_t* dst = nullptr;
    ptrdiff_t dstPitch = 0;

private:
    GSI_CLockedSurface m_frame;
    std::optional<GSI_CLockedSurface> m_target;
};

// Per-channel arithmetic on the channel bits left in place; every result is
// masked with its channel again, so nothing carries into a neighbour.
template <GSI_DisplayFormat F>
struct Channels {
    static constexpr GSI_ChannelMasks kMasks = GSI_ChannelMasksOf(F);

    static uint32_t MixOne(uint32_t s, uint32_t d, uint32_t ws, uint32_t wd, uint32_t mask) {
        return (((s & mask) * ws + (d & mask) * wd) >> 8) & mask;
    }
    // (src * ws + dst * wd) >> 8
    static uint16_t Mix(uint32_t s, uint32_t d, uint32_t ws, uint32_t wd) {
        return uint16_t(MixOne(s, d, ws, wd, kMasks.red) | MixOne(s, d, ws, wd, kMasks.green) |
                        MixOne(s, d, ws, wd, kMasks.blue));
    }

    static uint32_t AddOne(uint32_t s, uint32_t d, uint32_t wd, uint32_t mask) {
        return ((s & mask) + (((d & mask) * wd) >> 8)) & mask;
    }
    // src + ((dst * wd) >> 8)
    static uint16_t AddScaled(uint32_t s, uint32_t d, uint32_t wd) {
        return uint16_t(AddOne(s, d, wd, kMasks.red) | AddOne(s, d, wd, kMasks.green) |
                        AddOne(s, d, wd, kMasks.blue));
    }
};

// The 'b' pixel of each variant, from source, destination, alpha a and fade
// level L.
template <GSI_DisplayFormat F>
struct StraightPixel {
    static constexpr GSI_RunKind kKind = GSI_RunKind::Straight;
    static uint16_t Apply(uint32_t s, uint32_t d, uint32_t a, uint32_t) {
        return Channels<F>::Mix(s, d, a, 255u - a);
    }
};

template <GSI_DisplayFormat F>
struct PremultipliedPixel {
    static constexpr GSI_RunKind kKind = GSI_RunKind::Premultiplied;
    static uint16_t Apply(uint32_t s, uint32_t d, uint32_t a, uint32_t) {
        return Channels<F>::AddScaled(s, d, 255u - a);
    }
};

template <GSI_DisplayFormat F>
struct StraightFadePixel {
    static constexpr GSI_RunKind kKind = GSI_RunKind::StraightFade;
    static uint16_t Apply(uint32_t s, uint32_t d, uint32_t a, uint32_t level) {
        const uint32_t w = (a * level) >> 8;
        return Channels<F>::Mix(s, d, w, 255u - w);
    }
};

template <GSI_DisplayFormat F>
struct PremultipliedFadePixel {
    static constexpr GSI_RunKind kKind = GSI_RunKind::PremultipliedFade;
    static uint16_t Apply(uint32_t s, uint32_t d, uint32_t a, uint32_t level) {
        return Channels<F>::Mix(s, d, level, 255u - (level * a) / 256);
    }
};

// What the runs of one variant do: Opaque for 'c' runs (copied, or weighed
// (L * L) >> 8 while fading, in both styles), Blend for 'b' runs. The
// vectorised loops go first; the scalar ones finish each run.
template <GSI_DisplayFormat F, bool kFading, class Pixel>
struct RunOps {
    const GSI_PixelLoopSet* loops = &GSI_PixelLoops(F);
    uint32_t level = 255;

    void Opaque(uint16_t* __restrict d, const uint16_t* __restrict s, int32_t n) const {
        if constexpr (kFading) {
            const uint32_t w = (level * level) >> 8;
            const GSI_RunLoop weighted = loops->run[size_t(GSI_RunKind::Weighted)];
            for (int32_t i = weighted(d, s, nullptr, n, w); i < n; ++i) {
                d[i] = Channels<F>::Mix(s[i], d[i], w, 255u - w);
            }
        } else {
            std::memcpy(d, s, size_t(n) * sizeof(uint16_t));
        }
    }
    void Blend(uint16_t* __restrict d, const uint16_t* __restrict s, const uint8_t* __restrict a,
               int32_t n) const {
        const GSI_RunLoop blend = loops->run[size_t(Pixel::kKind)];
        for (int32_t i = blend(d, s, a, n, level); i < n; ++i) {
            d[i] = Pixel::Apply(s[i], d[i], a[i], level);
        }
    }
};

// Walks the run lists from the first row, drawing the part of every run that
// falls inside source. Stops at 'x', below the last source row, at an unknown
// opcode, or where the bytes end: the stream's own length or the buffer's,
// whichever is shorter (a run cut short is not drawn).
template <class Ops>
void WalkStream(std::span<const uint8_t> stream, const Rect& source, const BlitLocks& locks,
                const Ops& ops) {
    if (stream.size() < kStreamHeader) {
        return;
    }
    const uint8_t* bytes = stream.data();
    const uint32_t declared = LoadLe32(&bytes[4]);
    const size_t end = std::min<size_t>(stream.size(), declared);
    size_t pos = kStreamHeader;
    int32_t y = 0;
    int32_t x = 0;
    while (pos < end && y < source.bottom) {
        const uint8_t op = bytes[pos++];
        if (op == 'e') {
            ++y;
            x = 0;
            continue;
        }
        if ((op != 's' && op != 'c' && op != 'b') || pos >= end) {
            return;
        }
        const int32_t n = bytes[pos++];
        const uint8_t* alpha = bytes + pos;
        if (op == 'b') {
            if (end - pos < size_t(n)) {
                return;
            }
            pos += size_t(n);
        }
        const int32_t from = std::max(x, source.left);
        const int32_t to = std::min(x + n, source.right);
        if (op != 's' && y >= source.top && from < to) {
            const uint16_t* s = locks.src + y * locks.srcPitch + from;
            uint16_t* d = locks.dst + (y - source.top) * locks.dstPitch + (from - source.left);
            if (op == 'c') {
                ops.Opaque(d, s, to - from);
            } else {
                ops.Blend(d, s, alpha + (from - x), to - from);
            }
        }
        // Past the right edge the rest of the row only needs walking to its 'e'.
        x = std::min(x + n, source.right);
    }
}

using BlendFn = void (*)(const uint16_t* src, ptrdiff_t srcPitch, const BlitLocks&, int32_t width,
                         int32_t height, uint32_t level);
using StreamFn = void (*)(std::span<const uint8_t>, const Rect&, const BlitLocks&);
using StreamFadeFn = void (*)(std::span<const uint8_t>, const Rect&, const BlitLocks&, uint32_t);

template <GSI_DisplayFormat F>
void BlendRows(const uint16_t* src, ptrdiff_t srcPitch, const BlitLocks& locks, int32_t width,
               int32_t height, uint32_t level) {
    const GSI_RunLoop keyed = GSI_PixelLoops(F).run[size_t(GSI_RunKind::Keyed)];
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* __restrict s = src + y * srcPitch;
        uint16_t* __restrict d = locks.dst + y * locks.dstPitch;
        for (int32_t i = keyed(d, s, nullptr, width, level); i < width; ++i) {
            const uint16_t from = s[i];
            const uint16_t under = d[i];
            d[i] = from == 0 || from == under ? under
                                              : Channels<F>::Mix(from, under, level, 255u - level);
        }
    }
}

template <class Ops>
void Stream(std::span<const uint8_t> stream, const Rect& source, const BlitLocks& locks) {
    WalkStream(stream, source, locks, Ops{});
}

template <class Ops>
void StreamFade(std::span<const uint8_t> stream, const Rect& source, const BlitLocks& locks,
                uint32_t level) {
    Ops ops;
    ops.level = level;
    WalkStream(stream, source, locks, ops);
}

// One row per display format; the style index is frame flags bit 0.
struct BlitterRow {
    BlendFn blend;
    StreamFn stream[2];
    StreamFadeFn streamFade[2];
};

template <GSI_DisplayFormat F>
constexpr BlitterRow kRow = {
    &BlendRows<F>,
    {&Stream<RunOps<F, false, StraightPixel<F>>>, &Stream<RunOps<F, false, PremultipliedPixel<F>>>},
    {&StreamFade<RunOps<F, true, StraightFadePixel<F>>>,
     &StreamFade<RunOps<F, true, PremultipliedFadePixel<F>>>},
};

constexpr BlitterRow kRows[GSI_kDisplayFormatCount] = {kRow<GSI_DisplayFormat::Rgb565>,
                                                       kRow<GSI_DisplayFormat::Rgb555>};

const BlitterRow* g_blitters = &kRows[0];

bool HasStreamHeader(std::span<const uint8_t> stream) {
    return stream.size() >= 4 && std::memcmp(stream.data(), "SUTX", 4) == 0;
}

// The part both stream blits share: fit, white box, locks, then the walk.
template <class Walk>
void BlitStreamWith(Surface& target, Surface& frame, std::span<const uint8_t> stream,
                    const Rect& sourceRect, const Rect& destRect, GSI_ClipResult clip,
                    const Walk& walk) {
    Rect source = sourceRect;
    Rect dest = destRect;
    if (clip == GSI_ClipResult::Hidden || !FitRects(source, dest, frame, target)) {
        return;
    }
    if (!HasStreamHeader(stream)) {
        GSI_DDColourFill(target, dest, kWhiteBox);
        return;
    }
    BlitLocks locks(frame, target, dest);
    if (locks.Ok()) {
        walk(stream, source, locks);
    }
}

} // namespace

void GSI_SelectBlitters(GSI_DisplayFormat format) {
    g_blitters = &kRows[size_t(format)];
}

void GSI_BlendConstant(Surface& target, const Rect& destRect, Surface& frame,
                       const Rect& sourceRect, uint8_t level) {
    Rect source = sourceRect;
    Rect dest = destRect;
    if (!FitRects(source, dest, frame, target)) {
        return;
    }
    BlitLocks locks(frame, target, dest);
    if (!locks.Ok()) {
        return;
    }
    // The frame is locked whole; start at the source rectangle's corner.
    const uint16_t* src = locks.src + source.top * locks.srcPitch + source.left;
    g_blitters->blend(src, locks.srcPitch, locks, dest.Width(), dest.Height(), level);
}

void GSI_BlitStream(Surface& target, Surface& frame, std::span<const uint8_t> stream,
                    const Rect& sourceRect, const Rect& destRect, GSI_ClipResult clip,
                    uint32_t frameFlags) {
    const StreamFn walk = g_blitters->stream[frameFlags & GSI_kFramePremultiplied];
    BlitStreamWith(target, frame, stream, sourceRect, destRect, clip, walk);
}

void GSI_BlitStreamFade(Surface& target, const Rect& destRect, Surface& frame,
                        const Rect& sourceRect, uint8_t level, uint32_t frameFlags,
                        std::span<const uint8_t> stream, GSI_ClipResult clip) {
    const StreamFadeFn walk = g_blitters->streamFade[frameFlags & GSI_kFramePremultiplied];
    BlitStreamWith(target, frame, stream, sourceRect, destRect, clip,
                   [&](std::span<const uint8_t> s, const Rect& source, const BlitLocks& locks) {
                       walk(s, source, locks, level);
                   });
}
