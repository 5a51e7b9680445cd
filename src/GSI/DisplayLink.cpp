/*
 * Creates, locks and unlocks the surfaces that hold frames, and keeps one frame time for all
 * readers. A successful lock needs its matching unlock. The time is 0 until first set and then
 * changes only through its setter.
 */
#include "GSI/DisplayLink.h"

#include "shell/FatalError.h"

namespace {

uint32_t s_frameTime = 0;

} // namespace

std::unique_ptr<platform::Surface> GSI_CreateFrameSurface(uint16_t width, uint16_t height,
                                                          bool systemMemory) {
    platform::SurfaceDesc desc;
    desc.width = width;
    desc.height = height;
    desc.memory = systemMemory ? platform::SurfaceMemory::System : platform::SurfaceMemory::Video;
    // A second try, in system memory, as the display does for off-screen surfaces.
    platform::SurfaceCreation created = platform::CreateSurface(desc);
    if (!created.surface) {
        desc.memory = platform::SurfaceMemory::System;
        created = platform::CreateSurface(desc);
    }
    if (!created.surface) {
        FatalError("Unable to create a %ux%u frame surface", unsigned(width), unsigned(height));
    }
    // Makes colour 0 the transparent one, in line with GSI_BlendConstant, which skips it too.
    created.surface->SetColourKey(0);
    return std::move(created.surface);
}

bool GSI_LockFrameSurface(platform::Surface& surface, GSI_Lock16& lock) {
    platform::SurfaceLock locked;
    if (surface.Lock(locked) != platform::SurfaceResult::Ok) {
        return false;
    }
    // Halving turns a pitch in bytes into 16-bit pixels, so 1280 becomes 640. A failed lock
    // returns earlier and leaves the caller's value untouched.
    lock = {locked.pixels, locked.pitch / 2};
    return true;
}

void GSI_UnlockFrameSurface(platform::Surface& surface) {
    surface.Unlock();
}

uint32_t GSI_FrameTime() {
    return s_frameTime;
}

void GSI_SetFrameTime(uint32_t now) {
    s_frameTime = now;
}
