#include "GSI/Backdrop.h"

#include "GSI/FullRedraw.h"
#include "GSI/ImageSurface.h"
#include "GSI/dd/DisplayState.h"
#include "core/FatalError.h"
#include "core/Settings.h"

#include <string>

namespace {

struct BackdropState {
    GSI_SurfacePtr surface;
    std::string name;
};

BackdropState s_backdrop;

} // namespace

bool GSI_LoadBackdrop(std::string_view path, int32_t width, int32_t height) {
    GSI_DDReleaseSurface(s_backdrop.surface);
    s_backdrop.name = path;
    s_backdrop.surface = LoadImageSurface(path, width, height, false);
    if (!s_backdrop.surface) {
        FatalError("GSI_LoadBackdrop( %s ) failed to open", s_backdrop.name.c_str());
    }
    // The render step's dirty lists always exist; they take the new backdrop
    // as their source at the next frame.
    if (g_DirtyRectangles) {
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    }
    return true;
}

bool SetBackdrop(std::string_view path) {
    if (!s_backdrop.surface || LoadImageIntoSurface(path, *s_backdrop.surface) < 0) {
        return false;
    }
    s_backdrop.name = path;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return true;
}

void ReleaseBackdrop() {
    GSI_DDReleaseSurface(s_backdrop.surface);
}

bool BlitBackdrop(const platform::Rect& source, const platform::Rect& dest) {
    if (!s_backdrop.surface || !g_GSIDisplay.back) {
        return false;
    }
    return GSI_DDBlt(*g_GSIDisplay.back, &dest, s_backdrop.surface.get(), &source,
                     GSI_DDBltOp::Copy) == DD_OK;
}

platform::Surface* GSI_BackdropSurface() {
    return s_backdrop.surface.get();
}

void GSI_ReloadBackdrop() {
    if (!s_backdrop.name.empty()) {
        SetBackdrop(std::string(s_backdrop.name));
    }
}
