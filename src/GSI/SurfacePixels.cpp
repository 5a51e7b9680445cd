/*
 * Converts 32-bit pixels to the display's 16-bit layout and writes them into locked surfaces,
 * scaling by picking the nearest source pixel. Both writers check their input, lock the surface,
 * build a packer from the current display layout and then fill row by row, so refused input leaves
 * the pixels unwritten. Colour keys go through the same packer, so a key equals the value that the
 * same colour gets when written.
 */
#include "GSI/SurfacePixels.h"

#include "GSI/PixelFormat.h"
#include "GSI/dd/DDSurface.h"

#include <algorithm>
#include <bit>

using platform::Surface;

namespace {

// Where each 8-bit channel goes in the display's layout: down to the mask's
// width, then up to its lowest bit.
class LayoutPacker {
public:
    // In a 5-6-5 layout the red mask 0xF800 has 5 bits, the lowest at bit 11, so red goes right by
    // 3 and left by 11; red 255, green 128, blue 0 pack to 0xFC00. An empty mask shifts its
    // channel right by 8, which leaves 0.
    explicit LayoutPacker(const GSI_ChannelMasks& layout) {
        const uint16_t masks[3] = {layout.red, layout.green, layout.blue};
        for (size_t c = 0; c < 3; ++c) {
            m_right[c] = 8 - std::popcount(masks[c]);
            m_left[c] = masks[c] == 0 ? 0 : std::countr_zero(masks[c]);
        }
    }

    uint16_t Pack(uint32_t red, uint32_t green, uint32_t blue) const {
        return uint16_t((red >> m_right[0]) << m_left[0] | (green >> m_right[1]) << m_left[1] |
                        (blue >> m_right[2]) << m_left[2]);
    }
    uint16_t FromArgb(uint32_t argb) const {
        return Pack((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

private:
    int m_right[3] = {};
    int m_left[3] = {};
};

LayoutPacker DisplayPacker() {
    return LayoutPacker(g_GSIPixelFormat.layout);
}

bool IsWhole(const GSI_Image32& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.pixels.size() >= size_t(picture.width) * size_t(picture.height);
}

} // namespace

GSI_DDResult WritePixelsToSurface(const GSI_Image32& picture, Surface& surface,
                                  std::span<uint8_t> alpha) {
    const int32_t width = surface.Width();
    const int32_t height = surface.Height();
    if (!IsWhole(picture) || (!alpha.empty() && alpha.size() < size_t(width) * size_t(height))) {
        return DDERR_INVALIDPARAMS;
    }
    GSI_CLockedSurface lock(surface);
    if (!lock.Ok()) {
        return DDERR_SURFACEBUSY;
    }
    const LayoutPacker packer = DisplayPacker();
    // Runs on over row ends: alpha is packed without gaps, whereas surface rows are found through
    // the lock.
    size_t written = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row =
            picture.pixels.data() +
            size_t(GSI_NearestIndex(y, picture.height, height)) * size_t(picture.width);
        uint16_t* out = lock.Row(y);
        for (int32_t x = 0; x < width; ++x, ++written) {
            const uint32_t pixel = row[GSI_NearestIndex(x, picture.width, width)];
            out[x] = packer.FromArgb(pixel);
            if (!alpha.empty()) {
                alpha[written] = uint8_t(pixel >> 24);
            }
        }
    }
    return DD_OK;
}

GSI_DDResult CopyBitmapToSurface(Surface& surface, const GSI_Image32& bitmap, int32_t sourceX,
                                 int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight) {
    surface.Restore();
    if (!IsWhole(bitmap)) {
        return DDERR_INVALIDPARAMS;
    }
    // The size counts from the clamped corner: sourceX 90 and sourceWidth 50 in a bitmap 100 wide
    // give columns 90 to 99. A corner at or past the right or bottom edge gives an empty
    // rectangle, refused below.
    const int32_t left = std::clamp(sourceX, 0, bitmap.width);
    const int32_t top = std::clamp(sourceY, 0, bitmap.height);
    const int32_t right =
        std::min(bitmap.width, sourceWidth > 0 ? left + sourceWidth : bitmap.width);
    const int32_t bottom =
        std::min(bitmap.height, sourceHeight > 0 ? top + sourceHeight : bitmap.height);
    if (right <= left || bottom <= top) {
        return DDERR_INVALIDRECT;
    }
    GSI_CLockedSurface lock(surface);
    if (!lock.Ok()) {
        return DDERR_CANTCREATEDC;
    }
    const LayoutPacker packer = DisplayPacker();
    for (int32_t y = 0; y < surface.Height(); ++y) {
        const uint32_t* row = bitmap.pixels.data() +
                              size_t(top + GSI_NearestIndex(y, bottom - top, surface.Height())) *
                                  size_t(bitmap.width);
        uint16_t* out = lock.Row(y);
        for (int32_t x = 0; x < surface.Width(); ++x) {
            out[x] =
                packer.FromArgb(row[left + GSI_NearestIndex(x, right - left, surface.Width())]);
        }
    }
    return DD_OK;
}

uint32_t ColorMatch(Surface& surface, GSI_ColourRef colour) {
    if (colour != GSI_kNoColour) {
        // Red sits in the low byte here, the reverse of the picture's pixels, so FromArgb would
        // swap red and blue.
        return DisplayPacker().Pack(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    GSI_CLockedSurface lock(surface, GSI_LockKind::Surface);
    return lock.Ok() ? lock.Pixels()[0] : 0;
}

// With GSI_kNoColour the key is read from the first pixel, so the picture must be in the surface
// before the call.
void SetColorKeyRGB(Surface& surface, GSI_ColourRef colour) {
    surface.SetColourKey(uint16_t(ColorMatch(surface, colour)));
}
