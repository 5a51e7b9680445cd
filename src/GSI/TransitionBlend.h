// The pixel loops of the screen transitions: a cross-fade of two pictures and
// a fade to black, two pixels per 32-bit word with channel masks that keep
// every product clear of its neighbours.
#pragma once

#include "GSI/PixelFormat.h"

#include <cstddef>
#include <cstdint>

// Rows of pixels at a pitch in pixels.
struct GSI_PixelRows {
    uint16_t* pixels;
    ptrdiff_t pitch;
};
struct GSI_ConstPixelRows {
    const uint16_t* pixels;
    ptrdiff_t pitch;
};

// weight is the effective weight E, a multiple of 8 from 0 to 256. Each
// channel becomes (other * E + back * (256 - E)) / 256. Pixels go in pairs,
// so an odd width leaves the last column of dest as it was.
void GSI_CrossFadeBlend(GSI_DisplayFormat format, GSI_PixelRows dest, GSI_ConstPixelRows back,
                        GSI_ConstPixelRows other, int32_t width, int32_t height, uint32_t weight);

// Each channel becomes back * E / 256; pairs as above.
void GSI_FadeToBlackBlend(GSI_DisplayFormat format, GSI_PixelRows dest, GSI_ConstPixelRows back,
                          int32_t width, int32_t height, uint32_t weight);
