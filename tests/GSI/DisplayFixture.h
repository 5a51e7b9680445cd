// A display device brought up on the dummy video driver, for tests of what
// draws into its surfaces; everything it changes is put back afterwards.
#pragma once

#include "GSI/Blitters.h"
#include "GSI/PixelFormat.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "core/Settings.h"
#include "platform/DisplayCaps.h"
#include "platform/Window.h"
#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace test {

class DisplayTest : public ::testing::Test {
protected:
    // Runs once for a whole suite, so its tests share one window, while the display itself is
    // brought up and shut down by each test.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::InitVideo());
        ASSERT_TRUE(platform::CreateMainWindow("Display test", 0, 0, 640, 480));
    }

    void TearDown() override {
        // The device goes down first; the settings and overrides it was brought up with are reset
        // after it.
        GSI_DDShutDown();
        g_GSIDisplay.chosenDriver.reset();
        g_GSIDisplay.exclusive = true;
        platform::OverrideRenderDrivers(std::nullopt);
        platform::OverrideDisplay555(std::nullopt);
        g_ChooseDriver = false;
        g_RunInWindow = false;
        g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565));
        GSI_SelectBlitters(GSI_DisplayFormat::Rgb565);
    }

    // Not called by the fixture itself, so a test can set its overrides beforehand. Back and Front
    // may be used after it has succeeded.
    static void Init() { ASSERT_TRUE(GSI_DDInit(0, 0, 640, 480, 16)); }

    static platform::Surface& Back() { return *g_GSIDisplay.back; }
    static platform::Surface& Front() { return *g_GSIDisplay.primary; }

    static uint16_t PixelAt(platform::Surface& surface, int32_t x, int32_t y) {
        // The pixels come row after row without padding: on a 640 wide surface (5, 5) is number 5
        // * 640 + 5 = 3205.
        return ReadPixels(surface)[size_t(y) * size_t(surface.Width()) + size_t(x)];
    }
};

} // namespace test
