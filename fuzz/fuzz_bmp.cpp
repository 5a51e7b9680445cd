// Fuzzes the bitmap reader (SDL's loader behind platform::DecodeBmp): any
// bytes decoded into a 32-bit picture, which must hold one pixel for each of
// its places.
#include "DeclaredSize.h"
#include "FuzzSupport.h"
#include "platform/BmpImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes = fuzz::Input(data, size);
    if (fuzz::DeclaresLargePicture(GSI_ImageKind::Bitmap, bytes)) {
        return 0;
    }
    const std::optional<platform::BmpPicture> picture = platform::DecodeBmp(bytes);
    if (picture && (picture->width <= 0 || picture->height <= 0 ||
                    picture->pixels.size() != size_t(picture->width) * size_t(picture->height))) {
        std::abort();
    }
    return 0;
}
