// The colour-keyed row copy behind keyed blits: every source pixel but the
// key, on the widest instruction set the processor has.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Rows at pitches in pixels; source and destination do not overlap.
void CopyKeyedRows(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                   int32_t width, int32_t height, uint16_t key);

// The copies of each instruction set.
void CopyKeyedRowsSse2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                       int32_t width, int32_t height, uint16_t key);
void CopyKeyedRowsAvx2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                       int32_t width, int32_t height, uint16_t key);

} // namespace platform
