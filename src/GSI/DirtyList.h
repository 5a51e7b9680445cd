// The screen areas drawn over in one frame, kept so the next frame that draws
// into the same back buffer copies just those areas back from the backdrop.
// Merging is a single cheap pass, not a minimal cover.
#pragma once

#include "platform/Rect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <vector>

// A rectangle of screen coordinates as the list keeps them, right and bottom
// exclusive.
struct GSI_DirtyRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr platform::Rect ToRect() const { return {left, top, right, bottom}; }
    constexpr bool operator==(const GSI_DirtyRect&) const = default;
};

class GSI_CDirtyList {
public:
    // Grows the first node, from the head, that touches or overlaps rect (a
    // shared edge counts) to the union of both; a grown node is not merged
    // again with the others. When none does, rect becomes the new head.
    void AddRect(const GSI_DirtyRect& rect);
    // Copies every rectangle from the source surface to the same place on
    // the destination surface.
    void Restore() const;
    void Clear() { m_nodes.clear(); }

    void SetSurfaces(platform::Surface* source, platform::Surface* destination) {
        m_source = source;
        m_destination = destination;
    }

    // The rectangles from the head on.
    std::vector<GSI_DirtyRect> Rects() const { return {m_nodes.rbegin(), m_nodes.rend()}; }
    // Visits them in that order without a copy.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (auto node = m_nodes.rbegin(); node != m_nodes.rend(); ++node) {
            visit(*node);
        }
    }

private:
    // Stored tail first, so pushing at the head never moves the others and a
    // cleared list keeps its storage for the next frame.
    std::vector<GSI_DirtyRect> m_nodes;
    platform::Surface* m_source = nullptr;
    platform::Surface* m_destination = nullptr;
};
