// The RNC method 2 decoder against the standard packer's vectors, the format's
// worked examples and damaged blocks.
#include "GSI/Rnc.h"

#include "core/ByteOrder.h"
#include "support/RncFixtures.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// A destination far larger than the vectors need, to check that the decoder reports the true size
// and not the capacity. It is also the limit that one damaged header below exceeds by a single
// byte.
constexpr size_t kScratchSize = 614400;

// Returns the packed bytes after the header, the part that the packed size and packed CRC
// describe. The block must hold at least kRncHeaderSize bytes for the range to be valid.
std::vector<uint8_t> Stream(const std::vector<uint8_t>& block) {
    return {block.begin() + kRncHeaderSize, block.end()};
}

// The block is taken by value, so one good block can seed several damaged ones. The cases below
// use offset 1, inside the signature, and offset 3, the method byte.
std::vector<uint8_t> WithByte(std::vector<uint8_t> block, size_t at, uint8_t value) {
    block[at] = value;
    return block;
}

// A copy with a big-endian header field (4 unpacked size, 8 packed size) replaced.
std::vector<uint8_t> WithField(std::vector<uint8_t> block, size_t at, uint32_t value) {
    StoreBe32(&block[at], value);
    return block;
}

} // namespace

TEST(UnpackM2, ReproducesTheStandardPackersVectors) {
    for (const int number : {2, 4}) {
        SCOPED_TRACE(number);
        const test::RncVector vector = test::ReadRncVector(number);
        for (const size_t capacity : {vector.raw.size(), kScratchSize}) {
            std::vector<uint8_t> out(capacity);
            size_t unpacked = 0;
            size_t consumed = 0;
            ASSERT_EQ(UnpackM2(vector.block, out, &unpacked, &consumed), RncStatus::Ok);
            EXPECT_EQ(unpacked, vector.raw.size());
            EXPECT_EQ(consumed, vector.block.size());
            // Vector equality compares lengths too, so the unused tail of the scratch buffer has
            // to go first.
            out.resize(unpacked);
            EXPECT_EQ(out, vector.raw);
        }
    }
}

TEST(UnpackM2, DecodesTheWorkedExamples) {
    for (const test::RncExample& example : test::RncExamples()) {
        SCOPED_TRACE(example.name);
        const std::vector<uint8_t> raw = test::Bytes(example.raw);
        const std::vector<uint8_t> block = test::MakeRncBlock(raw, example.stream);
        std::vector<uint8_t> out(raw.size());
        // Starts at 1 so that an example with no output would pass only if the decoder really
        // stores 0.
        size_t unpacked = 1;
        ASSERT_EQ(UnpackM2(block, out, &unpacked, nullptr), RncStatus::Ok);
        EXPECT_EQ(unpacked, raw.size());
        EXPECT_EQ(out, raw);
    }
}

TEST(UnpackM2, AcceptsThePakSignature) {
    test::RncVector vector = test::ReadRncVector(2);
    // Only the three signature bytes change. The method byte at offset 3 stays, and neither CRC
    // covers the header, so nothing else in the block needs updating.
    std::copy_n("PAK", 3, vector.block.begin());
    std::vector<uint8_t> out(vector.raw.size());
    ASSERT_EQ(UnpackM2(vector.block, out, nullptr, nullptr), RncStatus::Ok);
    EXPECT_EQ(out, vector.raw);
}

TEST(UnpackM2, StopsAtThePackedSizeSoTheNextBlockFollowsAtOnce) {
    const test::RncVector first = test::ReadRncVector(2);
    const test::RncExample& text = test::RncExamples().front();
    const std::vector<uint8_t> second = test::MakeRncBlock(test::Bytes(text.raw), text.stream);
    std::vector<uint8_t> file = first.block;
    file.insert(file.end(), second.begin(), second.end());
    file.push_back(0xFF); // whatever follows the last block is never read

    std::vector<uint8_t> out(kScratchSize);
    size_t unpacked = 0;
    size_t consumed = 0;
    ASSERT_EQ(UnpackM2(file, out, &unpacked, &consumed), RncStatus::Ok);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + ptrdiff_t(unpacked)), first.raw);
    // This has to end the test on failure, because consumed is the offset at which the next block
    // is looked for.
    ASSERT_EQ(consumed, first.block.size());
    const std::span<const uint8_t> rest = std::span(file).subspan(consumed);
    ASSERT_EQ(UnpackM2(rest, out, &unpacked, &consumed), RncStatus::Ok);
    EXPECT_EQ(std::string(out.begin(), out.begin() + ptrdiff_t(unpacked)), text.raw);
    EXPECT_EQ(consumed, second.size());
}

TEST(UnpackM2, RefusesDamagedBlocksWithoutLeavingItsBuffers) {
    const test::RncVector text = test::ReadRncVector(2);
    const test::RncVector pixels = test::ReadRncVector(4);
    const uint32_t textSize = uint32_t(text.raw.size());
    const uint32_t textPacked = uint32_t(text.block.size() - kRncHeaderSize);
    // Wraps a hand-written stream in a header that declares the given unpacked size. The 'A' bytes
    // only supply that size; the stream is not an encoding of them. Flag bits are read from the
    // top: 0x30 is 0011 0000, so 00 comes first and then 110, while 0x1C is 0001 1100, giving 00,
    // a 0 for the literal, then 1110.
    const auto hand = [](size_t unpacked, std::vector<uint8_t> stream) {
        return test::MakeRncBlock(std::vector<uint8_t>(unpacked, 'A'), stream);
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        size_t capacity;
        RncStatus expected;
    };
    // Each case breaks one rule and names the status it must give. The size fields bind even where
    // the buffers have room: with the packed size one short, the last stream byte is still in the
    // block but may not be read, and with the unpacked size one short, a capacity of 200 does not
    // help. A declared size of 614401 against 614400 bytes is refused as too large, whatever the
    // stream holds.
    const Case cases[]{
        {"shorter than a header",
         {text.block.begin(), text.block.begin() + 17},
         200,
         RncStatus::BadSignature},
        {"another signature", WithByte(text.block, 1, 'X'), 200, RncStatus::BadSignature},
        {"method 1", WithByte(text.block, 3, 1), 200, RncStatus::BadMethod},
        {"larger than the destination", pixels.block, pixels.raw.size() - 1,
         RncStatus::OutputTooLarge},
        {"larger than the scratch buffer", WithField(text.block, 4, kScratchSize + 1), kScratchSize,
         RncStatus::OutputTooLarge},
        {"file cut short",
         {pixels.block.begin(), pixels.block.end() - 1},
         kScratchSize,
         RncStatus::PackedTooShort},
        {"packed size one short", WithField(text.block, 8, textPacked - 1), 200,
         RncStatus::StreamOverrun},
        {"unpacked size one short", WithField(text.block, 4, textSize - 1), 200,
         RncStatus::OutputOverrun},
        {"unpacked size one long", WithField(text.block, 4, textSize + 1), 200,
         RncStatus::OutputShort},
        // flags 00, match of 2 (110), offset byte 00: nothing to copy from yet
        {"match before any output", hand(2, {0x30, 0x00}), 2, RncStatus::BadOffset},
        // flags 00, literal 'A', match of 3 (1110) at offset 2 with one byte out
        {"match past the output", hand(4, {0x1C, 'A', 0x01}), 4, RncStatus::BadOffset},
        // flags 00, a literal run (10111) of 12 with room for 2
        {"literal run past the output", hand(2, {0x2E, 0x00}), 2, RncStatus::OutputOverrun},
        // flags 00, end of chunk (1111, 00) saying another follows, and no more stream
        {"last marker says more follows", hand(0, {0x3E, 0x00}), 0, RncStatus::StreamOverrun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out(c.capacity);
        EXPECT_EQ(UnpackM2(c.block, out, nullptr, nullptr), c.expected);
    }
}

TEST(RncCrc16, GivesTheCheckValues) {
    // 0xBB3D for "123456789" is the published check value of the CRC-16 known as ARC. The two-byte
    // case passes its length explicitly, because a string_view made from a plain literal would
    // stop at the zero byte.
    const struct {
        std::string_view bytes;
        uint16_t crc;
    } cases[] = {
        {"123456789", 0xBB3D},
        {"A", 0x30C0},
        {"", 0x0000},
        {std::string_view("\x3C\x00", 2), 0x0011},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RncCrc16(test::Bytes(c.bytes)), c.crc) << c.bytes;
    }
}

TEST(ParseRncHeader, ReadsTheFieldsInTheirOrder) {
    const test::RncVector vector = test::ReadRncVector(4);
    const std::optional<RncHeader> header = ParseRncHeader(vector.block);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->unpackedSize, vector.raw.size());
    EXPECT_EQ(header->packedSize, vector.block.size() - kRncHeaderSize);
    // The unpacked CRC covers the raw data and the packed CRC covers the stream without its
    // header, so a parser that swapped the two fields would fail here.
    EXPECT_EQ(header->unpackedCrc, RncCrc16(vector.raw));
    EXPECT_EQ(header->packedCrc, RncCrc16(Stream(vector.block)));
    EXPECT_EQ(header->chunkCount, 17);
    // One byte less than a full header must give no value at all.
    EXPECT_FALSE(ParseRncHeader(std::span(vector.block).first(kRncHeaderSize - 1)));
}
