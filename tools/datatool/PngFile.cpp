#include "PngFile.h"

#include <png.h>

bool WriteRgbPng(const std::string& path, uint32_t width, uint32_t height,
                 std::span<const uint8_t> rgb, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    if (rgb.size() != size_t(width) * height * 3) {
        error = "picture size does not match its pixels";
        return false;
    }
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
