// Plain 16-bit memory surfaces standing in for the display hardware's surfaces:
// lock, colour fill and the colour-keyed blit, with the loss and busy states the
// engine's retry and restore paths react to, and hooks that inject those faults.
#pragma once

#include "platform/Rect.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// What a surface operation answers. The display layer maps these to its error
// codes; Busy, StillDrawing and Lost are the ones it retries or restores on.
enum class SurfaceResult : uint8_t {
    Ok,
    Busy,             // the surface is locked
    StillDrawing,     // an earlier operation has not finished
    Lost,             // the memory was taken away; Restore before use
    InvalidRect,      // a rectangle reaches outside its surface
    InvalidParams,    // a size or pitch that cannot be made
    NotLocked,        // Unlock without a Lock
    NoColourKey,      // a keyed blit from a surface without a key
    Unsupported,      // a blit between rectangles of different sizes
    OutOfMemory,      // creation failed in system memory
    OutOfVideoMemory, // creation failed in video memory
    Generic,
};

// Both kinds are ordinary memory here; the kind is kept because the engine
// treats system-memory surfaces differently (where its CPU blitters read).
enum class SurfaceMemory : uint8_t { Video, System };

struct SurfaceDesc {
    int32_t width = 0;
    int32_t height = 0;
    SurfaceMemory memory = SurfaceMemory::Video;
    int32_t pitchPixels = 0; // 0: the width; larger values pad every row
};

// A locked area: its top-left pixel and the distance between rows in bytes.
struct SurfaceLock {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
};

// The operations faults can be injected into.
enum class SurfaceOp : uint8_t { Lock, Unlock, Blit, Fill };
inline constexpr size_t kSurfaceOpCount = 4;

enum class BlitFlags : uint8_t {
    Copy,           // every source pixel
    SourceColourKey // every source pixel except the source's colour key
};

struct SurfaceCreation;
SurfaceCreation CreateSurface(const SurfaceDesc& desc);

class Surface {
public:
    static constexpr int32_t kMaxSide = 16384;

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t PitchPixels() const { return m_pitch; }
    SurfaceMemory Memory() const { return m_memory; }
    Rect Bounds() const { return {0, 0, m_width, m_height}; }

    void SetColourKey(std::optional<uint16_t> key) { m_colourKey = key; }
    std::optional<uint16_t> ColourKey() const { return m_colourKey; }

    // One lock at a time; a locked surface answers Busy to locks, fills and
    // blits until it is unlocked.
    SurfaceResult Lock(SurfaceLock& out) { return Lock(Bounds(), out); }
    SurfaceResult Lock(const Rect& rect, SurfaceLock& out);
    SurfaceResult Unlock();
    bool IsLocked() const { return m_locked; }

    // Fills rect with the low 16 bits of colour.
    SurfaceResult Fill(const Rect& rect, uint32_t colour);

    // Copies srcRect of source to dstRect of this surface (same sizes; no
    // stretching). Overlapping rectangles of one surface are copied as if
    // through a temporary.
    SurfaceResult Blit(const Rect& dstRect, Surface& source, const Rect& srcRect, BlitFlags flags);

    // Loss takes the pixels with it: a restored surface reads as zeros.
    void MarkLost() { m_lost = true; }
    bool IsLost() const { return m_lost; }
    SurfaceResult Restore();

    // Test hook: the next count calls of op answer result and do nothing.
    // Blits and fills count against their destination.
    void InjectFault(SurfaceOp op, SurfaceResult result, int count);

private:
    friend SurfaceCreation CreateSurface(const SurfaceDesc& desc);
    explicit Surface(const SurfaceDesc& desc);

    SurfaceResult TakeFault(SurfaceOp op);
    SurfaceResult CheckUsable(SurfaceOp op);
    bool Contains(const Rect& rect) const;
    uint16_t* Row(int32_t y) { return m_pixels.data() + size_t(y) * size_t(m_pitch); }

    struct Fault {
        std::atomic<int> remaining{0};
        std::atomic<SurfaceResult> result{SurfaceResult::Ok};
    };

    int32_t m_width;
    int32_t m_height;
    int32_t m_pitch;
    SurfaceMemory m_memory;
    std::vector<uint16_t> m_pixels;
    std::optional<uint16_t> m_colourKey;
    bool m_locked = false;
    std::atomic<bool> m_lost{false};
    std::array<Fault, kSurfaceOpCount> m_faults;
};

// What CreateSurface answers: a zeroed surface, or why not (InvalidParams for
// a width, height or pitch outside 1..kMaxSide, a pitch below the width, or
// an injected failure).
struct SurfaceCreation {
    std::unique_ptr<Surface> surface;
    SurfaceResult result = SurfaceResult::Ok;
};

// Test hook: the next count creations in memory fail with OutOfVideoMemory or
// OutOfMemory.
void InjectCreateFailures(SurfaceMemory memory, int count);

} // namespace platform
