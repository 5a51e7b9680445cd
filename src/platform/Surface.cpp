/*
 * Implements 16-bit surfaces in ordinary memory, with injected faults that make operations fail on
 * demand. CreateSurface checks the description before it builds anything. Lock, Fill and Blit then
 * share one pattern: rectangles are checked first, CheckUsable looks for a fault, loss or a lock,
 * and only then are pixels touched. Callers handle loss with Restore and end each successful Lock
 * with Unlock. The fault counters and the lost flag are atomic, while pixels and the lock flag are
 * plain members.
 */
#include "platform/Surface.h"

#include "platform/KeyedCopy.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Consumes one of counter's pending faults; false when none is left.
bool TakeOne(std::atomic<int>& counter) {
    // A failed exchange loads the current count into pending and the loop tests it again, so two
    // threads cannot take the same fault and the count does not drop below zero.
    int pending = counter.load();
    while (pending > 0) {
        if (counter.compare_exchange_weak(pending, pending - 1)) {
            return true;
        }
    }
    return false;
}

// Indexed by SurfaceMemory, so its size must follow that enum.
std::array<std::atomic<int>, 2> g_createFailures{};

bool Overlap(const Rect& a, const Rect& b) {
    // Right and bottom are exclusive, so rectangles that only touch, such as columns 0 to 10 and
    // 10 to 20, do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Rows at pitches in pixels.
void CopyRows(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
              int32_t width, int32_t height, BlitFlags flags, uint16_t key) {
    if (flags == BlitFlags::SourceColourKey) {
        CopyKeyedRows(dst, dstPitch, src, srcPitch, width, height, key);
        return;
    }
    for (int32_t y = 0; y < height; ++y) {
        // memcpy needs separate areas, which Blit ensures by copying overlapping ones out first.
        // Only width pixels a row are written, so the padding stays as it was.
        std::memcpy(dst + y * dstPitch, src + y * srcPitch, size_t(width) * sizeof(uint16_t));
    }
}

} // namespace

// m_pixels takes its size from m_pitch and m_height and so must stay declared after them.
Surface::Surface(const SurfaceDesc& desc)
    : m_width(desc.width), m_height(desc.height),
      m_pitch(desc.pitchPixels == 0 ? desc.width : desc.pitchPixels), m_memory(desc.memory),
      m_pixels(size_t(m_pitch) * size_t(m_height), 0) {}

SurfaceCreation CreateSurface(const SurfaceDesc& desc) {
    const auto validSide = [](int32_t side) { return side >= 1 && side <= Surface::kMaxSide; };
    // A pitch of 0 stands for the width. For a width of 640, a pitch of 1024 pads each row by 384
    // pixels and 600 is refused.
    if (!validSide(desc.width) || !validSide(desc.height) ||
        (desc.pitchPixels != 0 &&
         (desc.pitchPixels < desc.width || !validSide(desc.pitchPixels)))) {
        return {nullptr, SurfaceResult::InvalidParams};
    }
    // Comes after the checks, so a bad description does not use up an injected failure.
    if (TakeOne(g_createFailures[size_t(desc.memory)])) {
        return {nullptr, desc.memory == SurfaceMemory::Video ? SurfaceResult::OutOfVideoMemory
                                                             : SurfaceResult::OutOfMemory};
    }
    // The constructor is private and open to this friend only, so make_unique could not call it.
    return {std::unique_ptr<Surface>(new Surface(desc)), SurfaceResult::Ok};
}

void InjectCreateFailures(SurfaceMemory memory, int count) {
    // Replaces what was still pending and does not add to it; 0 calls the failures off.
    g_createFailures[size_t(memory)] = count;
}

void Surface::InjectFault(SurfaceOp op, SurfaceResult result, int count) {
    Fault& fault = m_faults[size_t(op)];
    // Stored before the count, so a thread that sees the new count also finds the result that goes
    // with it.
    fault.result = result;
    fault.remaining = count;
}

SurfaceResult Surface::TakeFault(SurfaceOp op) {
    Fault& fault = m_faults[size_t(op)];
    return TakeOne(fault.remaining) ? fault.result.load() : SurfaceResult::Ok;
}

// The order decides the answer: an injected fault comes first, and a surface both lost and locked
// answers Lost. Each call may use up one fault, so an operation asks once.
SurfaceResult Surface::CheckUsable(SurfaceOp op) {
    if (SurfaceResult injected = TakeFault(op); injected != SurfaceResult::Ok) {
        return injected;
    }
    if (m_lost) {
        return SurfaceResult::Lost;
    }
    return m_locked ? SurfaceResult::Busy : SurfaceResult::Ok;
}

bool Surface::Contains(const Rect& rect) const {
    // Empty rectangles pass, but reversed ones do not, so widths and heights are not negative when
    // they are cast to size_t later.
    return rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
           rect.right <= m_width && rect.bottom <= m_height;
}

SurfaceResult Surface::Lock(const Rect& rect, SurfaceLock& out) {
    if (!Contains(rect)) {
        return SurfaceResult::InvalidRect;
    }
    if (SurfaceResult result = CheckUsable(SurfaceOp::Lock); result != SurfaceResult::Ok) {
        return result;
    }
    // The whole surface is locked, however small rect is.
    m_locked = true;
    out.pixels = Row(rect.top) + rect.left;
    // The surface counts its pitch in pixels but the lock tells it in bytes: 640 becomes 1280.
    out.pitch = m_pitch * int32_t(sizeof(uint16_t));
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Unlock() {
    // An injected failure leaves the surface locked, so the caller has to unlock again.
    // CheckUsable would not do here, as it answers Busy for the very state Unlock needs; loss is
    // not looked at, so a lock can end on a lost surface.
    if (SurfaceResult injected = TakeFault(SurfaceOp::Unlock); injected != SurfaceResult::Ok) {
        return injected;
    }
    if (!m_locked) {
        return SurfaceResult::NotLocked;
    }
    m_locked = false;
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Fill(const Rect& rect, uint32_t colour) {
    if (!Contains(rect)) {
        return SurfaceResult::InvalidRect;
    }
    if (SurfaceResult result = CheckUsable(SurfaceOp::Fill); result != SurfaceResult::Ok) {
        return result;
    }
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        std::fill_n(Row(y) + rect.left, rect.Width(), uint16_t(colour));
    }
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Blit(const Rect& dstRect, Surface& source, const Rect& srcRect,
                            BlitFlags flags) {
    if (!Contains(dstRect) || !source.Contains(srcRect)) {
        return SurfaceResult::InvalidRect;
    }
    if (dstRect.Width() != srcRect.Width() || dstRect.Height() != srcRect.Height()) {
        return SurfaceResult::Unsupported;
    }
    // Tests this surface, the destination. The source is tested by hand below so that its own
    // injected faults are not used up.
    if (SurfaceResult result = CheckUsable(SurfaceOp::Blit); result != SurfaceResult::Ok) {
        return result;
    }
    if (source.m_lost) {
        return SurfaceResult::Lost;
    }
    if (source.m_locked) {
        return SurfaceResult::Busy;
    }
    // The 0 only fills the variable for a plain copy; a keyed blit without a key ends at the next
    // test.
    const uint16_t key = source.m_colourKey.value_or(0);
    if (flags == BlitFlags::SourceColourKey && !source.m_colourKey) {
        return SurfaceResult::NoColourKey;
    }

    const int32_t width = srcRect.Width();
    const int32_t height = srcRect.Height();
    // Copying top down in place would read rows already written: moving an area down by one row
    // would repeat its first row all the way. The copy is packed, so its pitch is width.
    if (&source == this && Overlap(dstRect, srcRect)) {
        std::vector<uint16_t> copy(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y) {
            std::memcpy(copy.data() + size_t(y) * size_t(width),
                        Row(srcRect.top + y) + srcRect.left, size_t(width) * sizeof(uint16_t));
        }
        CopyRows(Row(dstRect.top) + dstRect.left, m_pitch, copy.data(), width, width, height, flags,
                 key);
        return SurfaceResult::Ok;
    }
    CopyRows(Row(dstRect.top) + dstRect.left, m_pitch, source.Row(srcRect.top) + srcRect.left,
             source.m_pitch, width, height, flags, key);
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Restore() {
    if (m_lost) {
        // Zeroed only after a loss, so restoring a healthy surface keeps its picture. A lock and
        // the colour key stay as they are.
        std::fill(m_pixels.begin(), m_pixels.end(), uint16_t(0));
        m_lost = false;
    }
    return SurfaceResult::Ok;
}

} // namespace platform
