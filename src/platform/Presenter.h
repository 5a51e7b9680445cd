// Shows finished frames: any thread hands over a 16-bit frame, the main
// thread uploads it to a streaming texture and draws it letterboxed, at an
// integer scale when one fits, with nearest filtering.
#pragma once

#include "platform/Rect.h"

#include <cstdint>
#include <span>

namespace platform {

enum class PixelLayout : uint8_t { Rgb565, Rgb555 };

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

// Copies the 640 by 480 frame (pitch in bytes) and asks the main thread to
// show it. Frames handed over faster than they are shown replace each other.
void PresentFrame(const uint16_t* pixels, int pitchBytes, PixelLayout layout);
// The same frame handed over by its changes: only the changed rectangles are
// copied, the rest stays as the frames handed over before left it (all of
// it is copied when there is no earlier frame in this layout).
void PresentFrame(const uint16_t* pixels, int pitchBytes, PixelLayout layout,
                  std::span<const Rect> changed);

struct FrameRect {
    int x, y, width, height;
    bool operator==(const FrameRect&) const = default;
};

// Where a frame goes in an output of the given size: centred, the largest
// integer scale that fits, or scaled down keeping its shape when none does.
FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

} // namespace platform
