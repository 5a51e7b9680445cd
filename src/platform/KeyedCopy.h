// The colour-keyed row copy behind keyed blits: every source pixel but the
// key, on the widest instruction set the processor has.
#pragma once

#include <cstdint>

namespace platform {

void CopyKeyedRow(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                  uint16_t key);

// The vectorised part of one instruction set: answers how many leading
// pixels it copied, whole registers only; the reference loop does the rest.
int32_t CopyKeyedRowSse2(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                         uint16_t key);
int32_t CopyKeyedRowAvx2(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                         uint16_t key);

} // namespace platform
