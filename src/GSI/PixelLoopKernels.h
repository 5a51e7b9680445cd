// The vectorised pixel loops, written once for every register width and
// display format; included by the file of each instruction set. They give
// the scalar loops' results bit for bit: every product fits its lane.
#pragma once

#include "GSI/PixelLoops.h"
#include "platform/VectorLanes.h"

namespace {

// Red's shift, green's value mask, and the two word masks of the
// transitions' pixel pairs, by display format.
struct ChannelLayout {
    int redShift;
    uint16_t greenMax;
    uint32_t pairLow;
    uint32_t pairHigh;
};
constexpr ChannelLayout kChannelLayouts[] = {
    {11, 63, 0x07E0F81F, 0xF81F07E0},
    {10, 31, 0x03E07C1F, 0x7C1F03E0},
};

// kWordMultiply: the set multiplies 32-bit lanes in one instruction (SSE2
// has only 16-bit multiplies, and the transitions then work per channel).
template <int kBytes, int kFormat, bool kWordMultiply>
struct PixelKernels {
    using L = VectorLanes<kBytes>;
    using Pixels = typename L::Pixels;
    using Pairs = typename L::Pairs;
    static constexpr ChannelLayout C = kChannelLayouts[kFormat];
    static constexpr uint16_t kFiveBits = 31;

    // One channel's value; a channel in the top bits needs no mask.
    template <int kShift, uint16_t kMax>
    static Pixels ValueOf(Pixels x) {
        if constexpr ((uint32_t(kMax) << kShift) + (1u << kShift) == 0x10000) {
            return x >> kShift;
        } else {
            return (x >> kShift) & kMax;
        }
    }
    // The rule on one channel placed back at its shift. Weights adding up to
    // more than 255 can overflow the channel, which is then masked.
    template <int kShift, uint16_t kMax, bool kOverflows>
    static Pixels MixOne(Pixels s, Pixels d, Pixels ws, Pixels wd) {
        const Pixels mixed = (ValueOf<kShift, kMax>(s) * ws + ValueOf<kShift, kMax>(d) * wd) >> 8;
        return (kOverflows ? mixed & kMax : mixed) << kShift;
    }
    template <bool kOverflows = false>
    static Pixels Mix(Pixels s, Pixels d, Pixels ws, Pixels wd) {
        return MixOne<C.redShift, kFiveBits, kOverflows>(s, d, ws, wd) |
               MixOne<5, C.greenMax, kOverflows>(s, d, ws, wd) |
               MixOne<0, kFiveBits, kOverflows>(s, d, ws, wd);
    }
    template <int kShift, uint16_t kMax>
    static Pixels AddOne(Pixels s, Pixels d, Pixels wd) {
        return ((ValueOf<kShift, kMax>(s) + ((ValueOf<kShift, kMax>(d) * wd) >> 8)) & kMax)
               << kShift;
    }
    static Pixels AddScaled(Pixels s, Pixels d, Pixels wd) {
        return AddOne<C.redShift, kFiveBits>(s, d, wd) | AddOne<5, C.greenMax>(s, d, wd) |
               AddOne<0, kFiveBits>(s, d, wd);
    }

    template <GSI_RunKind kKind>
    static Pixels Apply(Pixels s, Pixels d, const uint8_t* alpha, Pixels level) {
        const Pixels full = L::Splat(255);
        if constexpr (kKind == GSI_RunKind::Weighted) {
            return Mix(s, d, level, full - level);
        } else if constexpr (kKind == GSI_RunKind::Keyed) {
            const Pixels mixed = Mix(s, d, level, full - level);
            return ((s == 0) | (s == d)) ? d : mixed;
        } else {
            const Pixels a = L::LoadWidened(alpha);
            if constexpr (kKind == GSI_RunKind::Straight) {
                return Mix(s, d, a, full - a);
            } else if constexpr (kKind == GSI_RunKind::Premultiplied) {
                return AddScaled(s, d, full - a);
            } else if constexpr (kKind == GSI_RunKind::StraightFade) {
                const Pixels w = (a * level) >> 8;
                return Mix(s, d, w, full - w);
            } else {
                return Mix<true>(s, d, level, full - ((level * a) >> 8));
            }
        }
    }

    // A run of at least one register is done whole: its last register,
    // which may overlap the one before, is worked out from the destination
    // as it was and stored at the end.
    template <GSI_RunKind kKind>
    static int32_t Run(uint16_t* __restrict dst, const uint16_t* __restrict src,
                       const uint8_t* __restrict alpha, int32_t count, uint32_t level) {
        if (count < L::kPixels) {
            return 0;
        }
        constexpr bool kAlpha = kKind != GSI_RunKind::Weighted && kKind != GSI_RunKind::Keyed;
        const Pixels weight = L::Splat(level);
        const auto at = [&](int32_t i) {
            const uint8_t* a = kAlpha ? alpha + i : nullptr;
            return Apply<kKind>(L::Load(src + i), L::Load(dst + i), a, weight);
        };
        const int32_t lastAt = count - L::kPixels;
        const Pixels last = at(lastAt);
        for (int32_t i = 0; i < lastAt; i += L::kPixels) {
            L::Store(dst + i, at(i));
        }
        L::Store(dst + lastAt, last);
        return count;
    }

    // (a * wa + b * wb) >> 5 in every channel, weights up to 32.
    template <int kShift, uint16_t kMax>
    static Pixels PairChannel(Pixels a, Pixels b, Pixels wa, Pixels wb) {
        return ((ValueOf<kShift, kMax>(a) * wa + ValueOf<kShift, kMax>(b) * wb) >> 5) << kShift;
    }
    static Pixels BlendPairChannels(Pixels a, Pixels b, Pixels wa, Pixels wb) {
        return PairChannel<C.redShift, kFiveBits>(a, b, wa, wb) |
               PairChannel<5, C.greenMax>(a, b, wa, wb) | PairChannel<0, kFiveBits>(a, b, wa, wb);
    }

    // The transitions' pair rules on every pair of a row of at least one
    // register. The output depends on the sources alone, so the first and
    // last registers may overlap the others; the ones between are stored
    // where the destination's rows are aligned.
    template <class Rule>
    static int32_t Pairwise(uint16_t* __restrict dst, int32_t pairs, const Rule& rule) {
        constexpr int kPairs = L::kPixels / 2;
        if (pairs < kPairs) {
            return 0;
        }
        L::Store(dst, rule(0));
        const uintptr_t offset = reinterpret_cast<uintptr_t>(dst) % kBytes;
        int32_t i = offset % sizeof(uint32_t) == 0 ? int32_t((kBytes - offset) % kBytes / 4) : 0;
        for (; i + kPairs <= pairs; i += kPairs) {
            L::Store(dst + 2 * i, rule(i));
        }
        L::Store(dst + 2 * (pairs - kPairs), rule(pairs - kPairs));
        return pairs;
    }

    // (other * e + back * (32 - e)) >> 5 on each half of the word; the
    // second half as back * 32 + (other - back) * e, exact in wrapping
    // arithmetic because the true sum fits the word.
    static int32_t CrossFade(uint16_t* __restrict dst, const uint16_t* __restrict back,
                             const uint16_t* __restrict other, int32_t pairs, uint32_t e) {
        if constexpr (!kWordMultiply) {
            // The same rule per channel: (other * e + back * (32 - e)) >> 5.
            const Pixels weight = L::Splat(e);
            const Pixels rest = L::Splat(32 - e);
            return Pairwise(dst, pairs, [&](int32_t i) {
                return BlendPairChannels(L::Load(other + 2 * i), L::Load(back + 2 * i), weight,
                                         rest);
            });
        }
        const Pairs weight = L::SplatPairs(e);
        const Pairs rest = L::SplatPairs(32 - e);
        return Pairwise(dst, pairs, [&](int32_t i) {
            const Pairs b = L::LoadPairs(back + 2 * i);
            const Pairs o = L::LoadPairs(other + 2 * i);
            const Pairs low =
                (((o & C.pairLow) * weight + (b & C.pairLow) * rest) >> 5) & C.pairLow;
            const Pairs bHigh = b & C.pairHigh;
            const Pairs high =
                (bHigh + (((o & C.pairHigh) >> 5) - (bHigh >> 5)) * weight) & C.pairHigh;
            return low | high;
        });
    }

    static int32_t FadeToBlack(uint16_t* __restrict dst, const uint16_t* __restrict back,
                               const uint16_t* __restrict, int32_t pairs, uint32_t e) {
        if constexpr (!kWordMultiply) {
            const Pixels weight = L::Splat(e);
            return Pairwise(dst, pairs, [&](int32_t i) {
                return BlendPairChannels(L::Load(back + 2 * i), Pixels{}, weight, Pixels{});
            });
        }
        const Pairs weight = L::SplatPairs(e);
        return Pairwise(dst, pairs, [&](int32_t i) {
            const Pairs b = L::LoadPairs(back + 2 * i);
            const Pairs low = (((b & C.pairLow) * weight) >> 5) & C.pairLow;
            const Pairs high = (((b & C.pairHigh) >> 5) * weight) & C.pairHigh;
            return low | high;
        });
    }

    // Red and blue keep their five bits; green's six narrow to five, but a
    // green of 1 stays 1.
    static int32_t Rgb555(uint16_t* __restrict dst, const uint8_t* __restrict src, int32_t count) {
        int32_t i = 0;
        for (; i + L::kPixels <= count; i += L::kPixels) {
            const Pixels x = L::Load(src + 2 * i);
            const Pixels green = (x >> 5) & 63;
            const Pixels narrowed = (green >> 1) | (Pixels(green == 1) & 1);
            L::Store(dst + i, ((x >> 1) & 0x7C00) | (narrowed << 5) | (x & kFiveBits));
        }
        return i;
    }
};

// A wide register's loop, then a narrow one's on what is left.
template <class Wide, class Narrow>
struct ChainedKernels {
    template <GSI_RunKind kKind>
    static int32_t Run(uint16_t* __restrict dst, const uint16_t* __restrict src,
                       const uint8_t* __restrict alpha, int32_t count, uint32_t level) {
        const int32_t done = Wide::template Run<kKind>(dst, src, alpha, count, level);
        const uint8_t* rest = alpha ? alpha + done : alpha;
        return done +
               Narrow::template Run<kKind>(dst + done, src + done, rest, count - done, level);
    }
    static int32_t CrossFade(uint16_t* __restrict dst, const uint16_t* __restrict back,
                             const uint16_t* __restrict other, int32_t pairs, uint32_t e) {
        const int32_t done = Wide::CrossFade(dst, back, other, pairs, e);
        return done + Narrow::CrossFade(dst + 2 * done, back + 2 * done, other + 2 * done,
                                        pairs - done, e);
    }
    static int32_t FadeToBlack(uint16_t* __restrict dst, const uint16_t* __restrict back,
                               const uint16_t* __restrict, int32_t pairs, uint32_t e) {
        const int32_t done = Wide::FadeToBlack(dst, back, nullptr, pairs, e);
        return done +
               Narrow::FadeToBlack(dst + 2 * done, back + 2 * done, nullptr, pairs - done, e);
    }
    static int32_t Rgb555(uint16_t* __restrict dst, const uint8_t* __restrict src, int32_t count) {
        const int32_t done = Wide::Rgb555(dst, src, count);
        return done + Narrow::Rgb555(dst + done, src + 2 * done, count - done);
    }
};

template <class K>
constexpr GSI_PixelLoopSet MakePixelLoopSet() {
    return {{&K::template Run<GSI_RunKind::Straight>, &K::template Run<GSI_RunKind::Premultiplied>,
             &K::template Run<GSI_RunKind::StraightFade>,
             &K::template Run<GSI_RunKind::PremultipliedFade>,
             &K::template Run<GSI_RunKind::Weighted>, &K::template Run<GSI_RunKind::Keyed>},
            &K::CrossFade,
            &K::FadeToBlack,
            &K::Rgb555};
}

} // namespace
