/*
 * Sets up and releases the front and back surfaces that the engine draws with, and keeps their
 * state in g_GSIDisplay. Initialisation settles the driver and full screen first, then creates the
 * surfaces, then picks the blitters from the front buffer's colour masks. The initialised flag is
 * set last, and GSI_DXRestore does nothing while it is clear.
 */
#include "GSI/dd/DisplayDevice.h"

#include "GSI/Blitters.h"
#include "GSI/PixelFormat.h"
#include "GSI/Transitions.h"
#include "GSI/dd/DisplayState.h"
#include "core/FatalError.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/DisplayCaps.h"
#include "platform/Presenter.h"
#include "platform/Trace.h"
#include "platform/Window.h"

GSI_CDisplayState g_GSIDisplay;

namespace {

// The frame is withdrawn under the same lock that covers both releases, so the window is not left
// showing a surface that is gone. The flags are cleared because they describe pictures those
// surfaces held.
void ReleaseSurfaces(GSI_CDisplayState& display) {
    GSI_DropTransitions();
    {
        const platform::FrontBufferLock frame;
        platform::WithdrawFrame(frame);
        GSI_DDReleaseSurface(display.primary);
        GSI_DDReleaseSurface(display.back);
    }
    display.backInSystemMemory = false;
    display.primaryShowsBack = false;
    display.windowShowsBack = false;
}

void EnumerateDrivers(GSI_CDisplayState& display) {
    display.drivers.clear();
    for (platform::RenderDriver& driver : platform::EnumerateRenderDrivers()) {
        display.drivers.push_back({std::move(driver.description), std::move(driver.name)});
    }
    if (display.drivers.empty()) {
        FatalError("DirectDraw failed to find any compatible screen modes");
    }
    // An empty optional compares less than any number, so no choice passes untouched. With two
    // drivers listed, a kept index of 2 is dropped and 1 stays.
    if (display.chosenDriver >= display.drivers.size()) {
        display.chosenDriver.reset(); // that driver went away since it was chosen
    }
}

void CreateSurfaces(GSI_CDisplayState& display) {
    ReleaseSurfaces(display);
    display.primary = GSI_DDCreateSurface(display.width, display.height);
    display.back = GSI_DDCreateSurface(display.width, display.height);
    display.backInSystemMemory = display.back->Memory() == platform::SurfaceMemory::System;
    // The display itself is asked last, and only when the setting, exclusive mode and full screen
    // all allow flipping.
    display.pageFlipping =
        g_DetectFlip && display.exclusive && display.fullScreen && platform::DisplayCanFlip();
}

// The format must be stored before the blitters are selected, since the selection reads it.
void DetectPixelFormat() {
    const platform::DisplayMasks masks = platform::FrontBufferMasks();
    g_GSIPixelFormat = GSI_DetectPixelFormat({masks.red, masks.green, masks.blue});
    GSI_SelectBlitters(g_GSIPixelFormat.format);
}

} // namespace

bool GSI_DDInit(int x, int y, int width, int height, int bitsPerPixel) {
    // The window shows frames of one size; without a window there is nothing to draw for.
    if (!platform::HasMainWindow() || width != platform::kFrameWidth ||
        height != platform::kFrameHeight || bitsPerPixel != 16) {
        return false;
    }
    GSI_CDisplayState& display = g_GSIDisplay;
    display.x = x;
    display.y = y;
    display.width = width;
    display.height = height;
    display.screen = {0, 0, width, height};

    if (display.initialised) {
        // A mode switch keeps the drivers and the one chosen.
        ReleaseSurfaces(display);
        display.initialised = false;
    } else {
        EnumerateDrivers(display);
        if (g_ChooseDriver) {
            GSI_DDChooseDriver();
        }
    }
    if (display.chosenDriver) {
        platform::UseRenderDriver(display.drivers[*display.chosenDriver].name);
    }
    // With the dialog on, full screen was settled there, and the setting must not overwrite it.
    if (!g_ChooseDriver) {
        display.fullScreen = !g_RunInWindow;
    }

    CreateSurfaces(display);
    DetectPixelFormat();
    display.frameTime = timeGetTime();
    display.elapsed = 0;
    display.initialised = true;
    return true;
}

void GSI_DDShutDown() {
    Trace("GSI_DDShutDown");
    ReleaseSurfaces(g_GSIDisplay);
    g_GSIDisplay.initialised = false;
}

void GSI_DDRestore() {
    Trace("GSI_DDRestore()");
    // An empty or intact surface is skipped. Only the surfaces come back here; GSI_DXRestore fills
    // them and rebuilds the rest afterwards.
    for (GSI_SurfacePtr* surface : {&g_GSIDisplay.primary, &g_GSIDisplay.back}) {
        if (*surface && (*surface)->IsLost()) {
            (*surface)->Restore();
        }
    }
}

bool GSI_DDIsFullScreen() {
    return g_GSIDisplay.fullScreen;
}
