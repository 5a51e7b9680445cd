#include "PngFile.h"

#include <png.h>

namespace {

bool WritePng(const std::string& path, uint32_t width, uint32_t height, uint32_t format,
              std::span<const uint8_t> pixels, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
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
