// tykelet-data fnt render, run as a person runs it: the picture it writes is
// what the game's font code draws, and a damaged font stops with the game's
// message.
#include "FontFixture.h"
#include "GSI/PngImage.h"
#include "support/PngFixture.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

test::ProcessResult Render(const std::string& font, const std::string& out) {
    return test::RunProcess({TYKELET_DATA_PATH, "fnt", "render", font, "AB", out});
}

TEST(FontCommand, WritesTheDrawnTextAsAPicture) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes = test::EncodedSmallFont();
    const auto font = dir.Write("small.fnt", std::string(bytes.begin(), bytes.end()));
    const test::ProcessResult run = Render(font.string(), (dir / "ab.png").string());
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string png = test::ReadFileBytes(dir / "ab.png");
    PngPicture<uint32_t> picture;
    ASSERT_TRUE(ReadPngImage(test::AsBytes(png), picture));
    // From the pen's start to the far corner of "AB": A is 2x2, B 3x1.
    constexpr uint32_t W = 0xFFFFFF;
    EXPECT_EQ(picture.width, 6u);
    EXPECT_EQ(picture.height, 2u);
    EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{W, W, 0, W, W, W, W, W, 0, 0, 0, 0}));
}

TEST(FontCommand, DamagedOrMissingFontsFail) {
    test::TempDir dir;
    const auto damaged = dir.Write("bad.fnt", std::string(40, '\0'));
    const test::ProcessResult run = Render(damaged.string(), (dir / "out.png").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("CFont::LoadFont( " + damaged.string() + " ) damaged font file"),
              std::string::npos)
        << run.err;

    const test::ProcessResult missing = Render((dir / "none.fnt").string(), "out.png");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, (dir / "none.fnt").string() + ": cannot be opened\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

} // namespace
