/*
 * Puts a computable backdrop on the display, builds sprites by writing small animation files and
 * loading them back, and runs single render steps for a test. SetUp clears the full redraw count
 * last, so a test that needs the whole backdrop copied has to set the count itself. The render
 * state lives in globals, which TearDown puts back before the display goes down. BackdropScreen
 * and SameScreen give a test the picture to expect and the first place where the real one departs
 * from it.
 */
#include "RenderFixture.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/TextQueue.h"
#include "support/PngFixture.h"

#include <algorithm>
#include <string>
#include <utility>

namespace test {

namespace {

// 8-bit RGB whose 565 reduction is exactly BackdropPixel.
std::string BackdropPng() {
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < kScreenH; ++y) {
        for (int32_t x = 0; x < kScreenW; ++x) {
            // The kept bits go to the top of the byte: y = 65 gives green 1 << 2 = 4, which
            // reduces to 1, as Rgb565 gives.
            rows.push_back(uint8_t((x & 31) << 3));
            rows.push_back(uint8_t((y & 63) << 2));
            rows.push_back(uint8_t(((x + y) & 31) << 3));
        }
    }
    return EncodePng({uint32_t(kScreenW), uint32_t(kScreenH), 2, 8, std::move(rows)});
}

// GSI_RenderStep is handed the plain function AddEntries, which can carry no captures, so the
// test's callable waits here.
std::function<void()> s_addEntries;

void AddEntries() {
    s_addEntries();
}

} // namespace

std::vector<uint16_t> BackdropScreen() {
    std::vector<uint16_t> screen;
    for (int32_t y = 0; y < kScreenH; ++y) {
        for (int32_t x = 0; x < kScreenW; ++x) {
            screen.push_back(BackdropPixel(x, y));
        }
    }
    return screen;
}

::testing::AssertionResult SameScreen(const std::vector<uint16_t>& actual,
                                      const std::vector<uint16_t>& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
    }
    size_t first = actual.size();
    size_t differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            first = std::min(first, i);
            ++differing;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    // Index 1283 on a screen 640 wide is reported as (3, 2).
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % size_t(kScreenW) << ", "
           << first / size_t(kScreenW) << "): 0x" << std::hex << actual[first] << " not 0x"
           << expected[first];
}

void RenderTest::SetUp() {
    Init();
    ASSERT_TRUE(
        GSI_LoadBackdrop(m_dir.Write("backdrop.png", BackdropPng()).string(), kScreenW, kScreenH));
    g_GSIFullRedrawCount = 0;
}

void RenderTest::TearDown() {
    GSI_DrawQueuedTexts({});
    GSI_FreeRenderLists();
    for (int i = 0; i < 2; ++i) {
        GSI_DirtyListAt(i).Clear();
    }
    // A plain pointer to a sprite the test owned, so it must not reach the next test.
    g_GSIMousePointer = nullptr;
    g_GSIRenderSuspended = false;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    g_DirtyRectangles = true;
    ReleaseBackdrop();
    DisplayTest::TearDown();
}

WRef<GSI_CSprite> RenderTest::MakeSprite(const Gas2Frame& frame, int32_t x, int32_t y,
                                         uint32_t flags) {
    Gas2Writer writer;
    EXPECT_TRUE(writer.AddFrame(frame).has_value()) << writer.Error();
    const Gas2Block block{Gas2BlockKind::PlayOnce, {0}, 0, {}};
    EXPECT_TRUE(writer.AddSequence("DEFAULT", std::span(&block, 1))) << writer.Error();
    const std::vector<uint8_t> bytes = writer.Write();
    // The running number stops a test's second sprite from overwriting the file of its first.
    const std::string name = "sprite" + std::to_string(m_files++) + ".gas";
    const std::string path = m_dir.Write(name, std::string(bytes.begin(), bytes.end())).string();
    WRef<GSI_CSprite> sprite(new GSI_CSprite(path, flags));
    sprite->SetName(name);
    sprite->m_xPos = x;
    sprite->m_yPos = y;
    return sprite;
}

WRef<GSI_CSprite> RenderTest::MakeBox(int32_t width, int32_t height, uint16_t colour, int32_t x,
                                      int32_t y) {
    // Without alpha the frame is keyed on colour 0, so a box of colour 0 would draw nothing.
    const std::vector<uint16_t> pixels(size_t(width) * size_t(height), colour);
    Gas2Frame frame;
    frame.width = uint16_t(width);
    frame.height = uint16_t(height);
    frame.pixels = pixels;
    return MakeSprite(frame, x, y);
}

void RenderTest::RenderStep(std::function<void()> addEntries) {
    s_addEntries = std::move(addEntries);
    GSI_RenderStep(AddEntries);
    // Dropping the callable releases whatever it captured as soon as the step ends.
    s_addEntries = {};
}

} // namespace test
