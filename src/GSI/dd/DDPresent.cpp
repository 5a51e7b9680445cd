// The present of a finished frame: the back surface (or a running screen
// transition's blend of it) goes to the front buffer, which is handed to the
// main thread to show, all under the present's own lock.
#include "GSI/FullRedraw.h"
#include "GSI/PixelFormat.h"
#include "GSI/Transitions.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "platform/Clock.h"
#include "platform/Presenter.h"

#include <mutex>

void GSI_DDShowFrontBuffer() {
    GSI_CDisplayState& display = g_GSIDisplay;
    std::scoped_lock present(display.presentLock);
    if (!display.primary) {
        return;
    }
    GSI_CLockedSurface lock(*display.primary);
    if (!lock.Ok()) {
        return;
    }
    const platform::PixelLayout layout = g_GSIPixelFormat.format == GSI_DisplayFormat::Rgb565
                                             ? platform::PixelLayout::Rgb565
                                             : platform::PixelLayout::Rgb555;
    platform::PresentFrame(lock.Pixels(), int(lock.Pitch() * ptrdiff_t(sizeof(uint16_t))), layout);
}

bool GSI_DDPresent() {
    GSI_CDisplayState& display = g_GSIDisplay;
    if (!display.initialised || (display.fullScreen && g_GSIRenderSuspended)) {
        return false;
    }
    std::scoped_lock lock(display.presentLock);
    if (!display.backInSystemMemory || !GSI_PresentTransition(*display.primary)) {
        GSI_DDBlt(*display.primary, &display.screen, display.back.get(), &display.screen,
                  GSI_DDBltOp::Copy);
    }
    GSI_DDShowFrontBuffer();
    GSI_DDRepeatFrame();
    return true;
}

void GSI_DDRepeatFrame() {
    GSI_CDisplayState& display = g_GSIDisplay;
    const uint32_t now = timeGetTime();
    display.elapsed = now - display.frameTime;
    display.frameTime = now;
}
