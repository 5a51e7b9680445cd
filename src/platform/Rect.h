// A rectangle of pixel coordinates, left and top inclusive, right and bottom
// exclusive: the one rectangle type surfaces, blitters and the render list share.
#pragma once

#include <cstdint>

namespace platform {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace platform
