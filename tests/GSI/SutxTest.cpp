// "SUTX" streams built from alpha planes.
#include "GSI/Sutx.h"

#include "core/ByteOrder.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The stream as text after its 8-byte header, with the length checked.
std::string Runs(const std::vector<uint8_t>& stream) {
    EXPECT_GE(stream.size(), kSutxHeaderSize);
    EXPECT_EQ(std::string(stream.begin(), stream.begin() + 4), "SUTX");
    // The length field is little-endian and counts the whole stream, header included.
    EXPECT_EQ(LoadLe32(&stream[4]), stream.size());
    return {stream.begin() + kSutxHeaderSize, stream.end()};
}

} // namespace

TEST(EncodeSutx, WritesOneRunListPerRow) {
    // Alpha 0 becomes an "s" run, 255 a "c" run, and values between a "b" run followed by the
    // alphas themselves; "e" ends a row and "x" the stream. A count is one byte, so 300 splits
    // into 255 and 45 (0x2D). The literals are broken up because a hex escape would swallow a
    // following b, c or e.
    const struct {
        const char* name;
        size_t width;
        size_t height;
        std::vector<uint8_t> alpha;
        std::string runs;
    } cases[] = {
        {"each kind",
         6,
         1,
         {0, 0, 255, 128, 7, 255},
         "s\x02"
         "c\x01"
         "b\x02\x80\x07"
         "c\x01"
         "ex"},
        {"rows apart",
         2,
         2,
         {255, 255, 255, 255},
         "c\x02"
         "e"
         "c\x02"
         "ex"},
        {"split at 255", 300, 1, std::vector<uint8_t>(300, 0),
         "s\xFF"
         "s\x2D"
         "ex"},
        {"no rows", 4, 0, {}, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Runs(EncodeSutx(c.alpha, c.width, c.height)), c.runs);
    }
}

TEST(EncodeSutx, RefusesAPlaneOfAnotherSize) {
    const std::vector<uint8_t> alpha(11, 255);
    // 4 by 3 needs 12 values and 0 by 3 needs none, so 11 fits neither.
    EXPECT_TRUE(EncodeSutx(alpha, 4, 3).empty());
    EXPECT_TRUE(EncodeSutx(alpha, 0, 3).empty());
}
