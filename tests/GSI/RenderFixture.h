// A display on the dummy driver with a known backdrop, sprites made from
// one-frame GAS2 files, and a render step driven from a test; everything the
// render list keeps between frames is emptied afterwards.
#pragma once

#include "DisplayFixture.h"
#include "GSI/RenderList.h"
#include "Gas2Writer.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace test {

inline constexpr int32_t kScreenW = 640;
inline constexpr int32_t kScreenH = 480;

inline uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) {
    return uint16_t((r & 31) << 11 | (g & 63) << 5 | (b & 31));
}

// The backdrop's pixel: every channel varies, so any misplaced copy shows.
inline uint16_t BackdropPixel(int32_t x, int32_t y) {
    return Rgb565(uint32_t(x), uint32_t(y), uint32_t(x + y));
}

// The whole backdrop as the back surface holds it, row by row.
std::vector<uint16_t> BackdropScreen();

// Equal screens, or where the first differing pixel is and how many differ.
::testing::AssertionResult SameScreen(const std::vector<uint16_t>& actual,
                                      const std::vector<uint16_t>& expected);

class RenderTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible sprite at (x, y) showing one frame; flags as GSI_CSprite takes them.
    WRef<GSI_CSprite> MakeSprite(const Gas2Frame& frame, int32_t x, int32_t y,
                                 uint32_t flags = SPRITE_LOADALL | SPRITE_SHOW);
    // A keyed frame of one colour.
    WRef<GSI_CSprite> MakeBox(int32_t width, int32_t height, uint16_t colour, int32_t x, int32_t y);

    // One render step whose render callback runs addEntries.
    static void RenderStep(std::function<void()> addEntries);

    // The back surface row by row.
    static std::vector<uint16_t> BackPixels() { return ReadPixels(Back()); }

private:
    TempDir m_dir;
    int m_files = 0;
};

} // namespace test
