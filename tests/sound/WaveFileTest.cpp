// Reading wave files: the format record, finding the data, clamped reads and
// the result code of every way a file can be wrong.
#include "sound/WaveFile.h"

#include "SoundTestSupport.h"

using soundtest::Chunk;
using soundtest::FormatRecord;
using soundtest::Wave;

namespace {

// Keeps all that WaveOpenFile hands back together, so a test can go on reading from the open file.
// After a refused file both pointers are empty.
struct Opened {
    uint32_t result = 0;
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormatRecord> format;
    RiffChunk riff;
};

class WaveReading : public testing::Test {
protected:
    Opened Open(const std::string& bytes) {
        const auto path = m_dir.Write("sound.wav", bytes);
        Opened opened;
        opened.result = WaveOpenFile(path.string(), opened.file, opened.format, opened.riff);
        return opened;
    }

    test::TempDir m_dir;
};

// The plain 16-byte record: stereo, 22,050 Hz, 16 bits, with no extra-size field after it.
const std::string kPcm = FormatRecord(1, 2, 22050, 16);

TEST_F(WaveReading, RefusesFilesThatAreNotUsableWaves) {
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t result;
    };
    // Wrong content and missing bytes give different codes. The 14-byte record is complete as a
    // chunk but too short to be a format, so it is not a wave. Cutting at 28 bytes leaves 12 of
    // RIFF header, 8 of chunk header and only 8 of the 16 promised, so it cannot be read. In the
    // last case the record claims 8 extra bytes and its chunk holds 2.
    const Case cases[] = {
        {"empty file", "", kWaveNotWave},
        {"other RIFF form", "RIFF\x04\0\0\0AVI ", kWaveNotWave},
        {"not RIFF", "RIFX\x04\0\0\0WAVE", kWaveNotWave},
        {"no fmt", Wave({Chunk("data", "abcd")}), kWaveNotWave},
        {"14-byte fmt", Wave({Chunk("fmt ", kPcm.substr(0, 14)), Chunk("data", "abcd")}),
         kWaveNotWave},
        {"fmt cut by the end of file", Wave({Chunk("fmt ", kPcm)}).substr(0, 28), kWaveCannotRead},
        {"extra bytes beyond fmt",
         Wave({Chunk("fmt ", FormatRecord(2, 1, 22050, 4) + std::string("\x08\0ab", 4))}),
         kWaveNotWave},
    };
    for (const Case& c : cases) {
        const Opened opened = Open(c.bytes);
        EXPECT_EQ(opened.result, c.result) << c.what;
        // A refused file hands nothing back, even when the failure came after it had been opened.
        EXPECT_FALSE(opened.file) << c.what;
        EXPECT_FALSE(opened.format) << c.what;
    }
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormatRecord> format;
    RiffChunk riff;
    EXPECT_EQ(WaveOpenFile((m_dir / "missing.wav").string(), file, format, riff), kWaveCannotOpen);
}

TEST_F(WaveReading, KeepsTheFormatAndTheExtraBytesOfOtherFormats) {
    // The length is passed because the literal contains zero bytes. Its six bytes match the extra
    // size written before them below.
    const std::string extra("\x02\0\xF4\x01\x07\0", 6);
    const Opened adpcm =
        Open(Wave({Chunk("fmt ", FormatRecord(2, 1, 11025, 4) + std::string("\x06\0", 2) + extra),
                   Chunk("data", "ab")}));
    ASSERT_EQ(adpcm.result, kWaveOk);
    EXPECT_EQ(adpcm.format->format.formatTag, 2);
    EXPECT_EQ(adpcm.format->format.samplesPerSec, 11025u);
    // Only the six bytes themselves are kept; the two-byte size in front of them is not part of
    // extra.
    EXPECT_EQ(std::string(adpcm.format->extra.begin(), adpcm.format->extra.end()), extra);

    // PCM has none, whatever follows its 16 bytes.
    const Opened pcm = Open(Wave({Chunk("fmt ", kPcm + std::string("\x04\0wxyz", 6))}));
    // There is no data chunk here, yet opening succeeds: it needs only the format, and
    // WaveStartDataRead is what reports missing data.
    ASSERT_EQ(pcm.result, kWaveOk);
    EXPECT_TRUE(pcm.format->extra.empty());
    EXPECT_EQ(pcm.format->format.channels, 2);
    EXPECT_EQ(pcm.format->format.blockAlign, 4);
    // Four bytes a frame at 22,050 frames a second make 88,200.
    EXPECT_EQ(pcm.format->format.avgBytesPerSec, 88200u);
}

// The three-byte fact chunk is followed by a pad byte, so the search has to step over it to meet
// the data header. In the second layout the data lies before the format, so it can only be found
// by searching from the start of the file's chunks.
TEST_F(WaveReading, FindsDataAfterOtherChunksAndBeforeFmt) {
    const std::string layouts[] = {
        Wave({Chunk("fmt ", kPcm), Chunk("LIST", "INFOISFT\x03\0\0\0abc"), Chunk("fact", "odd"),
              Chunk("data", "samples!")}),
        Wave({Chunk("data", "samples!"), Chunk("fmt ", kPcm)}),
    };
    for (const std::string& bytes : layouts) {
        Opened opened = Open(bytes);
        ASSERT_EQ(opened.result, kWaveOk);
        RiffChunk data;
        ASSERT_EQ(WaveStartDataRead(*opened.file, opened.riff, data), kWaveOk);
        // The size comes from the chunk header, so it is known before any sample is read.
        EXPECT_EQ(data.size, 8u);
        std::string out(8, '\0');
        uint32_t read = 0;
        EXPECT_EQ(WaveReadFile(*opened.file,
                               std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()), data,
                               read),
                  kWaveOk);
        EXPECT_EQ(out, "samples!");
        // Closing takes both pointers by reference and empties the file pointer, so it cannot be
        // used again by mistake.
        WaveCloseReadFile(opened.file, opened.format);
        EXPECT_FALSE(opened.file);
    }
    Opened noData = Open(Wave({Chunk("fmt ", kPcm)}));
    ASSERT_EQ(noData.result, kWaveOk);
    RiffChunk data;
    EXPECT_EQ(WaveStartDataRead(*noData.file, noData.riff, data), kWaveNotWave);
}

TEST_F(WaveReading, ReadsNeverPassTheDataChunk) {
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t firstResult;
        uint32_t firstRead;
    };
    // The first file has "tail" after its data, which a read of 200 bytes must not reach. The
    // second is cut at 54 bytes: 12 of RIFF header, 24 of format chunk and 8 of data header leave
    // 10 of the 100 bytes promised.
    const Case cases[] = {
        {"more asked than held", Wave({Chunk("fmt ", kPcm), Chunk("data", "0123456789")}) + "tail",
         kWaveOk, 10},
        {"file ends inside data",
         Wave({Chunk("fmt ", kPcm), Chunk("data", "0123456789" + std::string(90, '-'))})
             .substr(0, 54),
         kWaveCorrupt, 10},
    };
    for (const Case& c : cases) {
        Opened opened = Open(c.bytes);
        ASSERT_EQ(opened.result, kWaveOk) << c.what;
        RiffChunk data;
        ASSERT_EQ(WaveStartDataRead(*opened.file, opened.riff, data), kWaveOk) << c.what;
        // The filler shows how far a read wrote: byte 10 must still be 0xAA after ten bytes were
        // read.
        std::vector<uint8_t> out(200, 0xAA);
        uint32_t read = 0;
        EXPECT_EQ(WaveReadFile(*opened.file, out, data, read), c.firstResult) << c.what;
        EXPECT_EQ(read, c.firstRead) << c.what;
        EXPECT_EQ(std::string(out.begin(), out.begin() + 10), "0123456789") << c.what;
        EXPECT_EQ(out[10], 0xAA) << c.what;
        // The first read used up the chunk, so the next one gives no bytes and succeeds. A file
        // cut short is therefore reported as corrupt once, not on each read.
        EXPECT_EQ(WaveReadFile(*opened.file, out, data, read), kWaveOk) << c.what;
        EXPECT_EQ(read, 0u) << c.what;

        // The same data seen in place.
        ASSERT_EQ(WaveStartDataRead(*opened.file, opened.riff, data), kWaveOk) << c.what;
        std::span<const uint8_t> view;
        // The view follows the same rules as a read: it is cut to the bytes present, gives the
        // same code and uses up the chunk.
        EXPECT_EQ(WaveDataView(*opened.file, data, view), c.firstResult) << c.what;
        EXPECT_EQ(std::string(view.begin(), view.end()), "0123456789") << c.what;
        EXPECT_EQ(WaveDataView(*opened.file, data, view), kWaveOk) << c.what;
        EXPECT_TRUE(view.empty()) << c.what;
    }
}

} // namespace
