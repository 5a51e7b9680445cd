// Images into surfaces: kinds by extension, TGA in every stored layout and
// its refusals, bitmaps through the platform loader, the scaled write, the
// stretched copy and colour matching, loading from files with each kind's
// result codes.
#include "GSI/ImageFile.h"
#include "GSI/ImageSurface.h"
#include "GSI/PixelFormat.h"
#include "GSI/SurfacePixels.h"
#include "GSI/TgaImage.h"
#include "ImageFixtures.h"
#include "platform/Trace.h"
#include "support/PngFixture.h"
#include "support/SurfaceSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::Surface;

constexpr auto k565 = GSI_DisplayFormat::Rgb565;

// Top row white, red, green; bottom row blue, blue (transparent), white.
GSI_Image32 SmallPicture() {
    // Neither row nor column order can be reversed without changing the result, which exposes a
    // mirrored read. The two blues differ in alpha alone, and every colour channel is 0 or 255.
    return {3, 2, {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x000000FF, 0xFFFFFFFF}};
}

// Works on its own copy, so the caller's picture keeps its alpha.
GSI_Image32 WithoutAlpha(GSI_Image32 picture) {
    for (uint32_t& pixel : picture.pixels) {
        pixel &= 0x00FFFFFF;
    }
    return picture;
}

// The span owns nothing: the string must outlive its use. A temporary passed directly lasts until
// the end of the full expression, which covers the reader's call.
std::span<const uint8_t> Bytes(const std::string& bytes) {
    return test::AsBytes(bytes);
}

// The top byte is ignored. 0xFF8040 becomes red 31, green 32, blue 8, which is 0xFC08.
uint16_t Pack565(uint32_t argb) {
    return GSI_PackRgb8(k565, {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)});
}

std::vector<uint16_t> Packed565(const GSI_Image32& picture) {
    std::vector<uint16_t> out;
    for (uint32_t pixel : picture.pixels) {
        out.push_back(Pack565(pixel));
    }
    return out;
}

// What counts is the text after the last dot of the file name. A dot in a folder's name gives no
// kind, and neither does a name without a dot.
TEST(ImageKind, ComesFromTheExtensionInAnyLetterCase) {
    const std::pair<const char*, GSI_ImageKind> kCases[] = {
        {"data/gfx/bumper/level1/bg.png", GSI_ImageKind::Png},
        {"data/gfx/bumper/level1/bg.PnG", GSI_ImageKind::Png},
        {"data\\gfx\\localisation\\splash.bmp", GSI_ImageKind::Bitmap},
        {"pic.TGA", GSI_ImageKind::Tga},
        {"pic.gif", GSI_ImageKind::None},
        {"pic.png.txt", GSI_ImageKind::None},
        {"folder.png/pic", GSI_ImageKind::None},
        {"png", GSI_ImageKind::None},
    };
    for (const auto& [path, kind] : kCases) {
        EXPECT_EQ(GSI_ImageKindOf(path), kind) << path;
    }
}

// For pictures without alpha the expected top byte is 0, not 255. The encoder puts the alpha's top
// bit into 16-bit pixels even when the header declares no alpha bits, so that case also proves the
// reader ignores the undeclared bit.
TEST(TgaReader, EveryStoredLayoutComesOutTopDownLeftToRight) {
    struct Case {
        const char* name;
        test::TgaLayout layout;
        bool keepsAlpha;
    };
    const Case kCases[] = {
        {"24-bit bottom to top", {24, false, false, false, 0}, false},
        {"24-bit top to bottom", {24, false, true, false, 0}, false},
        {"24-bit right to left", {24, false, false, true, 0}, false},
        {"32-bit with alpha", {32, false, false, false, 8}, true},
        {"16-bit with an alpha bit", {16, false, true, false, 1}, true},
        {"16-bit without alpha bits", {16, false, false, false, 0}, false},
        {"run-length 24-bit", {24, true, false, false, 0}, false},
        {"run-length 32-bit top to bottom", {32, true, true, false, 8}, true},
        {"run-length 16-bit right to left", {16, true, false, true, 1}, true},
    };
    const GSI_Image32 picture = SmallPicture();
    for (const Case& c : kCases) {
        const std::string file = test::EncodeTga(picture, c.layout);
        CTgaReader reader;
        GSI_Image32 read;
        ASSERT_TRUE(reader.Read(Bytes(file), read)) << c.name;
        EXPECT_EQ(read.width, 3);
        EXPECT_EQ(read.height, 2);
        EXPECT_EQ(read.pixels, c.keepsAlpha ? picture.pixels : WithoutAlpha(picture).pixels)
            << c.name;
    }
}

TEST(TgaReader, DamagedAndUnsupportedFilesFailAndLeaveNothing) {
    const std::string good = test::EncodeTga(SmallPicture(), {});
    const std::string goodRle = test::EncodeTga(SmallPicture(), {24, true});
    // Copies the good file with one header byte replaced. Offset 0 is the id length, 1 the colour
    // map type, 2 the image type, 12 the low byte of the width and 16 the bits per pixel. The
    // width is 3, so clearing its low byte makes it 0.
    const auto changed = [&](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const std::pair<const char*, std::string> kCases[] = {
        {"colour-mapped", changed(1, 1)},
        {"8 bits per pixel", changed(16, 8)},
        {"grey image type", changed(2, 3)},
        {"no width", changed(12, 0)},
        {"pixels cut short", good.substr(0, good.size() - 1)},
        {"runs cut short", goodRle.substr(0, goodRle.size() - 1)},
        {"header cut short", good.substr(0, 17)},
        {"id longer than the file", changed(0, char(200))},
        // 18 bytes of run-length header claiming 8192 x 8192 and holding no packet.
        {"a header alone claiming 8192 x 8192",
         std::string("\0\0\x0a\0\0\0\0\0\0\0\0\0\0\x20\0\x20\x18\0", 18)},
    };
    for (const auto& [name, bytes] : kCases) {
        // The picture starts with a pixel in it, so an empty one afterwards shows that the failed
        // read cleared it.
        GSI_Image32 read{1, 1, {7}};
        EXPECT_FALSE(CTgaReader().Read(Bytes(bytes), read)) << name;
        EXPECT_TRUE(read.pixels.empty()) << name;
    }
}

TEST(TgaReader, TellsTheSecondVersionByItsFooter) {
    for (bool footer : {false, true}) {
        test::TgaLayout layout;
        layout.footer = footer;
        CTgaReader reader;
        GSI_Image32 read;
        ASSERT_TRUE(reader.Read(Bytes(test::EncodeTga(SmallPicture(), layout)), read));
        // The answer belongs to the file just read, so it is asked after Read.
        EXPECT_EQ(reader.IsNewFormat(), footer);
    }
}

TEST(BitmapDecode, ReadsThroughThePlatformLoaderWithoutAlpha) {
    GSI_Image32 read;
    ASSERT_TRUE(
        GSI_DecodeImage(GSI_ImageKind::Bitmap, Bytes(test::EncodeBmp(SmallPicture())), read));
    EXPECT_EQ(read.pixels, WithoutAlpha(SmallPicture()).pixels);
    // The text begins with a bitmap's two signature letters, so the refusal has to come from what
    // follows them.
    EXPECT_FALSE(GSI_DecodeImage(GSI_ImageKind::Bitmap, Bytes("BM not really"), read));
}

// The loader makes the whole picture before it reads a pixel: a header alone
// must not make it take more than a picture can be, nor more rows than an
// uncompressed file holds.
TEST(BitmapDecode, RefusesDeclaredSizesBeyondTheLimitsBeforeLoading) {
    constexpr int32_t kSide = platform::Surface::kMaxSide;
    const std::string endOfBitmap("\0\1", 2); // a run-length picture left blank
    // One end-of-line code for each of 2048 rows. With it a 2048 x 2048 picture is accepted, which
    // shows that the same size without the codes is refused for its missing rows and not for its
    // pixel count.
    std::string repeatedEndOfLine;
    for (int row = 0; row < 2048; ++row) {
        repeatedEndOfLine += std::string("\0\0", 2);
    }
    // A run-length file of 8 bits per pixel with a full palette whose pixel data is two bytes
    // long, whatever size it declares. The file stays small while the declared size grows.
    const auto runLength = [&](int32_t width, int32_t height) {
        return test::BmpFile({width, height, 8, 1, 256}, endOfBitmap);
    };
    // A 25-byte file whose core header declares 32769 x 55812 pixels.
    const std::string coreHeader(
        "BMZ\0\x0c\0\0\0\x01\0\x04\0\0\0\x0c\0\0\0\x01\x80\x04\xda\x01\0\x18", 25);
    const struct {
        const char* name;
        std::string file;
        bool read;
    } kCases[] = {
        {"as wide as a surface", runLength(kSide, 1), true},
        {"wider than a surface", runLength(kSide + 1, 1), false},
        {"taller than a surface", runLength(1, kSide + 1), false},
        {"taller than a surface, stored from the top", runLength(1, -(kSide + 1)), false},
        {"more pixels than a picture may have", runLength(2048, 2049), false},
        {"run-length rows without their ends", runLength(2048, 2048), false},
        {"run-length rows each with its end",
         test::BmpFile({2048, 2048, 8, 1, 256}, repeatedEndOfLine + endOfBitmap), true},
        {"a 54-byte header claiming 30000 x 30000", test::BmpFile({30000, 30000}, ""), false},
        {"rows past the end of the file", test::BmpFile({4000, 4000}, std::string(36000, '\0')),
         false},
        {"a core header asking for gigabytes", coreHeader, false},
    };
    for (const auto& c : kCases) {
        GSI_Image32 read;
        EXPECT_EQ(GSI_DecodeImage(GSI_ImageKind::Bitmap, Bytes(c.file), read), c.read) << c.name;
    }
}

// The alpha byte 0x7F has no place in either 16-bit layout and must come out in the separate
// buffer, one byte for the single pixel.
TEST(WritePixels, KeepsTheTopBitsOfEachChannelInTheDisplaysLayout) {
    const std::pair<GSI_DisplayFormat, uint16_t> kCases[] = {
        {GSI_DisplayFormat::Rgb565, 0xFC08}, // red 31, green 32, blue 8
        {GSI_DisplayFormat::Rgb555, 0x7E08}, // red 31, green 16, blue 8
    };
    for (const auto& [format, expected] : kCases) {
        g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(format));
        auto surface = test::MakeSurface(1, 1, {0});
        uint8_t alpha = 0;
        ASSERT_EQ(WritePixelsToSurface({1, 1, {0x7FFF8040}}, *surface, {&alpha, 1}), DD_OK);
        EXPECT_EQ(test::ReadPixels(*surface), std::vector<uint16_t>{expected});
        EXPECT_EQ(alpha, 0x7F);
    }
    // The format is global to the program. The other tests here compare with 565 values, so it is
    // put back.
    g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(k565));
}

TEST(WritePixels, A320By240PictureDoublesInto640By480) {
    test::PngSpec pngSpec(320, 240, 2, 8);
    for (uint32_t y = 0; y < 240; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
            // Red follows x, green follows y and blue mixes both, so a shifted or swapped row or
            // column changes the colours. x runs past 255 and wraps in its byte.
            pngSpec.rows.insert(pngSpec.rows.end(), {uint8_t(x), uint8_t(y), uint8_t(x ^ y)});
        }
    }
    GSI_Image32 picture;
    ASSERT_TRUE(GSI_DecodeImage(GSI_ImageKind::Png, Bytes(test::EncodePng(pngSpec)), picture));
    auto surface = test::MakeSurface(640, 480, {0});
    ASSERT_EQ(WritePixelsToSurface(picture, *surface), DD_OK);
    const std::vector<uint16_t> pixels = test::ReadPixels(*surface);
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            // Each source pixel covers a 2 x 2 block: surface pixel (639, 479) comes from (319,
            // 239). The assertion ends the test at the first mismatch instead of reporting up to
            // 307200 of them.
            ASSERT_EQ(pixels[size_t(y * 640 + x)],
                      Pack565(picture.pixels[size_t((y / 2) * 320 + x / 2)]))
                << x << "," << y;
        }
    }
}

TEST(WritePixels, ShrinksByTakingEveryNthPixel) {
    const GSI_Image32 picture{4, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    auto surface = test::MakeSurface(2, 1, {0});
    ASSERT_EQ(WritePixelsToSurface(picture, *surface), DD_OK);
    EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{Pack565(1), Pack565(3)}));
}

// The first picture has three pixels for a size of 2 x 2; the second is whole, but its alpha
// buffer has room for three of four values. The surface must keep its fill, so both checks come
// before any pixel is written.
TEST(WritePixels, RefusesPicturesShorterThanTheirSizeAndShortAlphaBuffers) {
    auto surface = test::MakeSurface(2, 2, {0x1111});
    uint8_t alpha[3] = {};
    EXPECT_EQ(WritePixelsToSurface({2, 2, {1, 2, 3}}, *surface), DDERR_INVALIDPARAMS);
    EXPECT_EQ(WritePixelsToSurface({2, 2, {1, 2, 3, 4}}, *surface, alpha), DDERR_INVALIDPARAMS);
    EXPECT_EQ(test::ReadPixels(*surface), std::vector<uint16_t>(4, 0x1111));
}

// A width and height of 0 stand for the whole bitmap. A rectangle reaching over the edge is cut: 5
// x 5 at (2, 1) of the 3 x 2 bitmap leaves its last pixel, white. In the doubled case each column
// is repeated and the rows stay as they are.
TEST(CopyBitmap, StretchesTheSourceRectangleOverTheWholeSurface) {
    const GSI_Image32 bitmap = SmallPicture();
    const uint16_t w = Pack565(0xFFFFFF), r = Pack565(0xFF0000), g = Pack565(0x00FF00),
                   b = Pack565(0x0000FF);
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        int32_t surfaceWidth, surfaceHeight;
        std::vector<uint16_t> expected;
    };
    const Case kCases[] = {
        {"whole bitmap", 0, 0, 0, 0, 3, 2, {w, r, g, b, b, w}},
        {"doubled", 0, 0, 0, 0, 6, 2, {w, w, r, r, g, g, b, b, b, b, w, w}},
        {"one column stretched", 1, 0, 1, 2, 2, 2, {r, r, b, b}},
        {"rectangle cut to the bitmap", 2, 1, 5, 5, 1, 1, {w}},
    };
    for (const Case& c : kCases) {
        auto surface = test::MakeSurface(c.surfaceWidth, c.surfaceHeight, {0});
        // The copy must succeed on a lost surface too, so it has to bring the surface back before
        // writing.
        surface->MarkLost();
        ASSERT_EQ(CopyBitmapToSurface(*surface, bitmap, c.x, c.y, c.width, c.height), DD_OK)
            << c.name;
        EXPECT_EQ(test::ReadPixels(*surface), c.expected) << c.name;
    }
    auto surface = test::MakeSurface(1, 1, {0});
    // x 3 lies just past the last column of a bitmap three wide, so cutting leaves nothing to copy
    // and the call is refused.
    EXPECT_EQ(CopyBitmapToSurface(*surface, bitmap, 3, 0, 1, 1), DDERR_INVALIDRECT);
}

// Colours here hold red in the low byte, the reverse of the pictures' order. Without a colour the
// answer is the surface's first pixel, and the lock taken to read it must be released. The key
// 0x00FF00FF has full red and blue, 31 << 11 | 31, which is 0xF81F.
TEST(ColorMatch, GivesTheDisplaysValueOrTheFirstPixel) {
    auto surface = test::MakeSurface(2, 1, {0xABCD, 0});
    EXPECT_EQ(ColorMatch(*surface, 0x004080FF), 0xFC08u); // blue 0x40, green 0x80, red 0xFF
    EXPECT_EQ(ColorMatch(*surface, GSI_kNoColour), 0xABCDu);
    EXPECT_FALSE(surface->IsLocked());
    SetColorKeyRGB(*surface, 0x00FF00FF);
    EXPECT_EQ(surface->ColourKey(), uint16_t(0xF81F));
}

// Gives each test its own temporary folder. Writing a name again replaces the file, which the
// tests rely on when they use one name more than once.
class ImageFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        return m_dir.Write(name, bytes).string();
    }
    // Names a path in the folder without creating the file.
    std::string Missing(const std::string& name) { return (m_dir / name).string(); }

private:
    test::TempDir m_dir;
};

TEST_F(ImageFiles, LoadImageSurfaceMakesASurfaceOfEachKind) {
    // The rows spell out the same six colours as the small picture, without alpha, so all three
    // kinds can be compared with one expected result.
    test::PngSpec png(3, 2, 2, 8,
                      {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 255});
    const GSI_Image32 picture = SmallPicture();
    const std::pair<std::string, std::string> kFiles[] = {
        {"pic.png", test::EncodePng(png)},
        {"pic.tga", test::EncodeTga(picture, {})},
        {"pic.bmp", test::EncodeBmp(picture)},
    };
    for (const auto& [name, bytes] : kFiles) {
        for (bool system : {false, true}) {
            // A size of 0 x 0 asks for the picture's own size; the call further down with 6 x 4
            // stretches it instead. An unreadable file or an unknown extension gives a null
            // pointer.
            GSI_SurfacePtr surface = LoadImageSurface(Write(name, bytes), 0, 0, system);
            ASSERT_TRUE(surface) << name;
            EXPECT_EQ(surface->Memory(),
                      system ? platform::SurfaceMemory::System : platform::SurfaceMemory::Video);
            EXPECT_EQ(test::ReadPixels(*surface), Packed565(picture)) << name;
        }
    }
    GSI_SurfacePtr stretched =
        LoadImageSurface(Write("pic.bmp", test::EncodeBmp(picture)), 6, 4, false);
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched->Width(), 6);
    EXPECT_EQ(stretched->Height(), 4);
    EXPECT_FALSE(LoadImageSurface(Missing("none.png"), 0, 0, false));
    EXPECT_FALSE(LoadImageSurface(Write("pic.gif", "GIF89a"), 0, 0, false));
}

// The codes differ by kind and callers cannot treat them alike: an unreadable PNG still answers 0
// and shows up just in the trace, a damaged TGA and an unknown extension answer 1, and a missing
// bitmap answers E_FAIL. The surface keeps its fill in each of these failures.
TEST_F(ImageFiles, LoadImageIntoSurfaceAnswersEachKindsCode) {
    const GSI_Image32 picture = SmallPicture();
    struct Case {
        std::string path;
        int32_t result;
        bool painted;
        std::string traced;
    };
    // A black picture is enough here, because black differs from the surface's fill 0x1111 and so
    // counts as painted.
    const std::string png = test::EncodePng({3, 2, 2, 8, std::vector<uint8_t>(18, 0)});
    const std::string cut = Write("cut.png", png.substr(0, png.size() / 2));
    const Case kCases[] = {
        {Write("a.tga", test::EncodeTga(picture, {})), 0, true, ""},
        {Write("a.bmp", test::EncodeBmp(picture)), 0, true, ""},
        {Write("a.png", png), 0, true, ""},
        {Write("bad.tga", "not a tga"), 1, false, ""},
        {Missing("none.png"), 0, false,
         "LoadImageIntoSurface( " + Missing("none.png") +
             " ) cannot be read; the surface is left as it was"}, // unread, and still 0
        {cut, 0, false,
         "LoadImageIntoSurface( " + cut + " ) cannot be read; the surface is left as it was"},
        {Missing("none.bmp"), E_FAIL, false, "handle is null"},
        {Write("a.jpg", "jpeg"), 1, false, ""},
    };
    for (const Case& c : kCases) {
        auto surface = test::MakeSurface(3, 2, {0x1111});
        // The capture is made for each case before the call, so it is already listening when the
        // message is written.
        platform::TraceCapture trace;
        EXPECT_EQ(LoadImageIntoSurface(c.path, *surface), c.result) << c.path;
        EXPECT_EQ(test::ReadPixels(*surface) != std::vector<uint16_t>(6, 0x1111), c.painted)
            << c.path;
        // An empty text means the trace is not checked, not that it must be silent.
        if (!c.traced.empty()) {
            EXPECT_TRUE(trace.Contains(c.traced)) << c.path;
        }
    }
}

} // namespace
