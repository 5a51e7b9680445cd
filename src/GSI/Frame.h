// One decoded animation frame: its surface in the display format and its
// alpha data. Frames are shared by counting (the animation's frame table and
// every render entry drawing one) and come from a pool of 128-object blocks.
#pragma once

#include "GSI/dd/DDSurface.h"
#include "core/WObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFrame : public WObject {
public:
    // The pool: a free list refilled 128 objects at a time ("CFrame::new()
    // Allocating %d objects"); freed objects go back to the list and blocks
    // are never returned. Larger requests (derived classes) bypass it.
    static void* operator new(size_t size);
    static void operator delete(void* object, size_t size);

    GSI_SurfacePtr m_surface;           // source colour key 0
    std::vector<uint8_t> m_alphaPlane;  // width x height weights, or empty
    std::vector<uint8_t> m_alphaStream; // a "SUTX" stream, or empty
    uint32_t m_flags = 0;               // GSI_kFramePremultiplied or 0
};
