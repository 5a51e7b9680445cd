/*
 * Chooses the pixel-loop table for a display format by the active SIMD path, falling back to loops
 * that return 0, so that the caller's own loop does every pixel.
 */
#include "GSI/PixelLoops.h"

#include "platform/SimdPath.h"

#if defined(__x86_64__)
#include "GSI/PixelLoopKernels.h"
#endif

namespace {

// The scalar path: nothing done here, all left to the reference loops.
int32_t RunNone(uint16_t*, const uint16_t*, const uint8_t*, int32_t, uint32_t) {
    return 0;
}
int32_t PairsNone(uint16_t*, const uint16_t*, const uint16_t*, int32_t, uint32_t) {
    return 0;
}
int32_t ConvertNone(uint16_t*, const uint8_t*, int32_t) {
    return 0;
}

// One RunNone per GSI_RunKind; a kind added without an entry here would be left a null pointer.
constexpr GSI_PixelLoopSet kScalar = {
    {&RunNone, &RunNone, &RunNone, &RunNone, &RunNone, &RunNone},
    &PairsNone,
    &PairsNone,
    &ConvertNone,
};

} // namespace

#if defined(__x86_64__)
// Indexed by display format, so each set's second kernel argument must match its position.
constinit const GSI_PixelLoopSet GSI_kPixelLoopsSse2[GSI_kDisplayFormatCount] = {
    MakePixelLoopSet<PixelKernels<16, 0, false>>(),
    MakePixelLoopSet<PixelKernels<16, 1, false>>(),
};
#endif

const GSI_PixelLoopSet& GSI_PixelLoops(GSI_DisplayFormat format) {
    switch (platform::ActiveSimdPath()) {
#if defined(__x86_64__)
    case platform::SimdPath::Avx2:
        return GSI_kPixelLoopsAvx2[size_t(format)];
    case platform::SimdPath::Sse2:
        return GSI_kPixelLoopsSse2[size_t(format)];
#endif
    default:
        return kScalar;
    }
}
