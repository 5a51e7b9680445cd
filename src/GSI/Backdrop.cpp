#include "GSI/Backdrop.h"

#include "GSI/FullRedraw.h"
#include "GSI/ImageSurface.h"
#include "GSI/dd/DDSurface.h"
#include "GSI/dd/DisplayState.h"
#include "core/DataFile.h"
#include "core/FatalError.h"
#include "core/Settings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct BackdropState {
    GSI_SurfacePtr surface;
    std::string name;
    // The surface's picture as the last load of loadedName left it: files do
    // not change during a run, so loading that name again copies this back
    // instead of decoding the image once more (films draw over the backdrop
    // and reload it when they close).
    std::string loadedName;
    std::vector<uint16_t> loaded;
};

BackdropState s_backdrop;

// Between the surface and the kept picture, row by row.
bool CopyPicture(platform::Surface& surface, std::vector<uint16_t>& picture, bool toSurface) {
    const GSI_CLockedSurface lock(surface);
    if (!lock.Ok()) {
        return false;
    }
    const size_t width = size_t(surface.Width());
    picture.resize(width * size_t(surface.Height()));
    for (int32_t y = 0; y < surface.Height(); ++y) {
        uint16_t* const row = lock.Row(y);
        uint16_t* const kept = picture.data() + size_t(y) * width;
        std::copy_n(toSurface ? kept : row, width, toSurface ? row : kept);
    }
    return true;
}

} // namespace

bool GSI_LoadBackdrop(std::string_view path, int32_t width, int32_t height) {
    GSI_DDReleaseSurface(s_backdrop.surface);
    s_backdrop.name = path;
    s_backdrop.loadedName.clear();
    s_backdrop.surface = LoadImageSurface(path, width, height, false);
    if (!s_backdrop.surface) {
        // A file that is there but cannot be read says so after the game's text.
        CDataFile file;
        if (file.Open(path)) {
            FatalError("GSI_LoadBackdrop( %s ) failed to open\n%s is damaged or no picture",
                       s_backdrop.name.c_str(), s_backdrop.name.c_str());
        }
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
    if (!s_backdrop.surface) {
        return false;
    }
    platform::Surface& surface = *s_backdrop.surface;
    if (path != s_backdrop.loadedName || !CopyPicture(surface, s_backdrop.loaded, true)) {
        bool written = false;
        const int32_t result = LoadImageIntoSurface(path, surface, written);
        s_backdrop.loadedName.clear();
        if (result < 0) {
            return false;
        }
        if (written && CopyPicture(surface, s_backdrop.loaded, false)) {
            s_backdrop.loadedName = path;
        }
    }
    s_backdrop.name = path;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return true;
}

void ReleaseBackdrop() {
    GSI_DDReleaseSurface(s_backdrop.surface);
    s_backdrop.loadedName.clear();
    s_backdrop.loaded = {};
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
