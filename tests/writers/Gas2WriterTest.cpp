// The GAS2 writer against the file layout: header fields, the frame offset
// table, sequence records, the sound table and every payload format.
#include "Gas2Writer.h"

#include "GSI/Rnc.h"
#include "GSI/Sutx.h"
#include "core/ByteOrder.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// A 5 x 3 frame of four colours with every kind of alpha.
const std::vector<uint16_t> kPixels{0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFFF,
                                    0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800, 0x07E0, 0x001F};
const Bytes kAlpha{0, 0, 255, 255, 128, 255, 255, 255, 255, 255, 1, 2, 3, 0, 255};

// Entry i repeats the byte i, so 1 becomes 0x0101 and 255 becomes 0xFFFF. The four colours of
// kPixels then go in at 200 to 203, so a frame on the file palette can find each of them. White
// sits at both 203 and 255; the tests compare colours rather than indices, so either entry will
// do.
std::vector<uint16_t> FilePalette() {
    std::vector<uint16_t> palette(kGas2PaletteColours);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = uint16_t(i * 257);
    }
    palette[200] = 0xF800;
    palette[201] = 0x07E0;
    palette[202] = 0x001F;
    palette[203] = 0xFFFF;
    return palette;
}

Gas2Frame SmallFrame(uint16_t format, bool withAlpha) {
    Gas2Frame frame;
    frame.format = format;
    frame.width = 5;
    frame.height = 3;
    frame.pixels = kPixels;
    if (withAlpha) {
        frame.alpha = kAlpha;
    }
    return frame;
}

// The record of frame `index` in a written file, found through the header
// and the frame offset table.
std::span<const uint8_t> FrameRecord(const Bytes& file, size_t index) {
    const size_t headerLength = LoadLe32(&file[kGas2HeaderLengthAt]);
    const size_t frames = LoadLe16(&file[kGas2FrameCountAt]);
    const size_t data = LoadLe32(&file[kGas2FrameDataAt]);
    const size_t begin = data + LoadLe32(&file[headerLength + 4 * index]);
    // Table entries count from the start of the frame data, and a record ends where the next one
    // starts. With two frames, record 0 ends at entry 1 and record 1 at the frame data size. The
    // returned span points into `file`, which must outlive it.
    const size_t end = index + 1 < frames ? data + LoadLe32(&file[headerLength + 4 * index + 4])
                                          : data + LoadLe32(&file[kGas2FrameDataSizeAt]);
    return std::span(file).subspan(begin, end - begin);
}

// Takes the payload apart the way the game reads it.
class PayloadCursor {
public:
    explicit PayloadCursor(std::span<const uint8_t> payload) : m_rest(payload) {}

    // Steps over just the bytes the stream consumed, so a second stream can follow directly. The
    // buffer has the scratch size, which caps what a payload may unpack to. The check is an EXPECT
    // because GoogleTest's ASSERT macros need a void function.
    Bytes Rnc() {
        Bytes out(kGas2ScratchSize);
        size_t unpacked = 0;
        size_t consumed = 0;
        EXPECT_EQ(UnpackM2(m_rest, out, &unpacked, &consumed), RncStatus::Ok);
        out.resize(unpacked);
        m_rest = m_rest.subspan(consumed);
        return out;
    }
    // A request past the end is cut to what is left, so a short payload gives a short result
    // instead of a read out of bounds.
    Bytes Raw(size_t size) {
        const std::span<const uint8_t> part = m_rest.first(std::min(size, m_rest.size()));
        m_rest = m_rest.subspan(part.size());
        return {part.begin(), part.end()};
    }
    // The word at byte 4 is the length of the whole stream, its own header included, because Raw
    // starts at the stream's first byte.
    Bytes Sutx() { return Raw(LoadLe32(&m_rest[4])); }
    bool AtEnd() const { return m_rest.empty(); }

private:
    // Each read drops what it took from the front, so calls must follow the order of the parts in
    // the file.
    std::span<const uint8_t> m_rest;
};

// What a frame decodes to: 565 colours, the alpha plane (or "SUTX" stream)
// and the palette count byte of paletted formats.
struct Decoded {
    std::vector<uint16_t> pixels;
    Bytes alpha;
    Bytes sutx;
    // Stays -1 for formats without a palette. 0 can't be the marker, since it is a real count byte
    // meaning 256 colours.
    int paletteCount = -1;
};

std::vector<uint16_t> Colours(std::span<const uint8_t> bytes) {
    std::vector<uint16_t> colours(bytes.size() / 2);
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = LoadLe16(&bytes[2 * i]);
    }
    return colours;
}

// The format decides whether alpha is a plane or a SUTX stream and whether the parts share one RNC
// stream. The result owns its data, so the record may go away afterwards.
Decoded DecodeFrame(std::span<const uint8_t> record, std::span<const uint16_t> filePalette) {
    const uint16_t format = LoadLe16(&record[kGas2FrameFormatAt]);
    const bool packed = LoadLe16(&record[kGas2FramePackingAt]) != 0;
    const bool hasAlpha = record[kGas2FrameAlphaAt] != 0;
    const size_t area =
        size_t(LoadLe16(&record[kGas2FrameWidthAt])) * LoadLe16(&record[kGas2FrameHeightAt]);
    PayloadCursor in(record.subspan(LoadLe32(&record[kGas2FrameHeaderLengthAt])));
    Decoded out;
    switch (format) {
    // Four bytes a pixel: alpha, red, green, blue. The low bits are dropped to get back to 565, so
    // 255, 255, 0, 0 gives 31 << 11, which is 0xF800. Alpha is filled whether or not the record's
    // alpha byte is set.
    case 1: {
        const Bytes argb = packed ? in.Rnc() : in.Raw(4 * area);
        for (size_t i = 0; i + 3 < argb.size(); i += 4) {
            out.alpha.push_back(argb[i]);
            out.pixels.push_back(
                uint16_t((argb[i + 1] >> 3) << 11 | (argb[i + 2] >> 2) << 5 | argb[i + 3] >> 3));
        }
        break;
    }
    // The SUTX stream stands in front of the RNC stream, not inside it as in the paletted formats
    // below.
    case 5:
    case 12:
        out.sutx = hasAlpha ? in.Sutx() : Bytes{};
        out.pixels = Colours(in.Rnc());
        break;
    // One buffer, alpha plane first, then the colours. A raw 5 x 3 frame is 45 bytes with alpha,
    // 15 of them the plane, and 30 without.
    case 8: {
        const Bytes buffer = packed ? in.Rnc() : in.Raw((hasAlpha ? 3 : 2) * area);
        const size_t alphaSize = hasAlpha ? std::min(area, buffer.size()) : 0;
        out.alpha.assign(buffer.begin(), buffer.begin() + ptrdiff_t(alphaSize));
        out.pixels = Colours(std::span(buffer).subspan(alphaSize));
        break;
    }
    case 11:
        out.alpha = hasAlpha ? in.Rnc() : Bytes{};
        out.pixels = Colours(in.Rnc());
        break;
    // Paletted formats hold everything in one RNC stream: the optional SUTX stream, the count
    // byte, any local palette, and one index byte per pixel.
    default: {
        const Bytes buffer = in.Rnc();
        PayloadCursor inner(buffer);
        out.sutx = hasAlpha ? inner.Sutx() : Bytes{};
        out.paletteCount = inner.Raw(1).at(0);
        // kGas2UseFilePalette means that no local colours follow, and 0 stands for 256, which a
        // byte can't hold. Other values are the number of 16-bit colours to read. An index beyond
        // the palette makes at() throw below.
        const std::vector<uint16_t> local =
            out.paletteCount == kGas2UseFilePalette
                ? std::vector<uint16_t>(filePalette.begin(), filePalette.end())
                : Colours(inner.Raw(2 * (out.paletteCount == 0 ? 256 : out.paletteCount)));
        for (const uint8_t index : inner.Raw(area)) {
            out.pixels.push_back(local.at(index));
        }
        EXPECT_TRUE(inner.AtEnd());
        break;
    }
    }
    // Leftover bytes mean that the writer stored more than the format calls for, or that a part
    // had the wrong size.
    EXPECT_TRUE(in.AtEnd());
    return out;
}

// Another format and picture, without alpha.
void Reshape(Gas2Frame& frame, uint16_t format, uint16_t width, std::span<const uint16_t> pixels) {
    frame.format = format;
    frame.width = width;
    // The pixel count must be a multiple of the width: 160000 pixels at width 400 give 400 rows.
    frame.height = uint16_t(pixels.size() / width);
    frame.pixels = pixels;
    frame.alpha = {};
}

} // namespace

// Follows the file from front to back with `at`, moving it by the size of each part. The sound
// table and frame data offsets must equal `at`, so a gap or overlap between parts fails the test.
TEST(Gas2Writer, LaysOutTheHeaderTablesAndRecords) {
    const std::vector<uint16_t> palette = FilePalette();
    Gas2Writer writer;
    ASSERT_TRUE(writer.SetPalette(palette));
    writer.SetSize(320, 200);
    ASSERT_EQ(writer.AddFrame(SmallFrame(5, false)), 0);
    ASSERT_EQ(writer.AddFrame(SmallFrame(13, true)), 1);
    ASSERT_EQ(writer.AddSound("sfx\\pop.wav"), 0);
    // This name has 33 characters, one too many. A refused name takes no index, so the
    // 32-character one after it gets 1.
    ASSERT_EQ(writer.AddSound("activities/bumper/bounce_with_32c"), std::nullopt);
    ASSERT_EQ(writer.AddSound("activities/bumper/bounce_with_32"), 1);
    const Gas2Block blocks[]{{Gas2BlockKind::Loop, {0, 1, kGas2NoFrame}, 0, {{2, 1}}}};
    ASSERT_TRUE(writer.AddSequence("DEFAULT", blocks));
    // Eleven characters fill the name field completely, with no zero after them.
    ASSERT_TRUE(writer.AddSequence("HIGHLIGHT11", {}));
    const Bytes file = writer.Write();

    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "GAS2");
    ASSERT_EQ(LoadLe32(&file[kGas2HeaderLengthAt]), kGas2HeaderMax);
    EXPECT_EQ(LoadLe16(&file[kGas2SequenceCountAt]), 2);
    EXPECT_EQ(LoadLe16(&file[kGas2FrameCountAt]), 2);
    EXPECT_EQ(LoadLe16(&file[kGas2SoundCountAt]), 2);
    EXPECT_EQ(LoadLe16(&file[kGas2WidthAt]), 320);
    EXPECT_EQ(LoadLe16(&file[kGas2HeightAt]), 200);
    EXPECT_EQ(Colours(std::span(file).subspan(kGas2PaletteAt, 512)), palette);
    for (const auto& [from, to] : {std::pair{10, 20}, {22, 24}, {34, 36}, {40, 44}}) {
        for (int at = from; at < to; ++at) {
            EXPECT_EQ(file[size_t(at)], 0) << "header byte " << at;
        }
    }

    // The offset table, then the sequences one after another.
    size_t at = kGas2HeaderMax + 2 * 4;
    const Bytes defaultName{'D', 'E', 'F', 'A', 'U', 'L', 'T', 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + 11)), defaultName);
    // 252 for a loop, three frames, 0, one cue, then the frames and the cue's pair. The length
    // field counts words, nine here, so the script takes 18 bytes after the 13 of name and length.
    const std::vector<uint16_t> script{252, 3, 0, 1, 0, 1, kGas2NoFrame, 2, 1};
    EXPECT_EQ(LoadLe16(&file[at + 11]), script.size());
    EXPECT_EQ(Colours(std::span(file).subspan(at + 13, 2 * script.size())), script);
    at += 13 + 2 * script.size();
    EXPECT_EQ(std::string(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + 11)),
              "HIGHLIGHT11");
    EXPECT_EQ(LoadLe16(&file[at + 11]), 0);
    at += 13;

    ASSERT_EQ(LoadLe32(&file[kGas2SoundTableAt]), at);
    const std::string names[]{"sfx\\pop.wav", "activities/bumper/bounce_with_32"};
    for (const std::string& name : names) {
        Bytes expected(kGas2SoundRecordSize, 0);
        std::copy(name.begin(), name.end(), expected.begin() + kGas2SoundNameAt);
        EXPECT_EQ(Bytes(file.begin() + ptrdiff_t(at),
                        file.begin() + ptrdiff_t(at + kGas2SoundRecordSize)),
                  expected);
        at += kGas2SoundRecordSize;
    }

    ASSERT_EQ(LoadLe32(&file[kGas2FrameDataAt]), at);
    EXPECT_EQ(LoadLe32(&file[kGas2FrameDataSizeAt]), file.size() - at);
    EXPECT_EQ(LoadLe32(&file[kGas2HeaderMax]), 0);
    for (size_t frame = 0; frame < 2; ++frame) {
        const std::span<const uint8_t> record = FrameRecord(file, frame);
        EXPECT_EQ(std::string(record.begin(), record.begin() + 4), "IGSF");
        EXPECT_EQ(DecodeFrame(record, palette).pixels, kPixels);
    }
}

// With no palette, sequence or sound, the sound table and the frame data both begin right after
// the single four-byte frame offset. The frame's index is 0, yet the assertion holds because it
// tests the optional and not the number.
TEST(Gas2Writer, StopsTheHeaderBeforeThePaletteWithoutOne) {
    Gas2Writer writer;
    ASSERT_TRUE(writer.AddFrame(SmallFrame(8, false)));
    const Bytes file = writer.Write();
    EXPECT_EQ(LoadLe32(&file[kGas2HeaderLengthAt]), kGas2HeaderWithoutPalette);
    EXPECT_EQ(LoadLe16(&file[kGas2WidthAt]), 640);
    EXPECT_EQ(LoadLe16(&file[kGas2HeightAt]), 480);
    EXPECT_EQ(LoadLe32(&file[kGas2SoundTableAt]), kGas2HeaderWithoutPalette + 4);
    EXPECT_EQ(std::string(file.begin() + ptrdiff_t(LoadLe32(&file[kGas2FrameDataAt])),
                          file.begin() + ptrdiff_t(LoadLe32(&file[kGas2FrameDataAt]) + 4)),
              "IGSF");
}

// Each block becomes its kind, the frame count, a parameter, the cue count, the frames and the cue
// pairs. PingPong and Repeat write their parameter; the other kinds write 0, as in the first row,
// where 5 turns into 0. Cue positions are given within a block but written counted over the whole
// script: in the second row position 1 follows a block of four frames and becomes 5.
TEST(EncodeGas2Script, CountsCuePositionsOverEveryBlock) {
    using Kind = Gas2BlockKind;
    const struct {
        const char* name;
        std::vector<Gas2Block> blocks;
        // In the third row the cues {2, 9}, {0, 4}, {2, 8} follow a block of two frames and come
        // out as 2 4, 4 9, 4 8: sorted by position, with equal positions kept in the order given.
        std::vector<uint16_t> words;
    } cases[] = {
        {"play once", {{Kind::PlayOnce, {7, 8, 9}, 5, {{1, 0}}}}, {255, 3, 0, 1, 7, 8, 9, 1, 0}},
        {"loop after play once",
         {{Kind::PlayOnce, {0, 1, 2, 3}, 1, {}}, {Kind::Loop, {4, 5}, 1, {{1, 2}}}},
         {255, 4, 0, 0, 0, 1, 2, 3, 252, 2, 0, 1, 4, 5, 5, 2}},
        {"pairs of one position side by side",
         {{Kind::PingPong, {0, 1}, 2, {}}, {Kind::Repeat, {2, 3, 4}, 3, {{2, 9}, {0, 4}, {2, 8}}}},
         {253, 2, 2, 0, 0, 1, 254, 3, 3, 3, 2, 3, 4, 2, 4, 4, 9, 4, 8}},
        {"no blocks", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeGas2Script(c.blocks), c.words);
    }
    // Two frames have positions 0 and 1, so a cue at 2 fails the whole script. An empty script, by
    // contrast, is a value with no words.
    const Gas2Block outside[]{{Kind::PlayOnce, {0, 1}, 1, {{2, 0}}}};
    EXPECT_EQ(EncodeGas2Script(outside), std::nullopt);
}

// Raw rows appear for formats 1 and 8 only, the two for which DecodeFrame looks at the packing
// field.
TEST(Gas2Writer, WritesEveryPayloadFormat) {
    const struct {
        uint16_t format;
        bool alpha;
        bool packed;
    } cases[] = {
        {1, true, true},   {1, false, false}, {5, true, true},   {5, false, true},
        {8, true, true},   {8, true, false},  {8, false, false}, {11, true, true},
        {11, false, true}, {12, true, true},  {13, true, true},  {15, false, true},
    };
    const std::vector<uint16_t> palette = FilePalette();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.alpha ? " alpha" : "")
                                        << (c.packed ? " packed" : " raw"));
        Gas2Frame frame = SmallFrame(c.format, c.alpha);
        frame.packed = c.packed;
        frame.flags = kGas2FrameAltBlend;
        frame.offsets = {-3, 4, 100, -200};
        // This writer gets no palette, so formats 13 and 15 have to carry their own colours.
        Gas2Writer writer;
        ASSERT_TRUE(writer.AddFrame(frame)) << writer.Error();
        const Bytes file = writer.Write();
        const std::span<const uint8_t> record = FrameRecord(file, 0);

        EXPECT_EQ(LoadLe32(&record[kGas2FrameHeaderLengthAt]), kGas2FrameHeaderSize);
        EXPECT_EQ(LoadLe16(&record[kGas2FramePackingAt]), c.packed ? 1 : 0);
        EXPECT_EQ(LoadLe16(&record[kGas2FrameFlagsAt]), kGas2FrameAltBlend);
        EXPECT_EQ(LoadLe16(&record[kGas2FrameFormatAt]), c.format);
        EXPECT_EQ(LoadLe16(&record[kGas2FrameWidthAt]), 5);
        EXPECT_EQ(LoadLe16(&record[kGas2FrameHeightAt]), 3);
        EXPECT_EQ(int16_t(LoadLe16(&record[kGas2FrameXOffsetAAt])), -3);
        EXPECT_EQ(int16_t(LoadLe16(&record[kGas2FrameYOffsetAAt])), 4);
        EXPECT_EQ(int16_t(LoadLe16(&record[kGas2FrameXOffsetBAt])), 100);
        EXPECT_EQ(int16_t(LoadLe16(&record[kGas2FrameYOffsetBAt])), -200);
        EXPECT_EQ(record[kGas2FrameAlphaAt], c.alpha ? 1 : 0);
        for (const size_t at : {26, 27, 29, 30, 31, 32, 33, 34, 35}) {
            EXPECT_EQ(record[at], 0) << "frame header byte " << at;
        }

        const Decoded decoded = DecodeFrame(record, palette);
        EXPECT_EQ(decoded.pixels, kPixels);
        // Formats 1, 8 and 11 give alpha back as a plane, the rest as a SUTX stream. Format 1 has
        // an alpha byte per pixel even for a frame without alpha, so it must then read 255
        // throughout, while 8 and 11 leave the plane empty.
        const bool planeFormat = c.format == 1 || c.format == 8 || c.format == 11;
        const Bytes opaque = c.format == 1 ? Bytes(kAlpha.size(), 255) : Bytes{};
        EXPECT_EQ(decoded.alpha, !planeFormat || !c.alpha ? opaque : kAlpha);
        EXPECT_EQ(decoded.sutx, !planeFormat && c.alpha ? EncodeSutx(kAlpha, 5, 3) : Bytes{});
    }
}

// The count byte 1 is taken by the file palette, so a picture of one colour gets a local palette
// of two. Both 256 distinct colours and a full local palette write 0.
TEST(Gas2Writer, ChoosesThePaletteOfPalettedFrames) {
    const std::vector<uint16_t> filePalette = FilePalette();
    std::vector<uint16_t> manyColours(16 * 16);
    for (size_t i = 0; i < manyColours.size(); ++i) {
        manyColours[i] = uint16_t(i * 3);
    }
    const std::vector<uint16_t> oneColour(6, 0x1234);
    const struct {
        const char* name;
        Gas2Palette palette;
        std::span<const uint16_t> pixels;
        int countByte;
    } cases[] = {
        {"file palette", Gas2Palette::File, kPixels, 1},
        {"four local colours", Gas2Palette::Local, kPixels, 4},
        {"one colour still makes two", Gas2Palette::Local, oneColour, 2},
        {"256 local colours", Gas2Palette::Local, manyColours, 0},
        {"full local palette", Gas2Palette::Local256, kPixels, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gas2Writer writer;
        ASSERT_TRUE(writer.SetPalette(filePalette));
        Gas2Frame frame;
        frame.format = 15;
        frame.width = uint16_t(c.pixels.size());
        frame.height = 1;
        frame.pixels = c.pixels;
        frame.palette = c.palette;
        ASSERT_TRUE(writer.AddFrame(frame)) << writer.Error();
        // The temporary file lives until the end of this statement, and DecodeFrame returns
        // copies, so nothing points into it afterwards.
        const Decoded decoded = DecodeFrame(FrameRecord(writer.Write(), 0), filePalette);
        EXPECT_EQ(decoded.paletteCount, c.countByte);
        EXPECT_TRUE(std::equal(decoded.pixels.begin(), decoded.pixels.end(), c.pixels.begin(),
                               c.pixels.end()));
    }
}

TEST(Gas2Writer, RefusesWhatTheGameCannotRead) {
    const std::vector<uint16_t> big(400 * 400, 0x1234);
    std::vector<uint16_t> tooManyColours(257);
    for (size_t i = 0; i < tooManyColours.size(); ++i) {
        tooManyColours[i] = uint16_t(i);
    }
    // Wraps a change to a format 5 frame with alpha into a call that reports whether the writer
    // took it. `change` is captured by copy because the returned function outlives this call.
    const auto frameCase = [](std::function<void(Gas2Frame&)> change) {
        return [change](Gas2Writer& writer) {
            Gas2Frame frame = SmallFrame(5, true);
            change(frame);
            return writer.AddFrame(frame).has_value();
        };
    };
    const struct {
        const char* name;
        std::function<bool(Gas2Writer&)> call;
    } cases[] = {
        {"unknown format", frameCase([](Gas2Frame& f) { f.format = 7; })},
        {"pixels short", frameCase([](Gas2Frame& f) { f.pixels = f.pixels.first(14); })},
        {"alpha short", frameCase([](Gas2Frame& f) { f.alpha = f.alpha.first(14); })},
        {"no pixels at all", frameCase([](Gas2Frame& f) {
             // Width 0 with empty spans keeps both counts in step with the frame's area, so only
             // the emptiness is left to refuse.
             f.width = 0;
             f.pixels = {};
             f.alpha = {};
         })},
        {"more than 256 colours",
         frameCase([&](Gas2Frame& f) { Reshape(f, 13, 257, tooManyColours); })},
        {"file palette not set", frameCase([](Gas2Frame& f) {
             f.format = 13;
             f.palette = Gas2Palette::File;
         })},
        {"payload past the scratch buffer",
         frameCase([&](Gas2Frame& f) { Reshape(f, 1, 400, big); })},
        {"palette of 255",
         [](Gas2Writer& w) { return w.SetPalette(std::vector<uint16_t>(255, 0)); }},
        {"sequence name of 12", [](Gas2Writer& w) { return w.AddSequence("HIGHLIGHTS12", {}); }},
        {"cue outside its block",
         [](Gas2Writer& w) {
             const Gas2Block blocks[]{{Gas2BlockKind::PlayOnce, {0}, 1, {{1, 0}}}};
             return w.AddSequence("LOOP", blocks);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer per row, so the error text can only come from this call.
        Gas2Writer writer;
        EXPECT_FALSE(c.call(writer));
        EXPECT_FALSE(writer.Error().empty());
    }

    // Having a file palette is not enough: this one holds only colour 0, and a frame whose colours
    // are not in it is refused instead of being matched to the nearest entry.
    Gas2Writer onFilePalette;
    ASSERT_TRUE(onFilePalette.SetPalette(std::vector<uint16_t>(256, 0)));
    Gas2Frame frame = SmallFrame(13, false);
    frame.palette = Gas2Palette::File;
    EXPECT_FALSE(onFilePalette.AddFrame(frame)) << "colours missing from the file palette";
}
