// The vectorised pixel loops beside the scalar ones of the blitters,
// transitions and frame decoders: one set per display format and instruction
// set, the set of the active path (platform/SimdPath.h) picked per call.
// Each loop answers how many leading pixels (or pairs) it did, whole
// registers only; the caller's scalar loop, the reference, does the rest.
#pragma once

#include "GSI/PixelFormat.h"

#include <cstddef>
#include <cstdint>

// The per-pixel rules of the stream and blend blitters, by the weights they
// take: a per pixel from the alpha bytes, L the level argument.
enum class GSI_RunKind : uint8_t {
    Straight,          // (src * a + dst * (255 - a)) >> 8
    Premultiplied,     // src + ((dst * (255 - a)) >> 8), masked per channel
    StraightFade,      // w = (a * L) >> 8; (src * w + dst * (255 - w)) >> 8
    PremultipliedFade, // (src * L + dst * (255 - (L * a) / 256)) >> 8
    Weighted,          // (src * L + dst * (255 - L)) >> 8; no alpha bytes
    Keyed,             // Weighted, but src 0 or src equal to dst keeps dst
};
inline constexpr size_t GSI_kRunKindCount = 6;

using GSI_RunLoop = int32_t (*)(uint16_t* __restrict dst, const uint16_t* __restrict src,
                                const uint8_t* __restrict alpha, int32_t count, uint32_t level);
// Pixel pairs as 32-bit words, weight E / 8 (0..32); other is unused by the
// fade to black.
using GSI_PairLoop = int32_t (*)(uint16_t* __restrict dst, const uint16_t* __restrict back,
                                 const uint16_t* __restrict other, int32_t pairs, uint32_t e);
// Little-endian 565 colours to the 5-5-5 layout of GSI_DetectPixelFormat.
using GSI_ConvertLoop = int32_t (*)(uint16_t* __restrict dst, const uint8_t* __restrict src,
                                    int32_t count);

struct GSI_PixelLoopSet {
    GSI_RunLoop run[GSI_kRunKindCount];
    GSI_PairLoop crossFade;
    GSI_PairLoop fadeToBlack;
    GSI_ConvertLoop rgb555;
};

// The set of the active path for format.
const GSI_PixelLoopSet& GSI_PixelLoops(GSI_DisplayFormat format);

// Each instruction set's sets, by display format.
extern const GSI_PixelLoopSet GSI_kPixelLoopsSse2[GSI_kDisplayFormatCount];
extern const GSI_PixelLoopSet GSI_kPixelLoopsAvx2[GSI_kDisplayFormatCount];
