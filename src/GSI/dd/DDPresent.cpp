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

namespace {

// The front buffer to the window, whole or by the areas that changed.
void ShowFrontBuffer(const std::vector<platform::Rect>* changed) {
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
    const int pitchBytes = int(lock.Pitch() * ptrdiff_t(sizeof(uint16_t)));
    if (changed) {
        platform::PresentFrame(lock.Pixels(), pitchBytes, layout, *changed);
    } else {
        platform::PresentFrame(lock.Pixels(), pitchBytes, layout);
    }
}

} // namespace

void GSI_DDShowFrontBuffer() {
    ShowFrontBuffer(nullptr);
}

bool GSI_DDPresent(const std::vector<platform::Rect>* changed) {
    GSI_CDisplayState& display = g_GSIDisplay;
    if (!display.initialised || (display.fullScreen && g_GSIRenderSuspended)) {
        return false;
    }
    std::scoped_lock lock(display.presentLock);
    if (display.backInSystemMemory && GSI_PresentTransition(*display.primary)) {
        display.primaryShowsBack = false;
        ShowFrontBuffer(nullptr);
    } else if (changed && display.primaryShowsBack) {
        for (const platform::Rect& area : *changed) {
            GSI_DDBlt(*display.primary, &area, display.back.get(), &area, GSI_DDBltOp::Copy);
        }
        ShowFrontBuffer(changed);
    } else {
        GSI_DDBlt(*display.primary, &display.screen, display.back.get(), &display.screen,
                  GSI_DDBltOp::Copy);
        display.primaryShowsBack = true;
        ShowFrontBuffer(nullptr);
    }
    GSI_DDRepeatFrame();
    return true;
}

void GSI_DDRepeatFrame() {
    GSI_CDisplayState& display = g_GSIDisplay;
    const uint32_t now = timeGetTime();
    display.elapsed = now - display.frameTime;
    display.frameTime = now;
}
