/*
 * Stateless arithmetic for the helicopter scene: each function works from its arguments alone and
 * returns a new value. Places are in pixels with y growing downwards, while tug speeds are 16.16
 * fixed point.
 */
#include "activities/heli/HeliRules.h"

#include <algorithm>
#include <cmath>

namespace heli {

bool SpansTouch(const Box& a, const Box& b) {
    return b.right >= a.left && a.right >= b.left;
}

bool BoxesTouch(const Box& a, const Box& b) {
    return SpansTouch(a, b) && b.bottom >= a.top && a.bottom >= b.top;
}

bool WhollyOnScreen(const Box& box) {
    return box.left >= 0 && box.top >= 0 && box.right <= kScreenWidth &&
           box.bottom <= kScreenHeight;
}

bool OffScreen(const Box& box) {
    return box.right < kFromLeftX + 1 || box.left >= kFromRightX;
}

Box HookBox(const Box& frame) {
    Box box{std::clamp(frame.left, 0, kScreenWidth), std::clamp(frame.top, 0, kScreenHeight),
            std::clamp(frame.right, 0, kScreenWidth), std::clamp(frame.bottom, 0, kScreenHeight)};
    // A frame from x 600 to 660 is first cut to 640 and then ends at 620.
    box.top += 20;
    box.right -= 20;
    return box;
}

Flight Fly(Flight at, int32_t mouseX, int32_t mouseY, int32_t bodyHeight) {
    const double dx = mouseX - at.x;
    const double dy = mouseY - at.y;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // Stops the helicopter trembling over the mouse and keeps dist from being 0 in the divisions
    // below.
    if (dist <= 4) {
        return at;
    }
    // A twentieth of the distance, at most 10 pixels: 100 away moves 5, 400 away moves 10.
    const double step = std::min(dist, 200.0) * 0.05;
    Flight next{at.x + dx / dist * step, at.y + dy / dist * step};
    const int32_t half = bodyHeight / 2;
    if (int32_t(next.y) - half < 70) {
        next.y = 70 + half;
    }
    if (int32_t(next.y) + half >= 441) {
        next.y = 440 - half;
    }
    return next;
}

TurnChange NextTurn(int32_t turn, int32_t a, int32_t m) {
    // The distance is taken unsigned, so a mouse left of the middle is far.
    const uint32_t ahead = uint32_t(m) - uint32_t(a);
    switch (turn) {
    case kAhead:
        // A mouse 1 pixel left wraps to 4294967295 and turns at once; to the right it takes 11 or
        // more.
        if (ahead > 10) {
            if (m < a) {
                return {1, kLeft};
            }
            if (m > a) {
                return {3, kRight};
            }
        }
        break;
    case kLeft:
        if (m >= a) {
            return {2, kAhead};
        }
        break;
    case kRight:
        // The gap between 4 and 10 keeps a mouse near either limit from flipping the picture.
        if (m <= a || ahead < 4) {
            return {4, kAhead};
        }
        break;
    default:
        break;
    }
    return {-1, turn};
}

int32_t SpeedCap(int32_t bags) {
    constexpr std::array<int32_t, 4> kCaps{4 * kOne, 3 * kOne, 3 * kOne, 2 * kOne};
    return kCaps[size_t(bags & 3)];
}

int32_t WaveStep(int32_t speed, int32_t steps) {
    const int32_t e = steps / 2;
    if (e <= 0) {
        return 0;
    }
    // With 8 steps e is 4: standing still gives step 4, 2 pixels per tick gives 2 and 4 pixels
    // gives 0.
    return e - speed / ((4 * kOne) / e);
}

int32_t SinkSequence(int32_t bags, int32_t fromLeft) {
    constexpr std::array<int32_t, 4> kByBags{0, 2, 1, 3};
    return kByBags[size_t(bags & 3)] + (fromLeft != 0 ? 4 : 0);
}

} // namespace heli
