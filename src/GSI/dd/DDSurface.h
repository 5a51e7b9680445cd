// The display device's surface operations: creation with its fall-back to
// system memory, the three locks and the unlock with their retries, and the
// blit and colour fill that share one retry budget.
#pragma once

#include "GSI/dd/DDResult.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Surfaces made here are counted by the device (a restore after loss reaches
// all of them) and released through it.
struct GSI_SurfaceRelease {
    void operator()(platform::Surface* surface) const;
};
using GSI_SurfacePtr = std::unique_ptr<platform::Surface, GSI_SurfaceRelease>;

// Video memory when hardware surfaces are allowed, else system memory; a
// failure is retried once in system memory and a second one is fatal.
GSI_SurfacePtr GSI_DDCreateSurface(int32_t width, int32_t height);
// In the memory asked for. A system-memory request is retried once and then
// fatal; a video-memory failure answers null.
GSI_SurfacePtr GSI_DDCreateSurfaceCaps(int32_t width, int32_t height,
                                       platform::SurfaceMemory memory);
void GSI_DDReleaseSurface(GSI_SurfacePtr& surface);
// Restores every surface made here that was lost (their pixels read as zero).
void GSI_DDRestoreAllSurfaces();

// Each lock makes up to this many attempts, restoring a lost surface between
// them, and answers false when none succeeded.
inline constexpr int GSI_kLockAttempts = 1001;

// Pitch in bytes.
bool GSI_DDLockSurface(platform::Surface& surface, platform::SurfaceLock& out);

// A locked area with its pitch in pixels.
struct GSI_Lock16 {
    uint16_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
};
bool GSI_DDLockSurface16(platform::Surface& surface, GSI_Lock16& out);
// pixels points at the rectangle's top-left pixel.
bool GSI_DDLockSurfaceRect16(platform::Surface& surface, const platform::Rect& rect,
                             GSI_Lock16& out);
// Retried while the surface answers busy or still drawing, as often as a lock.
GSI_DDResult GSI_DDUnlockSurface(platform::Surface& surface);

// Which lock a GSI_CLockedSurface of a whole surface takes (they differ in
// the trace lines of failed attempts).
enum class GSI_LockKind : uint8_t { Surface16, Surface };

// A lock held for a scope: the whole surface, or GSI_DDLockSurfaceRect16 of
// a rectangle. The pitch is in pixels either way.
class GSI_CLockedSurface {
public:
    explicit GSI_CLockedSurface(platform::Surface& surface,
                                GSI_LockKind kind = GSI_LockKind::Surface16);
    GSI_CLockedSurface(platform::Surface& surface, const platform::Rect& rect);
    ~GSI_CLockedSurface();
    GSI_CLockedSurface(const GSI_CLockedSurface&) = delete;
    GSI_CLockedSurface& operator=(const GSI_CLockedSurface&) = delete;

    bool Ok() const { return m_locked; }
    uint16_t* Pixels() const { return m_lock.pixels; }
    ptrdiff_t Pitch() const { return m_lock.pitch; }
    uint16_t* Row(ptrdiff_t y) const { return m_lock.pixels + y * m_lock.pitch; }

private:
    platform::Surface& m_surface;
    GSI_Lock16 m_lock;
    bool m_locked = false;
};

enum class GSI_DDBltOp : uint8_t { Copy, SourceColourKey, ColourFill };

// Attempts every blit and colour fill share; refilled when a call starts
// with none left.
inline constexpr int32_t GSI_kBltBudget = 1000;
extern int32_t g_GSIBltBudget;

// A null rectangle is the whole surface; source is null for a colour fill.
// DDERR_INVALIDRECT counts as done (DD_OK); busy, lost and still-drawing
// surfaces are traced and retried like every other failure until the budget
// runs out, which answers the last failure. Lost surfaces are left lost.
GSI_DDResult GSI_DDBlt(platform::Surface& dest, const platform::Rect* destRect,
                       platform::Surface* source, const platform::Rect* sourceRect, GSI_DDBltOp op,
                       uint32_t fillColour = 0);

// Fills with the raw pixel value colour.
GSI_DDResult GSI_DDColourFill(platform::Surface& surface, uint32_t colour);
GSI_DDResult GSI_DDColourFill(platform::Surface& surface, const platform::Rect& rect,
                              uint32_t colour);
