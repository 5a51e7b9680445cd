// The picture size a file's header declares, read without decoding it: the
// picture targets leave out inputs that declare more pixels than they fuzz,
// where a run would spend its time clearing buffers. Pictures up to a
// reader's own limit decode the same way whatever their size.
#pragma once

#include "GSI/ImageFile.h"

#include <cstdint>
#include <span>

namespace fuzz {

inline constexpr uint64_t kFuzzedPixels = uint64_t{1} << 20;

// Whether bytes of this kind declare more than kFuzzedPixels pixels; false
// for a header too short to say.
bool DeclaresLargePicture(GSI_ImageKind kind, std::span<const uint8_t> bytes);

} // namespace fuzz
