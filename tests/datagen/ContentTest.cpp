// What the generator makes, read back with the game's own click-map reader
// and a RIFF walk: click maps, WAVE files, the credits text and the camera path.
#include "ClickMaps.h"
#include "Encoders.h"
#include "Films.h"
#include "GSI/PngImage.h"
#include "RepositoryManifest.h"
#include "Synth.h"
#include "Texts.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using datagen::Manifest;

// Runs each map record through painter, PNG encoder and the game's reader, so a fault in any of
// the three shows up as a wrong pixel.
TEST(ClickMaps, HoldEachAreaUnderItsPlace) {
    const Manifest& manifest = test::RepositoryManifest();
    int maps = 0;
    for (const auto& file : manifest.Files()) {
        if (file.kind != "map") {
            continue;
        }
        ++maps;
        const std::vector<uint8_t> png =
            datagen::EncodePngIndexed(datagen::PaintClickMap(file, manifest));
        CPngReader reader;
        ASSERT_TRUE(reader.Open(png)) << file.path;
        EXPECT_EQ(reader.Header().width, 640u);
        EXPECT_EQ(reader.Header().height, 480u);
        EXPECT_EQ(reader.Header().bitDepth, 8);
        EXPECT_EQ(reader.Header().colourType, PngColourType::Palette);
        // The image is 8-bit palette, so a pixel is one byte and its value is the area number:
        // point (x, y) sits at y * rowBytes + x.
        const size_t rowBytes = reader.RawRowBytes();
        std::vector<uint8_t> rows(rowBytes * 480);
        ASSERT_TRUE(reader.ReadRaw(rows));
        for (const auto& area : file.areas) {
            for (const auto& [x, y] : test::AreaProbes(manifest.At(area.place))) {
                // The expected value is asked of ExpectedArea for this very point; area.value
                // serves the failure message alone.
                EXPECT_EQ(rows[size_t(y) * rowBytes + size_t(x)],
                          test::ExpectedArea(file, manifest, x, y))
                    << file.path << " area " << area.value << " at " << x << "," << y;
            }
        }
    }
    // With no map in the manifest the loop would check nothing and still pass.
    EXPECT_GT(maps, 0);
}

TEST(ClickMaps, PaletteHasAllEntries) {
    // A record without areas, painted against an empty manifest: the palette must be full even
    // when the picture uses hardly any of it.
    datagen::FileRecord map;
    map.kind = "map";
    const std::vector<uint8_t> png =
        datagen::EncodePngIndexed(datagen::PaintClickMap(map, Manifest()));
    // PLTE chunk: length, "PLTE", 3 bytes per entry.
    const auto at = std::search(png.begin(), png.end(), "PLTE", "PLTE" + 4);
    ASSERT_NE(at, png.end());
    // The search stops at the chunk's type, and the length stands in the four bytes before it,
    // high byte first. 768 is stored as 0, 0, 3, 0.
    const auto length =
        uint32_t(at[-4]) << 24 | uint32_t(at[-3]) << 16 | uint32_t(at[-2]) << 8 | uint32_t(at[-1]);
    EXPECT_EQ(length, 256u * 3);
    EXPECT_EQ(std::search(png.begin(), png.end(), "tRNS", "tRNS" + 4), png.end());
}

// Reads four bytes low byte first, as RIFF stores numbers; the caller keeps at + 3 inside the
// vector. Two neighbouring 16-bit fields can be read at once, the first in the low half.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

TEST(Waves, AreMonoPcmWithAShortFormatChunk) {
    const std::vector<int16_t> samples{0, 1000, -1000, 32767};
    const std::vector<uint8_t> wave = datagen::EncodeWave(samples);
    // A 44-byte header and four samples of two bytes: 52 in all. The RIFF size leaves out its own
    // first 8 bytes, so it reads 44.
    ASSERT_EQ(wave.size(), 44u + 8);
    EXPECT_EQ(std::memcmp(wave.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(wave, 4), wave.size() - 8);
    EXPECT_EQ(std::memcmp(wave.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(wave, 16), 16u);
    EXPECT_EQ(U32(wave, 20), 1u | 1u << 16); // PCM, mono
    EXPECT_EQ(U32(wave, 24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes. The next field pair is 2 bytes per block and 16
    // bits per sample.
    EXPECT_EQ(U32(wave, 28), 44100u);
    EXPECT_EQ(U32(wave, 32), 2u | 16u << 16);
    EXPECT_EQ(std::memcmp(wave.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wave, 40), 8u);
    // The fourth sample starts at 44 + 3 * 2 = 50.
    EXPECT_EQ(int16_t(wave[50] | wave[51] << 8), 32767);
}

TEST(Waves, LoopingTracksJoinWithoutAClick) {
    // A note that rings past the end of a loop continues at its start.
    datagen::Track loop(0.5, true);
    // Starts at 0.4 s and lasts 0.3 s in a 0.5 s loop, so the last 0.2 s wrap to the start, where
    // 0.05 s must sound. Without attack and release no fade can hide a jump at the seam.
    loop.Tone(0.4, 0.3, 440, 440, {.attack = 0, .release = 0});
    const std::vector<int16_t> pcm = loop.Pcm();
    EXPECT_NE(pcm[size_t(0.05 * 22050)], 0);
    // The step across the seam is no larger than the note's own steps.
    int largest = 0;
    for (size_t i = 1; i < pcm.size(); ++i) {
        largest = std::max(largest, std::abs(pcm[i] - pcm[i - 1]));
    }
    // When looped, the first sample follows the last one; this is the one step the loop above does
    // not visit.
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), largest);
    datagen::Track once(0.5);
    once.Tone(0.4, 0.3, 440, 440);
    EXPECT_EQ(once.Pcm()[size_t(0.05 * 22050)], 0);
}

TEST(Texts, CreditsAreUtf16WithCrLf) {
    // Either line ending becomes a single CR LF. The four-byte case is U+1F3A1, which needs a
    // surrogate pair: less 0x10000 it is 0xF3A1, giving 0xD800 + 0x3C and 0xDC00 + 0x3A1. A lead
    // byte without its continuation turns into U+FFFD, and the letter after it is kept.
    const struct {
        std::string utf8;
        std::vector<uint16_t> units;
    } cases[] = {
        {"a\nb", {0xFEFF, 'a', '\r', '\n', 'b'}},
        {"a\r\nb", {0xFEFF, 'a', '\r', '\n', 'b'}},
        {"\xC3\xA9", {0xFEFF, 0xE9}},
        {"\xF0\x9F\x8E\xA1", {0xFEFF, 0xD83C, 0xDFA1}},
        {"\xC3x", {0xFEFF, 0xFFFD, 'x'}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = datagen::ToUtf16Lines(c.utf8);
        std::vector<uint16_t> units;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Low byte first, so the mark at the start must be stored as FF FE to read as 0xFEFF.
            units.push_back(uint16_t(bytes[i] | bytes[i + 1] << 8));
        }
        EXPECT_EQ(units, c.units) << c.utf8;
    }
}

TEST(Films, CameraFramesShowTheCarOnTheirSquare) {
    const Manifest& manifest = test::RepositoryManifest();
    const auto squares = manifest.PlacesStartingWith("board.sq");
    ASSERT_EQ(squares.size(), 32u);
    for (const datagen::Place* square : squares) {
        const int frame = square->attributes.Number("camera");
        // The same square must be under the camera 200 frames later, so the path has to repeat
        // with that period.
        for (const int lap : {0, 200}) {
            const datagen::Point at = datagen::CameraPosition(manifest, frame + lap);
            EXPECT_TRUE(datagen::Contains(square->rect, int(at.x), int(at.y)))
                << square->name << " frame " << frame + lap;
        }
    }
}

} // namespace
