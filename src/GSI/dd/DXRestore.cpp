// The recovery after surfaces were lost, run by the game thread in place of
// a pass: everything that lived in surface memory is rebuilt in order.
#include "GSI/AnimationManager.h"
#include "GSI/Backdrop.h"
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "core/AppState.h"
#include "platform/Presenter.h"
#include "platform/Trace.h"

namespace {

// Magenta, so anything the restore does not redraw stands out.
constexpr uint32_t kRestoreFill = 0xFF00FF;

} // namespace

void GSI_DXRestore() {
    Trace("GSI_DXRestore Enter");
    GSI_CDisplayState& display = g_GSIDisplay;
    if (!g_AppActive || !display.initialised) {
        Trace("Not restoring app is not active");
        return;
    }
    GSI_FreeRenderLists();
    {
        // The window reads the front buffer while it is restored and filled.
        const platform::FrontBufferLock frame;
        GSI_DDRestore();
        Trace("GSI_DDColourFill Start");
        GSI_DDColourFill(*display.primary, kRestoreFill);
        display.primaryShowsBack = false;
        display.windowShowsBack = false;
    }
    GSI_DDColourFill(*display.back, kRestoreFill);
    Trace("GSI_DDColourFill Done");
    GSI_DDRestoreAllSurfaces();
    Trace("g_GSIAnimManager.RestoreAll() Start");
    g_GSIAnimManager.RestoreAll();
    Trace("g_GSIAnimManager.RestoreAll() End");
    GSI_ReloadBackdrop();
    Trace("GSI_DXRestore Finished");
}
