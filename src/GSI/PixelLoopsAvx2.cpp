// Built with AVX2 code generation; called only where the processor has it.
#include "GSI/PixelLoops.h"

#if defined(__x86_64__)

#include "GSI/PixelLoopKernels.h"

namespace {

template <int kFormat>
using Avx2Kernels =
    ChainedKernels<PixelKernels<32, kFormat, true>, PixelKernels<16, kFormat, true>>;

} // namespace

constinit const GSI_PixelLoopSet GSI_kPixelLoopsAvx2[GSI_kDisplayFormatCount] = {
    MakePixelLoopSet<Avx2Kernels<0>>(),
    MakePixelLoopSet<Avx2Kernels<1>>(),
};

#endif
