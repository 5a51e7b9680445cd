// Reading .fnt files: damaged files stop with a message naming the file
// before anything reads outside them, and a font rendered with FreeType
// comes back from the writer glyph for glyph.
#include "FontFixture.h"
#include "FontRasteriser.h"
#include "core/ByteOrder.h"
#include "support/DataLocationFixture.h"
#include "support/SurfaceSupport.h"
#include "support/TestSupport.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Where the small font's parts lie: five range records from byte 48, the
// glyph data after them, the default glyph first.
constexpr size_t kRangeAB = 60;    // 'A'..'B'
constexpr size_t kGlyphData = 116; // the default glyph: 5 bytes, then runs 255 3
constexpr size_t kDefaultRuns = 121;

// Each case starts from a good font and breaks one thing, so a failure points at the check that
// let it through.
TEST(FontFile, DamagedFilesAreFatalAndNameTheFile) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* name;
        Damage damage;
    };
    // A range record holds its first and last code in two bytes each, its own size at 4, and from
    // 8 on a four-byte offset for each code. 'A'..'B' therefore needs 8 + 2 * 4 = 16 bytes, and a
    // size of 8 leaves no room for offsets. Swapping the low bytes of the two codes turns the
    // range into 'B'..'A'. The offset 0xFFFFFFFF would pass a bounds test whose sum wraps in 32
    // bits.
    const Case cases[] = {
        {"shorter than its header", [](auto& b) { b.resize(40); }},
        {"records start past the end", [](auto& b) { StoreLe32(&b[0], uint32_t(b.size())); }},
        {"more records than the file holds", [](auto& b) { StoreLe32(&b[44], 40); }},
        {"a record ending before it starts",
         [](auto& b) { std::swap(b[kRangeAB], b[kRangeAB + 2]); }},
        {"a record shorter than its offsets", [](auto& b) { StoreLe32(&b[kRangeAB + 4], 8); }},
        {"a record reaching past the end", [](auto& b) { StoreLe32(&b[kRangeAB + 4], 1u << 28); }},
        {"a glyph offset past the end", [](auto& b) { StoreLe32(&b[kRangeAB + 8], 1u << 20); }},
        {"a glyph offset that wraps round",
         [](auto& b) { StoreLe32(&b[kRangeAB + 12], 0xFFFFFFFF); }},
        {"no room for the default glyph", [](auto& b) { b.resize(kGlyphData + 3); }},
        {"the default glyph's runs reaching past the end",
         [](auto& b) { b[kGlyphData] = b[kGlyphData + 1] = 255; }},
        {"the last glyph's runs cut short", [](auto& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = test::EncodedSmallFont();
        c.damage(bytes);
        bytes.shrink_to_fit(); // so the sanitizer sees any read past the end
        CFont font;
        const test::FatalResult fatal =
            test::CatchFatal([&] { font.LoadFontFromMemory(std::move(bytes), "fonts/bad.fnt"); });
        EXPECT_TRUE(fatal.raised);
        // The reason after the colon differs from case to case, so the fixed part with the file's
        // name is what is compared.
        EXPECT_TRUE(fatal.text.starts_with("CFont::LoadFont( fonts/bad.fnt ) damaged font file: "))
            << fatal.text;
    }
}

// Takes one font through the whole round: rendered into m_source, encoded to .fnt bytes, loaded
// into m_font. The tests then compare what m_font draws with the coverage still held in m_source,
// so an error in either the writer or the reader shows.
class RasterisedFont : public ::testing::Test {
protected:
    static constexpr uint32_t kWhite = 0xFFFFFF;

    void SetUp() override {
        FntRasterOptions options;
        options.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        options.lineHeight = 20;
        std::string error;
        auto rasterised = RasteriseFnt(options, error);
        // A failed assertion here ends SetUp, and the test body is then not run, so the tests can
        // rely on a loaded font.
        ASSERT_TRUE(rasterised) << error;
        m_source = std::move(*rasterised);
        auto bytes = EncodeFnt(m_source);
        ASSERT_TRUE(bytes);
        m_font.LoadFontFromMemory(std::move(*bytes), "dejavu.fnt");
    }

    // The picture one glyph should leave at pen (x, y), white on black.
    static std::vector<uint16_t> Expected(const FntGlyph& glyph, int32_t x, int32_t y) {
        std::vector<uint16_t> pixels(size_t(kSide) * kSide, 0);
        for (int32_t row = 0; row < glyph.height; ++row) {
            for (int32_t column = 0; column < glyph.width; ++column) {
                const uint32_t w = glyph.coverage[size_t(row * glyph.width + column)];
                // White over black by coverage: w = 128 gives 31 * 128 >> 8 = 15 and 63 * 128 >> 8
                // = 31, so 0x7BEF. Full coverage is taken apart because the formula would give 30
                // and 62, a step below the plain white that the font draws there.
                const uint32_t five = (31 * w) >> 8;
                const uint16_t pixel =
                    w == 255 ? 0xFFFF : uint16_t(five << 11 | ((63 * w) >> 8) << 5 | five);
                // The glyph's offsets are added to the pen and nothing is clipped, so the whole
                // glyph must fit into the square or the index leaves the picture.
                pixels[size_t(y + glyph.yOffset + row) * kSide +
                       size_t(x + glyph.xOffset + column)] = pixel;
            }
        }
        return pixels;
    }

    // With the pen at (10, 10) this leaves 10 pixels for negative offsets and 30 to the right and
    // below, for a line height of 20.
    static constexpr int32_t kSide = 40;
    FntFont m_source;
    CFont m_font;
};

TEST_F(RasterisedFont, DrawsEveryGlyphAsRendered) {
    EXPECT_EQ(m_font.LineHeight(), 20);
    bool antiAliased = false;
    // The loop runs over the literal's array, so it also meets the terminating zero, which is
    // passed over below. The space is left to the next test because it draws nothing.
    for (char16_t code : u"Tykelet g?@") {
        if (code == 0 || code == u' ') {
            continue;
        }
        SCOPED_TRACE(char(code));
        const FntGlyph& glyph = m_source.glyphs.at(code);
        // Remembers whether any glyph had partly covered pixels. If none had, the comparisons
        // would have tested full and empty pixels alone, and the check after the loop fails.
        antiAliased |= std::any_of(glyph.coverage.begin(), glyph.coverage.end(),
                                   [](uint8_t w) { return w != 0 && w != 255; });
        auto surface = test::MakeSurface(kSide, kSide, {0});
        EXPECT_TRUE(m_font.DrawText(*surface, 10, 10, kWhite, nullptr, std::u16string(1, code)));
        EXPECT_EQ(test::ReadPixels(*surface), Expected(glyph, 10, 10));
    }
    EXPECT_TRUE(antiAliased);
}

TEST_F(RasterisedFont, SpacesAreBlankAndUncoveredCodesDrawTheQuestionMark) {
    auto surface = test::MakeSurface(kSide, kSide, {0});
    // False means that nothing was drawn, so the surface is still black and can be used again for
    // the question mark below.
    EXPECT_FALSE(m_font.DrawText(*surface, 10, 10, kWhite, nullptr, u" "));
    EXPECT_TRUE(m_source.glyphs.at(u' ').blank);
    // The code is none of those the font covers, and the picture must match that of '?' at the
    // same pen exactly.
    EXPECT_TRUE(m_font.DrawText(*surface, 10, 10, kWhite, nullptr, u"\u4E00"));
    EXPECT_EQ(test::ReadPixels(*surface), Expected(m_source.glyphs.at(u'?'), 10, 10));
}

TEST_F(RasterisedFont, PenAdvancesByTheFacesAdvance) {
    // "ll" at 14 px: DejaVu Sans advances an 'l' by 4 pixels.
    auto surface = test::MakeSurface(kSide, kSide, {0});
    ASSERT_TRUE(m_font.DrawText(*surface, 10, 10, kWhite, nullptr, u"ll"));
    const FntGlyph& l = m_source.glyphs.at(u'l');
    EXPECT_EQ(m_font.BoundingBox().left, 10 + l.xOffset);
    // The right edge belongs to the second letter: its pen stands at 10 + 4, and its offset and
    // width are added to that. The left edge above comes from the first letter, so the two
    // together fix the advance.
    EXPECT_EQ(m_font.BoundingBox().right, 10 + 4 + l.xOffset + l.width);
}

} // namespace

namespace {

using FontDataFile = test::DataLocation;

TEST_F(FontDataFile, LoadsThroughTheDataFoldersAndAMissingFileIsFatal) {
    SetUpWithoutTrie();
    const std::vector<uint8_t> bytes = test::EncodedSmallFont();
    m_root.Write("install/data/gfx/credits/font.fnt", std::string(bytes.begin(), bytes.end()));
    CFont font;
    // The path is asked for with backslashes and other capitals than the file on disk has, and
    // must still be found under the data folder.
    EXPECT_FALSE(test::CatchFatal([&] { font.LoadFont("DATA\\gfx\\Credits\\font.fnt"); }).raised);
    // The small font's line height, which shows that the file's content was read and not merely
    // that no error was raised.
    EXPECT_EQ(font.LineHeight(), 3);

    const test::FatalResult missing = test::CatchFatal([&] { font.LoadFont("data/missing.fnt"); });
    EXPECT_TRUE(missing.raised);
    // A file that is not there has its own message, apart from the one for damaged files, and it
    // names the path as it was asked for.
    EXPECT_EQ(missing.text, "CFont::LoadFont( data/missing.fnt ) failed to open\n");
}

} // namespace
