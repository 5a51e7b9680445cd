// Builds "SUTX" alpha streams from alpha planes.
#include "GSI/Sutx.h"

#include "core/ByteOrder.h"

namespace {

SutxOpcode OpcodeOf(uint8_t alpha) {
    switch (alpha) {
    case 0:
        return kSutxTransparent;
    case 255:
        return kSutxOpaque;
    default:
        return kSutxBlend;
    }
}

// The row 0, 0, 128, 255 becomes s 2, b 1 128, c 1, e: eight bytes.
void EncodeRow(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
    size_t x = 0;
    while (x < row.size()) {
        const SutxOpcode opcode = OpcodeOf(row[x]);
        size_t end = x + 1;
        // The cap keeps the count within its one byte; a longer stretch goes on as a new run of
        // the same opcode.
        while (end < row.size() && end - x < kSutxMaxRun && OpcodeOf(row[end]) == opcode) {
            ++end;
        }
        out.push_back(opcode);
        out.push_back(uint8_t(end - x));
        if (opcode == kSutxBlend) {
            out.insert(out.end(), row.begin() + ptrdiff_t(x), row.begin() + ptrdiff_t(end));
        }
        x = end;
    }
    out.push_back(kSutxRowEnd);
}

} // namespace

std::vector<uint8_t> EncodeSutx(std::span<const uint8_t> alpha, size_t width, size_t height) {
    // Dividing avoids the overflow that width times height could have; width 0 is tested apart
    // because it cannot divide.
    const bool planeFits =
        width == 0 ? alpha.empty() : alpha.size() % width == 0 && alpha.size() / width == height;
    if (!planeFits) {
        return {};
    }
    std::vector<uint8_t> out{'S', 'U', 'T', 'X', 0, 0, 0, 0};
    for (size_t y = 0; y < height; ++y) {
        EncodeRow(alpha.subspan(y * width, width), out);
    }
    out.push_back(kSutxStreamEnd);
    // The length is known only now, so it replaces the four zero bytes after the magic.
    StoreLe32(&out[4], uint32_t(out.size()));
    return out;
}
