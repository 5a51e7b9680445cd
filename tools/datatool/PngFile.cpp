/*
 * Turns raw pixel rows into PNG files through libpng's simplified write API. The two writers for
 * packed bytes differ only in the format constant they hand to WritePng, which checks the buffer
 * size before writing. A display surface is first locked, widened from 16-bit pixels to three
 * bytes each and unlocked, then takes the RGB path.
 */
#include "PngFile.h"

#include "GSI/PixelFormat.h"

#include <png.h>

namespace {

bool WritePng(const std::string& path, uint32_t width, uint32_t height, uint32_t format,
              std::span<const uint8_t> pixels, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    // Widening to size_t first keeps the product out of 32-bit arithmetic. A 640 x 480 RGB picture
    // must bring exactly 640 * 480 * 3 = 921600 bytes.
    if (pixels.size() != size_t(width) * height * PNG_IMAGE_PIXEL_CHANNELS(format)) {
        error = "picture size does not match its pixels";
        return false;
    }
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

bool WriteRgbPng(const std::string& path, uint32_t width, uint32_t height,
                 std::span<const uint8_t> rgb, std::string& error) {
    return WritePng(path, width, height, PNG_FORMAT_RGB, rgb, error);
}

bool WriteRgbaPng(const std::string& path, uint32_t width, uint32_t height,
                  std::span<const uint8_t> rgba, std::string& error) {
    return WritePng(path, width, height, PNG_FORMAT_RGBA, rgba, error);
}

bool WriteSurfacePng(const std::string& path, platform::Surface& surface, uint32_t width,
                     uint32_t height, std::string& error) {
    platform::SurfaceLock lock;
    // The size is tested before Lock, so a request larger than the surface leaves nothing to
    // unlock.
    if (width > uint32_t(surface.Width()) || height > uint32_t(surface.Height()) ||
        surface.Lock(lock) != platform::SurfaceResult::Ok) {
        error = "the picture cannot be read back";
        return false;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The pitch is in bytes, so it is halved to step by 16-bit pixels: a pitch of 1280
            // puts row 2 at index 1280.
            const uint16_t pixel = lock.pixels[size_t(y) * size_t(lock.pitch / 2) + x];
            const GSI_Rgb8 colour = GSI_UnpackRgb8(g_GSIPixelFormat.format, pixel);
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    }
    surface.Unlock();
    return WriteRgbPng(path, width, height, rgb, error);
}
