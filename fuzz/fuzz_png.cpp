// Fuzzes the PNG reader in both of its modes: the raw rows a click map is
// read as, and the converted pictures (32-bit and 565) of every image.
// Chunk CRCs are put right first, so mutations reach the chunks' contents.
#include "DeclaredSize.h"
#include "FuzzSupport.h"
#include "GSI/PngImage.h"
#include "PngChunks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void ReadRawRows(std::span<const uint8_t> bytes) {
    CPngReader reader;
    if (!reader.Open(bytes)) {
        return;
    }
    std::vector<uint8_t> rows(reader.RawRowBytes() * reader.Header().height);
    reader.ReadRaw(rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> png = fuzz::WithChunkCrcs(fuzz::Input(data, size));
    const std::span<const uint8_t> bytes = png;
    if (fuzz::DeclaresLargePicture(GSI_ImageKind::Png, bytes)) {
        return 0;
    }
    ReadRawRows(bytes);
    PngPicture<uint32_t> argb;
    ReadPngImage(bytes, argb);
    PngPicture<uint16_t> rgb565;
    ReadPngImage565(bytes, rgb565);
    return 0;
}
