// tykelet-data image, run as a person runs it: the description of a file
// and the picture the game's loaders make of it, on both display formats.
#include "GSI/PngImage.h"
#include "ImageFixtures.h"
#include "support/PngFixture.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the data tool with the given arguments. The program's path goes in front because RunProcess
// takes the whole command line as one list.
test::ProcessResult DataTool(std::vector<std::string> args) {
    args.insert(args.begin(), TYKELET_DATA_PATH);
    return test::RunProcess(args);
}

// Colours that survive 555 unchanged, so both formats give the same file.
const GSI_Image32 kPicture{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};

// The picture's top bytes are 0, so the encoder stores each pixel's alpha bit as 0. That is why
// the output names one alpha bit and yet says there is no alpha.
TEST(ImageCommand, DescribesATgaAsTheReaderSeesIt) {
    test::TempDir dir;
    const auto path =
        dir.Write("pic.tga", test::EncodeTga(kPicture, {16, true, false, true, 1, true}));
    const test::ProcessResult run = DataTool({"image", "info", path.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "kind: TGA\nsize: 2 x 2\nimage type: 10 (run-length)\nbits per pixel: 16\n"
                       "alpha bits: 1\nrows: bottom to top\ncolumns: right to left\n"
                       "footer: TRUEVISION-XFILE\nalpha: no\n");
}

TEST(ImageCommand, ConvertsThroughTheGamesSurfaceOnEitherFormat) {
    test::TempDir dir;
    const auto path = dir.Write("pic.bmp", test::EncodeBmp(kPicture));
    for (const char* use555 : {"0", "1"}) {
        // Each format writes its own file, so the second pass cannot read back the picture of the
        // first.
        const auto out = dir / (std::string("out") + use555 + ".png");
        // Going through env sets the variable for the child process alone and leaves the test's
        // own environment unchanged.
        const test::ProcessResult run =
            test::RunProcess({"/usr/bin/env", std::string("TYKELET_DISPLAY_555=") + use555,
                              TYKELET_DATA_PATH, "image", "convert", path.string(), out.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        PngPicture<uint32_t> written;
        const std::string bytes = test::ReadFileBytes(out);
        ASSERT_TRUE(ReadPngImage(test::AsBytes(bytes), written));
        EXPECT_EQ(written.pixels, kPicture.pixels) << "555=" << use555;
    }
}

TEST(ImageCommand, SaysWhatIsWrongWithAFile) {
    test::TempDir dir;
    // The entries are evaluated in order: the third writes bad.tga and the fourth uses it again by
    // name. picture.gif does not exist, yet the message expected is about its kind, so the
    // extension must be judged before the file is opened.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } kCases[] = {
        {{"image", "info", "picture.gif"}, "picture.gif: not an image (.bmp, .tga or .png)\n"},
        {{"image", "info", (dir / "missing.png").string()},
         (dir / "missing.png").string() + ": cannot be opened\n"},
        {{"image", "info", dir.Write("bad.tga", "TGA?").string()},
         (dir / "bad.tga").string() + ": cannot be read as TGA\n"},
        {{"image", "convert", (dir / "bad.tga").string(), (dir / "out.png").string()},
         (dir / "bad.tga").string() + ": cannot be loaded as an image\n"},
        {{"image", "show"}, "usage: tykelet-data image info FILE | image convert FILE OUT.png\n"},
    };
    for (const auto& c : kCases) {
        const test::ProcessResult run = DataTool(c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
