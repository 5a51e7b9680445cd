// Shows finished frames: any thread presents its 16-bit front buffer, the
// main thread uploads it from there to a streaming texture and draws it
// letterboxed, at an integer scale when one fits, with nearest filtering.
#pragma once

#include <cstdint>
#include <mutex>

namespace platform {

enum class PixelLayout : uint8_t { Rgb565, Rgb555 };

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

// The front buffer stays the presenting side's; the main thread reads it
// whenever it shows a frame, under this lock. It is held while the front
// buffer's pixels change and while they go away.
class FrontBufferLock {
public:
    FrontBufferLock();

private:
    std::unique_lock<std::mutex> m_lock;
};

// The 640 by 480 front buffer (pitch in bytes) holds a new frame: the main
// thread is asked to show it. Frames presented faster than they are shown
// replace each other.
void PresentFrame(const FrontBufferLock& held, const uint16_t* pixels, int pitchBytes,
                  PixelLayout layout);
// The front buffer goes away; the window keeps the last frame it showed.
void WithdrawFrame(const FrontBufferLock& held);

struct FrameRect {
    int x, y, width, height;
    bool operator==(const FrameRect&) const = default;
};

// Where a frame goes in an output of the given size: centred, the largest
// integer scale that fits, or scaled down keeping its shape when none does.
FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

} // namespace platform
