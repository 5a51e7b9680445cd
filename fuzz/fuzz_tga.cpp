// Fuzzes the TGA reader: any bytes decoded into a 32-bit picture. A picture
// read has the header's size and one pixel for each of its places; a refused
// one is left empty.
#include "DeclaredSize.h"
#include "FuzzSupport.h"
#include "GSI/TgaImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes = fuzz::Input(data, size);
    if (fuzz::DeclaresLargePicture(GSI_ImageKind::Tga, bytes)) {
        return 0;
    }
    CTgaReader reader;
    GSI_Image32 picture;
    const bool read = reader.Read(bytes, picture);
    const bool sized = picture.width == reader.Header().width &&
                       picture.height == reader.Header().height &&
                       picture.pixels.size() == size_t(picture.width) * size_t(picture.height);
    if (read ? !sized : !picture.pixels.empty() || picture.width != 0 || picture.height != 0) {
        std::abort();
    }
    return 0;
}
