/*
 * Copies a bitmap file into the front buffer while holding the present lock, then has that buffer
 * shown once the lock is released.
 */
#include "GSI/Splash.h"

#include "GSI/ImageFile.h"
#include "GSI/SurfacePixels.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "platform/Presenter.h"
#include "platform/Trace.h"

#include <mutex>

bool GSI_ShowSplash(std::string_view path) {
    GSI_CDisplayState& display = g_GSIDisplay;
    const std::optional<GSI_Image32> bitmap = LoadDIB(path);
    if (!bitmap) {
        // A string_view need not end in a zero, so its length is passed as the precision.
        Trace("GSI_ShowSplash( %.*s ) cannot be read; no splash is shown", int(path.size()),
              path.data());
    }
    if (!display.initialised || !bitmap) {
        return false;
    }
    {
        // The screen's worth from the top-left (all of the 640 by 480 splash).
        std::scoped_lock present(display.presentLock);
        const platform::FrontBufferLock frame;
        if (CopyBitmapToSurface(*display.primary, *bitmap, 0, 0, display.width, display.height) !=
            DD_OK) {
            return false;
        }
        // Cleared only after a successful copy and still under presentLock; a failed copy leaves
        // both flags as they were.
        display.primaryShowsBack = false;
        display.windowShowsBack = false;
    }
    GSI_DDShowFrontBuffer();
    return true;
}
