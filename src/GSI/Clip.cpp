/*
 * Cuts a destination rectangle to a width by height area and moves the matching source edges one
 * for one, without scaling.
 */
#include "GSI/Clip.h"

GSI_ClipResult GSI_ClipRects(platform::Rect& source, platform::Rect& destination, int32_t width,
                             int32_t height) {
    if (destination.right < 0 || destination.bottom < 0 || destination.left >= width ||
        destination.top >= height) {
        return GSI_ClipResult::Hidden;
    }
    bool cut = false;
    if (destination.left < 0) {
        // A destination from -10 to 50 becomes 0 to 50, and its source from 0 to 60 becomes 10 to
        // 60.
        source.left -= destination.left;
        destination.left = 0;
        cut = true;
    }
    if (destination.top < 0) {
        source.top -= destination.top;
        destination.top = 0;
        cut = true;
    }
    if (destination.right > width) {
        source.right -= destination.right - width;
        destination.right = width;
        cut = true;
    }
    if (destination.bottom > height) {
        source.bottom -= destination.bottom - height;
        destination.bottom = height;
        cut = true;
    }
    // Catches what the first test lets through, such as a right edge of exactly 0.
    if (destination.IsEmpty()) {
        return GSI_ClipResult::Hidden;
    }
    return cut ? GSI_ClipResult::Cut : GSI_ClipResult::Whole;
}
