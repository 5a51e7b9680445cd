// The present of a finished frame: the back surface (or a running screen
// transition's blend of it) goes to the front buffer, which the main thread
// reads to show, all under the present's own lock and the front buffer's.
#include "GSI/FullRedraw.h"
#include "GSI/PixelFormat.h"
#include "GSI/Transitions.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Presenter.h"

#include <mutex>

namespace {

// The front buffer (or the back surface standing in for it) to the window,
// with the front buffer lock held.
void ShowFrontBuffer(const platform::FrontBufferLock& frame) {
    GSI_CDisplayState& display = g_GSIDisplay;
    platform::Surface* const shown =
        display.windowShowsBack ? display.back.get() : display.primary.get();
    if (shown == nullptr) {
        return;
    }
    GSI_CLockedSurface lock(*shown);
    if (!lock.Ok()) {
        return;
    }
    const platform::PixelLayout layout = g_GSIPixelFormat.format == GSI_DisplayFormat::Rgb565
                                             ? platform::PixelLayout::Rgb565
                                             : platform::PixelLayout::Rgb555;
    platform::PresentFrame(frame, lock.Pixels(), int(lock.Pitch() * ptrdiff_t(sizeof(uint16_t))),
                           layout);
}

} // namespace

void GSI_DDShowFrontBuffer() {
    std::scoped_lock present(g_GSIDisplay.presentLock);
    const platform::FrontBufferLock frame;
    ShowFrontBuffer(frame);
}

bool GSI_DDPresent(const std::vector<platform::Rect>* changed) {
    GSI_CDisplayState& display = g_GSIDisplay;
    if (!display.initialised || (display.fullScreen && g_GSIRenderSuspended)) {
        return false;
    }
    std::scoped_lock lock(display.presentLock);
    const platform::FrontBufferLock frame;
    display.windowShowsBack = false;
    if (display.backInSystemMemory && GSI_PresentTransition(*display.primary)) {
        display.primaryShowsBack = false;
    } else if (!g_ThreadEnable) {
        // No copy: the primary no longer follows, so a later copy is whole.
        display.windowShowsBack = true;
        display.primaryShowsBack = false;
    } else if (changed && display.primaryShowsBack) {
        for (const platform::Rect& area : *changed) {
            GSI_DDBlt(*display.primary, &area, display.back.get(), &area, GSI_DDBltOp::Copy);
        }
    } else {
        GSI_DDBlt(*display.primary, &display.screen, display.back.get(), &display.screen,
                  GSI_DDBltOp::Copy);
        display.primaryShowsBack = true;
    }
    ShowFrontBuffer(frame);
    GSI_DDRepeatFrame();
    return true;
}

void GSI_DDRepeatFrame() {
    GSI_CDisplayState& display = g_GSIDisplay;
    const uint32_t now = timeGetTime();
    display.elapsed = now - display.frameTime;
    display.frameTime = now;
}
