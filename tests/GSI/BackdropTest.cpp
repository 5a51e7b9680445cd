// The backdrop and the splash on a display brought up on the dummy driver:
// loading, repainting, the fatal message, copies into the back surface, the
// reload after a display restore, and the splash in the front buffer.
#include "GSI/Backdrop.h"

#include "DisplayFixture.h"
#include "GSI/FullRedraw.h"
#include "GSI/Splash.h"
#include "ImageFixtures.h"
#include "support/PngFixture.h"
#include "support/TestSupport.h"

namespace {

// An even grey picture of the screen's size.
std::string GreyPng(uint8_t level) {
    // One byte of grey per pixel, 640 * 480 = 307200 in all, so every pixel of a loaded picture
    // has the same value and a test may probe any spot.
    return test::EncodePng({640, 480, 0, 8, std::vector<uint8_t>(640 * 480, level)});
}

// The expected value comes from the game's own packer, so a comparison tests which picture is on
// the surface and not how grey is rounded to 565.
uint16_t Grey565(uint8_t level) {
    return GSI_PackRgb8(GSI_DisplayFormat::Rgb565, {level, level, level});
}

class Backdrop : public test::DisplayTest {
protected:
    void SetUp() override {
        Init();
        // Cleared after Init, so a count seen in a test comes from that test's own calls.
        g_GSIFullRedrawCount = 0;
    }
    void TearDown() override {
        // The backdrop goes while the display is still up; the base TearDown shuts the display
        // down. The flag is put back because the first test leaves it false.
        ReleaseBackdrop();
        g_DirtyRectangles = true;
        test::DisplayTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        return m_dir.Write(name, bytes).string();
    }

private:
    // The folder lives as long as the fixture, so a path that Write handed out can still be read
    // by a later reload in the same test.
    test::TempDir m_dir;
};

TEST_F(Backdrop, LoadingAsksForFullRedrawsWithDirtyRectangles) {
    // The second pass loads over the backdrop of the first, so loading twice without a release is
    // covered too.
    for (bool dirty : {true, false}) {
        g_DirtyRectangles = dirty;
        g_GSIFullRedrawCount = 0;
        ASSERT_TRUE(GSI_LoadBackdrop(Write("black.png", GreyPng(0)), 640, 480));
        EXPECT_EQ(g_GSIFullRedrawCount, dirty ? GSI_kFullRedrawFrames : 0);
        ASSERT_NE(GSI_BackdropSurface(), nullptr);
    }
}

TEST_F(Backdrop, AFileThatCannotBeLoadedIsFatal) {
    const test::FatalResult fatal =
        test::CatchFatal([] { GSI_LoadBackdrop("data/gfx/boardgfx/nothing.png", 640, 480); });
    EXPECT_EQ(fatal.text, "GSI_LoadBackdrop( data/gfx/boardgfx/nothing.png ) failed to open\n");
    const std::string png = GreyPng(0);
    // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes also cuts into the chunk before it.
    // The file opens but cannot be decoded, which adds a second line to the message.
    const std::string cut = Write("cut.png", png.substr(0, png.size() - 20));
    const test::FatalResult damaged = test::CatchFatal([&] { GSI_LoadBackdrop(cut, 640, 480); });
    EXPECT_EQ(damaged.text, "GSI_LoadBackdrop( " + cut + " ) failed to open\n" + cut +
                                " is damaged or no picture\n");
}

TEST_F(Backdrop, SetBackdropRepaintsAndAnswersByTheKindsResult) {
    ASSERT_TRUE(GSI_LoadBackdrop(Write("first.png", GreyPng(0x40)), 640, 480));
    g_GSIFullRedrawCount = 0;
    // The upper-case extension has to be taken for a PNG all the same.
    EXPECT_TRUE(SetBackdrop(Write("second.PNG", GreyPng(0x80))));
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 5, 5), Grey565(0x80));
    EXPECT_EQ(g_GSIFullRedrawCount, GSI_kFullRedrawFrames);

    // An unreadable PNG keeps the picture and still answers true; a missing
    // bitmap answers false.
    EXPECT_TRUE(SetBackdrop(Write("broken.png", "not a png")));
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 5, 5), Grey565(0x80));
    EXPECT_FALSE(SetBackdrop("missing.bmp"));

    // With the backdrop released there is no surface to paint, so even a good PNG answers false
    // here, unlike the broken one above.
    ReleaseBackdrop();
    EXPECT_FALSE(SetBackdrop(Write("third.png", GreyPng(0xC0))));
}

TEST_F(Backdrop, AReloadPutsBackThePictureTheFileGave) {
    ASSERT_TRUE(GSI_LoadBackdrop(Write("first.png", GreyPng(0x40)), 640, 480));
    ASSERT_TRUE(SetBackdrop(Write("second.png", GreyPng(0x80))));
    GSI_DDColourFill(*GSI_BackdropSurface(), {0, 0, 10, 10}, 0x1234); // as a film draws
    GSI_ReloadBackdrop();
    // The reload follows the last SetBackdrop, not the first load: 0x80 comes back, neither 0x40
    // nor the 0x1234 drawn over it.
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 5, 5), Grey565(0x80));
    // Going to another file and back must bring the second file's picture again.
    ASSERT_TRUE(SetBackdrop(Write("third.png", GreyPng(0xC0))));
    ASSERT_TRUE(SetBackdrop(Write("second.png", GreyPng(0x80))));
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 5, 5), Grey565(0x80));

    // An unreadable file gave no picture: reloading it keeps what is there.
    ASSERT_TRUE(SetBackdrop(Write("broken.png", "not a png")));
    GSI_DDColourFill(*GSI_BackdropSurface(), {0, 0, 10, 10}, 0x1234);
    GSI_ReloadBackdrop();
    // Had the reload gone back to the last good file, this pixel would be grey 0x80 again.
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 5, 5), 0x1234);
}

TEST_F(Backdrop, BlitBackdropCopiesIntoTheBackSurface) {
    const platform::Rect part{10, 10, 20, 20};
    // Before anything is loaded there is nothing to copy from, and the answer is false.
    EXPECT_FALSE(BlitBackdrop(part, part));
    ASSERT_TRUE(GSI_LoadBackdrop(Write("grey.png", GreyPng(0x80)), 640, 480));
    GSI_DDColourFill(Back(), 0);
    EXPECT_TRUE(BlitBackdrop(part, {100, 100, 110, 110}));
    EXPECT_EQ(PixelAt(Back(), 105, 105), Grey565(0x80));
    // (15, 15) lies inside the source rectangle but outside the destination, so it stays black
    // unless the two were mixed up.
    EXPECT_EQ(PixelAt(Back(), 15, 15), 0);
}

TEST_F(Backdrop, TheDisplayRestoreReloadsTheLastBackdrop) {
    ASSERT_TRUE(GSI_LoadBackdrop(Write("first.png", GreyPng(0x40)), 640, 480));
    ASSERT_TRUE(SetBackdrop(Write("second.png", GreyPng(0x80))));
    // The surface is marked lost by hand, which stands for what a display switch does to it;
    // GSI_DXRestore then has to bring back both its memory and its picture.
    GSI_BackdropSurface()->MarkLost();
    g_GSIFullRedrawCount = 0;
    GSI_DXRestore();
    EXPECT_EQ(PixelAt(*GSI_BackdropSurface(), 0, 0), Grey565(0x80));
    EXPECT_EQ(g_GSIFullRedrawCount, GSI_kFullRedrawFrames);
}

TEST_F(Backdrop, TheSplashIsShownInTheFrontBuffer) {
    GSI_Image32 splash{640, 480, std::vector<uint32_t>(640 * 480, 0x00FF0000)};
    // One blue pixel in the top left corner of a red picture shows both the row order and the
    // channel order: a picture stored upside down would put it at the bottom, and swapped channels
    // would exchange 0x001F and 0xF800.
    splash.pixels[0] = 0x000000FF;
    EXPECT_TRUE(GSI_ShowSplash(Write("splash.bmp", test::EncodeBmp(splash))));
    EXPECT_EQ(PixelAt(Front(), 0, 0), 0x001F);
    EXPECT_EQ(PixelAt(Front(), 639, 479), 0xF800);
    EXPECT_FALSE(GSI_ShowSplash("nowhere/splash.bmp"));
}

} // namespace
