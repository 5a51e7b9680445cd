// The PNG reader in both modes: every PngSuite picture, the conversions of
// each colour type to 0xAARRGGBB and 565, and corrupt or cut files failing
// cleanly.
#include "GSI/PngImage.h"

#include "support/PngFixture.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using test::AsBytes;
using test::PngSpec;

std::vector<std::filesystem::path> SuiteFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(test::TestData("pngsuite"))) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting gives the same sequence of files on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadRaw(std::span<const uint8_t> bytes) {
    CPngReader reader;
    if (!reader.Open(bytes)) {
        return false;
    }
    // The buffer can be sized only after Open has filled in the header. A failure in either step
    // gives false, so callers cannot tell which one it was.
    std::vector<uint8_t> rows(reader.RawRowBytes() * reader.Header().height);
    return reader.ReadRaw(rows);
}

// The suite's corrupt files are the ones named x*.
TEST(PngSuite, EveryValidPictureReadsAndEveryCorruptOneFailsInBothModes) {
    const auto files = SuiteFiles();
    // Without this check an empty folder would pass, because the loop would have nothing to test.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const bool valid = !name.starts_with('x');
        const std::string bytes = test::ReadFileBytes(path);
        PngPicture<uint32_t> picture;
        EXPECT_EQ(ReadPngImage(AsBytes(bytes), picture), valid);
        // This holds after a failed read too: together with the next check, a corrupt file must
        // leave no pixels and a width or height of 0. The size_t cast keeps the product from
        // wrapping in 32 bits.
        EXPECT_EQ(picture.pixels.size(), size_t{picture.width} * picture.height);
        EXPECT_EQ(picture.pixels.empty(), !valid);
        EXPECT_EQ(ReadRaw(AsBytes(bytes)), valid);
    }
}

// Adam-7 files hold the same pictures as their progressive twins.
TEST(PngSuite, InterlacedPicturesMatchTheirProgressiveTwins) {
    for (const auto& path : SuiteFiles()) {
        std::string name = path.filename().string();
        if (!name.starts_with("basi")) {
            continue;
        }
        SCOPED_TRACE(name);
        // The twins differ only in the fourth letter, so basi0g01.png is compared with
        // basn0g01.png.
        name[3] = 'n';
        PngPicture<uint32_t> interlaced, progressive;
        // The file's bytes are a temporary string that lives until the end of this statement,
        // which is long enough for the read.
        ASSERT_TRUE(ReadPngImage(AsBytes(test::ReadFileBytes(path)), interlaced));
        ASSERT_TRUE(ReadPngImage(
            AsBytes(test::ReadFileBytes(test::TestData(std::filesystem::path("pngsuite") / name))),
            progressive));
        EXPECT_EQ(interlaced.pixels, progressive.pixels);
    }
}

// A picture one row high, with the expected 0xAARRGGBB value of each column.
struct ConversionCase {
    const char* name;
    PngSpec pngSpec;
    std::vector<uint32_t> argb;
};

PngSpec PngSpecOf(uint32_t width, int colourType, int bitDepth, std::vector<uint8_t> rows) {
    // The rows are given as PNG stores them, with samples under 8 bits packed from the top bit
    // down. Colour types are the standard's: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
    return PngSpec(width, 1, colourType, bitDepth, std::move(rows));
}

PngSpec Palette(uint32_t width, int bitDepth, std::vector<uint8_t> rows,
                std::vector<uint8_t> alpha = {}) {
    PngSpec pngSpec = PngSpecOf(width, 3, bitDepth, std::move(rows));
    // Four entries of three bytes: index 0 is 0x0A141E, 1 is 0x28323C, 2 is 0x46505A and 3 is
    // white. Indices in the rows must stay below 4.
    pngSpec.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 0xFF, 0xFF, 0xFF};
    pngSpec.paletteAlpha = std::move(alpha);
    return pngSpec;
}

TEST(PngImage, EveryColourTypeBecomesArgb) {
    // A picture without any alpha gets 0 in the top byte, not 0xFF; opaque entries read 0xFF only
    // when the file has a transparency chunk. 16-bit samples keep their high byte, so 0xABCD
    // becomes 0xAB and 0x00FF becomes 0. Narrow grey is stretched to the full range, making a
    // 1-bit 1 into 0xFF. The 2-bit byte 0b00011011 holds the indices 0, 1, 2, 3.
    const ConversionCase cases[] = {
        {"rgb", PngSpecOf(2, 2, 8, {0xFF, 0x80, 0x40, 0, 0, 1}), {0x00FF8040, 0x00000001}},
        {"rgb 16-bit", PngSpecOf(1, 2, 16, {0xAB, 0xCD, 0x12, 0, 0, 0xFF}), {0x00AB1200}},
        {"rgba", PngSpecOf(2, 6, 8, {1, 2, 3, 0x80, 4, 5, 6, 0xFF}), {0x80010203, 0xFF040506}},
        {"grey 1-bit", PngSpecOf(3, 0, 1, {0b10100000}), {0x00FFFFFF, 0, 0x00FFFFFF}},
        {"grey 16-bit", PngSpecOf(1, 0, 16, {0x12, 0x34}), {0x00121212}},
        {"grey and alpha", PngSpecOf(1, 4, 8, {0x40, 0xC0}), {0xC0404040}},
        {"palette", Palette(2, 8, {1, 3}), {0x0028323C, 0x00FFFFFF}},
        {"palette 2-bit",
         Palette(4, 2, {0b00011011}),
         {0x000A141E, 0x0028323C, 0x0046505A, 0x00FFFFFF}},
        // Entries past the end of the transparency chunk are opaque.
        {"palette and tRNS",
         Palette(3, 8, {0, 1, 2}, {0, 0x7F}),
         {0x000A141E, 0x7F28323C, 0xFF46505A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::EncodePng(c.pngSpec);
        PngPicture<uint32_t> picture;
        ASSERT_TRUE(ReadPngImage(AsBytes(bytes), picture));
        EXPECT_EQ(picture.width, c.pngSpec.width);
        EXPECT_EQ(picture.height, 1u);
        EXPECT_EQ(picture.pixels, c.argb);
    }
}

TEST(PngImage, Reads565) {
    const std::string bytes =
        test::EncodePng(PngSpecOf(3, 2, 8, {0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF, 0x07, 0x03, 0x07}));
    PngPicture<uint16_t> picture;
    ASSERT_TRUE(ReadPngImage565(AsBytes(bytes), picture));
    // Channels are cut to their top bits: 0xFF, 0x80, 0x40 become 31, 32, 8, or 0xFC08, and 0x07,
    // 0x03, 0x07 vanish to 0.
    EXPECT_EQ(picture.pixels, (std::vector<uint16_t>{0xFC08, 0xFFFF, 0x0000}));
}

TEST(PngImage, RawModeKeepsTheStoredBytes) {
    // Eight 4-bit indices in four bytes: 0, 1, 2, 3, 3, 0, 1, 2. Raw mode must return them still
    // packed.
    const std::vector<uint8_t> packed = {0x01, 0x23, 0x30, 0x12};
    PngSpec interlaced(3, 3, 3, 8, {0, 1, 2, 3, 0, 1, 2, 3, 0});
    // Twelve bytes make four entries, enough for the highest index, 3. The colours do not matter,
    // as raw mode returns indices.
    interlaced.palette.assign(12, 0);
    interlaced.interlaced = true;
    const PngSpec cases[] = {
        Palette(8, 4, packed),
        PngSpec(2, 2, 0, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}),
        interlaced,
    };
    for (const PngSpec& pngSpec : cases) {
        const std::string bytes = test::EncodePng(pngSpec);
        CPngReader reader;
        ASSERT_TRUE(reader.Open(AsBytes(bytes)));
        EXPECT_EQ(reader.Header().width, pngSpec.width);
        EXPECT_EQ(reader.Header().bitDepth, pngSpec.bitDepth);
        EXPECT_EQ(int(reader.Header().colourType), pngSpec.colourType);
        std::vector<uint8_t> rows(reader.RawRowBytes() * pngSpec.height);
        ASSERT_TRUE(reader.ReadRaw(rows));
        // The interlaced picture must come back in plain row order, and the 16-bit one with both
        // bytes of each sample, high byte first.
        EXPECT_EQ(rows, pngSpec.rows);
    }
}

TEST(PngImage, ShortOutputIsRefusedAndAReaderReadsOnce) {
    PngSpec pngSpec(4, 2, 3, 8, std::vector<uint8_t>(8, 1));
    pngSpec.palette.assign(6, 0);
    const std::string bytes = test::EncodePng(pngSpec);
    CPngReader reader;
    ASSERT_TRUE(reader.Open(AsBytes(bytes)));
    // The picture needs 4 * 2 = 8 bytes, so this is one short.
    std::vector<uint8_t> rows(7);
    EXPECT_FALSE(reader.ReadRaw(rows));
    rows.resize(8);
    // The refusal above must not use up the reader: the same one still succeeds once the buffer is
    // large enough.
    EXPECT_TRUE(reader.ReadRaw(rows));
    EXPECT_FALSE(reader.ReadRaw(rows));
    std::vector<uint32_t> pixels(8);
    // The one read is shared by both modes, so after a raw read the picture mode is refused as
    // well, even with room for all 8 pixels.
    EXPECT_FALSE(reader.ReadImage(pixels));

    // Opening again makes the reader usable for another read, so the refusal below is due to the
    // 7-pixel buffer alone.
    ASSERT_TRUE(reader.Open(AsBytes(bytes)));
    pixels.resize(7);
    EXPECT_FALSE(reader.ReadImage(pixels));
}

TEST(PngImage, EveryCutOfAFileFailsCleanly) {
    PngSpec pngSpec(16, 16, 6, 8);
    for (int i = 0; i < 16 * 16 * 4; ++i) {
        pngSpec.rows.push_back(uint8_t(i * 37));
    }
    const std::string bytes = test::EncodePng(pngSpec);
    // IEND takes 12 bytes, four each for length, type and checksum. Every shorter cut, from the
    // empty file on, loses part of the image data or of a chunk before it, or the start of IEND's
    // own 12 bytes when none are left.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::string cut = bytes.substr(0, length);
        PngPicture<uint32_t> picture;
        // The last chunk (IEND) carries no pixels: cuts inside it may read.
        if (length < bytes.size() - 12) {
            EXPECT_FALSE(ReadPngImage(AsBytes(cut), picture)) << length;
            EXPECT_FALSE(ReadRaw(AsBytes(cut))) << length;
        }
    }
}

TEST(PngImage, HugePicturesAreRefusedWhenOpened) {
    const std::string small = test::EncodePng(PngSpecOf(1, 0, 8, {0}));
    CPngReader reader;
    EXPECT_TRUE(reader.Open(AsBytes(small)));
    // The header claims 2^14 by 2^14 pixels; its checksum still holds.
    std::string huge = small;
    // PNG stores numbers high byte first, so these bytes read 0x00004000, or 16384.
    const uint8_t side[] = {0, 0, 0x40, 0};
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    // The header's type starts at byte 12, after the 8-byte signature and the 4-byte length. Four
    // bytes of type and 13 of content make 17, and the checksum follows at byte 29. Without a new
    // one, the file would be refused for a bad checksum and not for its size.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = char(crc >> (24 - 8 * i));
    }
    EXPECT_FALSE(reader.Open(AsBytes(huge)));
    // The earlier Open succeeded with width 1; a failed one must clear that header, not leave it
    // behind.
    EXPECT_EQ(reader.Header().width, 0u);
}

// The chunk of that type and content, checksum included.
std::string Chunk(const std::string& type, const std::string& content, uint32_t claimed) {
    // The claimed length is written as given and not compared with the content, which lets tests
    // build chunks that promise more than they hold.
    std::string chunk;
    for (int i = 0; i < 4; ++i) {
        chunk += char(claimed >> (24 - 8 * i));
    }
    chunk += type + content;
    // A PNG checksum covers type and content but not the length, so the first four bytes are
    // skipped. It therefore stays right even when the claimed length is wrong.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(chunk.size() - 4));
    for (int i = 0; i < 4; ++i) {
        chunk += char(crc >> (24 - 8 * i));
    }
    return chunk;
}

// Even the best deflate cannot hold a picture's rows in less than about a
// thousandth of their size: a file whose image data is shorter is refused
// before the picture's memory is taken, however its header reads.
TEST(PngImage, ImageDataTooShortForThePictureIsRefusedWhenOpened) {
    const auto header = [](uint32_t side) {
        std::string fields;
        for (int i = 0; i < 8; ++i) {
            // The index modulo 4 writes the side twice, as width and then height: 2048 gives 00 00
            // 08 00 both times.
            fields += char(side >> (24 - 8 * (i % 4)));
        }
        // The explicit 5 is needed because the literal contains zero bytes, at which it would
        // otherwise end. With the 8 bytes before it, the content reaches the 13 a header needs.
        return Chunk("IHDR", fields + std::string("\x08\x02\0\0\0", 5), 13);
    };
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // An RGB picture of 2048 by 2048 has about 12.6 million bytes of rows, so even a thousandth is
    // some 12,600 bytes, far above these 40.
    const std::string someData(40, '\x78');
    CPngReader reader;
    EXPECT_FALSE(reader.Open(
        AsBytes(signature + header(2048) + Chunk("IDAT", someData, 40) + Chunk("IEND", "", 0))));
    // The same data cut short inside its chunk.
    EXPECT_FALSE(reader.Open(AsBytes(signature + header(2048) + Chunk("IDAT", someData, 4000))));

    // A black picture packed as tightly as deflate can still opens and reads.
    PngSpec black(1024, 1024, 2, 8, std::vector<uint8_t>(1024 * 1024 * 3));
    const std::string packed = test::EncodePng(black);
    // This makes sure the picture really is near the limit: 3,145,728 bytes of pixels must pack
    // into fewer than 3,496. A looser file would not show a bound that is set too strictly.
    ASSERT_LT(packed.size(), 1024u * 1024u * 3u / 900u);
    PngPicture<uint32_t> picture;
    EXPECT_TRUE(ReadPngImage(AsBytes(packed), picture));
}

// Text, profiles and other metadata are never read: whole ones change
// nothing, and one whose length claims up to 2 GiB more than the file holds
// fails the read without being buffered first.
TEST(PngImage, MetadataChunksArePassedOver) {
    const std::string plain = test::EncodePng(PngSpecOf(2, 2, 8, {0xFF, 0x80, 0x40, 0, 0, 1}));
    PngPicture<uint32_t> expected;
    ASSERT_TRUE(ReadPngImage(AsBytes(plain), expected));
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, content 13, checksum
    // 4. Chunks inserted here come before the image data, so the reader has to get past them
    // first.
    constexpr size_t kAfterHeader = 8 + 25;
    using namespace std::string_literals;
    // The s suffix keeps the whole text, including the zero byte after Title, where a plain
    // literal would end.
    const std::string junk = "Title\0\x01\x7Fno such profile\xFF"s;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "pCAL", "sCAL"}) {
        SCOPED_TRACE(type);
        std::string whole = plain;
        whole.insert(kAfterHeader, Chunk(type, junk, uint32_t(junk.size())));
        PngPicture<uint32_t> picture;
        EXPECT_TRUE(ReadPngImage(AsBytes(whole), picture));
        EXPECT_EQ(picture.pixels, expected.pixels);

        std::string claimsTooMuch = plain;
        // The claim is about 1.8 GiB, still below the 2^31 - 1 that PNG allows for a chunk, so the
        // length is valid in itself and only the end of the file contradicts it.
        claimsTooMuch.insert(kAfterHeader, Chunk(type, junk, 0x74000048));
        EXPECT_FALSE(ReadPngImage(AsBytes(claimsTooMuch), picture));
        EXPECT_FALSE(ReadRaw(AsBytes(claimsTooMuch)));
    }
}

} // namespace
