#include "GSI/TransitionBlend.h"

#include "GSI/PixelLoops.h"

#include <cstring>

namespace {

// Per format: the channels of pixel 0 with the ones of pixel 1 that do not
// collide with them, and the rest. A weight of up to 256 would push a channel
// into its neighbour, so the loops multiply by E / 8 (at most 32) and shift
// by 5: the first half multiplies in place, the second shifts down first so
// its top channel cannot leave the word.
struct PairMasks {
    uint32_t low;
    uint32_t high;
};
constexpr PairMasks kPairMasks[GSI_kDisplayFormatCount] = {
    {0x07E0F81F, 0xF81F07E0},
    {0x03E07C1F, 0x7C1F03E0},
};

uint32_t Load(const uint16_t* p) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

void Store(uint16_t* p, uint32_t word) {
    std::memcpy(p, &word, sizeof word);
}

uint32_t Mix(uint32_t other, uint32_t back, uint32_t e, PairMasks m) {
    const uint32_t low = (((other & m.low) * e + (back & m.low) * (32 - e)) >> 5) & m.low;
    const uint32_t high =
        (((other & m.high) >> 5) * e + ((back & m.high) >> 5) * (32 - e)) & m.high;
    return low | high;
}

template <bool kBlack>
void Blend(GSI_DisplayFormat format, GSI_PixelRows dest, GSI_ConstPixelRows back,
           GSI_ConstPixelRows other, int32_t width, int32_t height, uint32_t weight) {
    const PairMasks masks = kPairMasks[size_t(format)];
    const uint32_t e = weight >> 3;
    const int32_t pairs = width / 2;
    const GSI_PixelLoopSet& loops = GSI_PixelLoops(format);
    const GSI_PairLoop vectors = kBlack ? loops.fadeToBlack : loops.crossFade;
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* __restrict d = dest.pixels + y * dest.pitch;
        const uint16_t* __restrict b = back.pixels + y * back.pitch;
        const uint16_t* __restrict o = kBlack ? nullptr : other.pixels + y * other.pitch;
        for (int32_t i = vectors(d, b, o, pairs, e); i < pairs; ++i) {
            // Fading to black weighs the frame itself by E against black.
            const uint32_t frame = Load(b + 2 * i);
            Store(d + 2 * i,
                  kBlack ? Mix(frame, 0, e, masks) : Mix(Load(o + 2 * i), frame, e, masks));
        }
    }
}

} // namespace

void GSI_CrossFadeBlend(GSI_DisplayFormat format, GSI_PixelRows dest, GSI_ConstPixelRows back,
                        GSI_ConstPixelRows other, int32_t width, int32_t height, uint32_t weight) {
    Blend<false>(format, dest, back, other, width, height, weight);
}

void GSI_FadeToBlackBlend(GSI_DisplayFormat format, GSI_PixelRows dest, GSI_ConstPixelRows back,
                          int32_t width, int32_t height, uint32_t weight) {
    Blend<true>(format, dest, back, {nullptr, 0}, width, height, weight);
}
