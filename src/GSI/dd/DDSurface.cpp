/*
 * Creates, locks, unlocks and blits surfaces, with bounded retries around platform calls that can
 * fail for a moment. Creation enters each surface in a registry and the smart pointer's deleter
 * takes it out again, so a restore of all surfaces visits live ones only. Locks restore a lost
 * surface themselves, whereas blits leave it lost and spend a budget that carries over between
 * calls. Platform answers pass through GSI_DDResultOf before the retry loops judge them.
 */
#include "GSI/dd/DDSurface.h"

#include "GSI/dd/DisplayState.h"
#include "platform/Trace.h"

#include <algorithm>
#include <mutex>
#include <vector>

using platform::Rect;
using platform::Surface;
using platform::SurfaceLock;
using platform::SurfaceMemory;
using platform::SurfaceResult;

int32_t g_GSIBltBudget = GSI_kBltBudget;

namespace {

// Every live surface made here. Never destroyed, so surfaces released during
// static destruction still find it.
struct SurfaceRegistry {
    std::mutex mutex;
    std::vector<Surface*> surfaces;
};

SurfaceRegistry& Registry() {
    static SurfaceRegistry* registry = new SurfaceRegistry;
    return *registry;
}

// Registering comes before release(): if push_back throws, the unique_ptr still owns the surface
// and frees it.
GSI_SurfacePtr Adopt(std::unique_ptr<Surface> surface) {
    SurfaceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.surfaces.push_back(surface.get());
    return GSI_SurfacePtr(surface.release());
}

GSI_SurfacePtr TryCreate(int32_t width, int32_t height, SurfaceMemory memory) {
    platform::SurfaceCreation made = platform::CreateSurface({width, height, memory});
    return made.surface ? Adopt(std::move(made.surface)) : nullptr;
}

GSI_SurfacePtr CreateOrReport(int32_t width, int32_t height, SurfaceMemory first) {
    if (GSI_SurfacePtr surface = TryCreate(width, height, first)) {
        return surface;
    }
    // The second attempt asks for system memory whatever the first one used. Its failure is the
    // one reported, and since GSI_DDReportError never returns, Adopt below gets a real surface.
    platform::SurfaceCreation retry =
        platform::CreateSurface({width, height, SurfaceMemory::System});
    if (!retry.surface) {
        GSI_DDReportError(GSI_DDResultOf(retry.result), __FILE__, __LINE__);
    }
    return Adopt(std::move(retry.surface));
}

// The text after "::" in a failed lock's trace line.
const char* LockFailureName(GSI_DDResult result) {
    switch (result) {
    case DDERR_SURFACEBUSY:
        return "DDERR_SURFACEBUSY";
    case DDERR_WASSTILLDRAWING:
        return "DDERR_WASSTILLDRAWING";
    default:
        return "DDERR_???";
    }
}

bool LockWithRetries(const char* function, Surface& surface, const Rect& rect, SurfaceLock& out) {
    for (int attempt = 0; attempt < GSI_kLockAttempts; ++attempt) {
        const GSI_DDResult result = GSI_DDResultOf(surface.Lock(rect, out));
        if (result == DD_OK) {
            return true;
        }
        Trace("%s::%s", function, LockFailureName(result));
        // Whether the restore worked shows in the next Lock. Other failures are tried again at
        // once, without a wait.
        if (result == DDERR_SURFACELOST) {
            surface.Restore();
        }
    }
    return false;
}

bool Lock16(const char* function, Surface& surface, const Rect& rect, GSI_Lock16& out) {
    SurfaceLock lock;
    if (!LockWithRetries(function, surface, rect, lock)) {
        return false;
    }
    out.pixels = lock.pixels;
    // Bytes to 16-bit pixels: 1280 becomes 640. Casting sizeof keeps the division signed, so a
    // negative pitch would not turn into a huge one.
    out.pitch = lock.pitch / ptrdiff_t(sizeof(uint16_t));
    return true;
}

SurfaceResult AttemptBlt(Surface& dest, const Rect& destRect, Surface* source,
                         const Rect* sourceRect, GSI_DDBltOp op, uint32_t fillColour) {
    if (op == GSI_DDBltOp::ColourFill) {
        return dest.Fill(destRect, fillColour);
    }
    if (source == nullptr) {
        return SurfaceResult::InvalidParams;
    }
    const platform::BlitFlags flags = op == GSI_DDBltOp::SourceColourKey
                                          ? platform::BlitFlags::SourceColourKey
                                          : platform::BlitFlags::Copy;
    return dest.Blit(destRect, *source, sourceRect ? *sourceRect : source->Bounds(), flags);
}

} // namespace

// The pointer leaves the registry before the delete, so GSI_DDRestoreAllSurfaces, which walks the
// list under the same mutex, cannot reach a freed surface. The inner scope ends first, so the
// surface's destructor runs without the mutex held.
void GSI_SurfaceRelease::operator()(Surface* surface) const {
    {
        SurfaceRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        std::erase(registry.surfaces, surface);
    }
    delete surface;
}

GSI_SurfacePtr GSI_DDCreateSurface(int32_t width, int32_t height) {
    return CreateOrReport(width, height,
                          g_GSIDisplay.hardwareSurfaces ? SurfaceMemory::Video
                                                        : SurfaceMemory::System);
}

GSI_SurfacePtr GSI_DDCreateSurfaceCaps(int32_t width, int32_t height, SurfaceMemory memory) {
    if (memory == SurfaceMemory::System) {
        return CreateOrReport(width, height, memory);
    }
    return TryCreate(width, height, memory);
}

void GSI_DDReleaseSurface(GSI_SurfacePtr& surface) {
    surface.reset();
}

void GSI_DDRestoreAllSurfaces() {
    SurfaceRegistry& registry = Registry();
    // Held through every Restore, so a surface being released on another thread stays alive until
    // the walk ends.
    std::lock_guard lock(registry.mutex);
    for (Surface* surface : registry.surfaces) {
        surface->Restore();
    }
}

bool GSI_DDLockSurface(Surface& surface, SurfaceLock& out) {
    return LockWithRetries("GSI_DDLockSurface", surface, surface.Bounds(), out);
}

bool GSI_DDLockSurface16(Surface& surface, GSI_Lock16& out) {
    return Lock16("GSI_DDLockSurface16", surface, surface.Bounds(), out);
}

bool GSI_DDLockSurfaceRect16(Surface& surface, const Rect& rect, GSI_Lock16& out) {
    return Lock16("GSI_DDLockSurfaceRect16", surface, rect, out);
}

GSI_DDResult GSI_DDUnlockSurface(Surface& surface) {
    GSI_DDResult result = DD_OK;
    for (int attempt = 0; attempt < GSI_kLockAttempts; ++attempt) {
        result = GSI_DDResultOf(surface.Unlock());
        // Only these two answers get another try; success or any other failure, a lost surface
        // included, goes straight back to the caller.
        if (result != DDERR_SURFACEBUSY && result != DDERR_WASSTILLDRAWING) {
            break;
        }
    }
    return result;
}

// m_lock is declared before m_locked, so its defaults are in place before Lock16 fills it; the
// other order would wipe the result with null pixels and a zero pitch.
GSI_CLockedSurface::GSI_CLockedSurface(Surface& surface, GSI_LockKind kind)
    : m_surface(surface),
      m_locked(Lock16(kind == GSI_LockKind::Surface ? "GSI_DDLockSurface" : "GSI_DDLockSurface16",
                      surface, surface.Bounds(), m_lock)) {}

GSI_CLockedSurface::GSI_CLockedSurface(Surface& surface, const Rect& rect)
    : m_surface(surface), m_locked(GSI_DDLockSurfaceRect16(surface, rect, m_lock)) {}

GSI_CLockedSurface::~GSI_CLockedSurface() {
    if (m_locked) {
        GSI_DDUnlockSurface(m_surface);
    }
}

GSI_DDResult GSI_DDBlt(Surface& dest, const Rect* destRect, Surface* source, const Rect* sourceRect,
                       GSI_DDBltOp op, uint32_t fillColour) {
    // The refill happens only here, so a call can inherit a small remainder: with 3 left, a blit
    // that keeps failing gives up after 3 attempts, and the next call starts from 1000. Successful
    // attempts are charged too. Starting above zero means at least one attempt is made, so the
    // value returned after the loop is a real failure and not the initial DD_OK.
    if (g_GSIBltBudget <= 0) {
        g_GSIBltBudget = GSI_kBltBudget;
    }
    const Rect target = destRect ? *destRect : dest.Bounds();
    GSI_DDResult result = DD_OK;
    while (g_GSIBltBudget > 0) {
        --g_GSIBltBudget;
        result = GSI_DDResultOf(AttemptBlt(dest, target, source, sourceRect, op, fillColour));
        switch (result) {
        case DD_OK:
            return DD_OK;
        case DDERR_INVALIDRECT:
            Trace("DDERR_INVALIDRECT");
            return DD_OK;
        case DDERR_SURFACEBUSY:
        case DDERR_SURFACELOST:
        case DDERR_WASSTILLDRAWING:
            Trace("%s", GSI_DDErrorName(result));
            break;
        // Failures without a trace line of their own still use up attempts.
        default:
            break;
        }
    }
    return result;
}

GSI_DDResult GSI_DDColourFill(Surface& surface, uint32_t colour) {
    return GSI_DDBlt(surface, nullptr, nullptr, nullptr, GSI_DDBltOp::ColourFill, colour);
}

GSI_DDResult GSI_DDColourFill(Surface& surface, const Rect& rect, uint32_t colour) {
    return GSI_DDBlt(surface, &rect, nullptr, nullptr, GSI_DDBltOp::ColourFill, colour);
}
