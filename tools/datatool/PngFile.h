// Pictures the data tool writes out, as 8-bit RGB or RGBA PNG files through
// libpng.
#pragma once

#include "platform/Surface.h"

#include <cstdint>
#include <span>
#include <string>

// rgb holds width x height pixels of three bytes, rows from the top. Answers
// false, with libpng's message in error, when the file cannot be written.
bool WriteRgbPng(const std::string& path, uint32_t width, uint32_t height,
                 std::span<const uint8_t> rgb, std::string& error);
// rgba holds four bytes per pixel, alpha last.
bool WriteRgbaPng(const std::string& path, uint32_t width, uint32_t height,
                  std::span<const uint8_t> rgba, std::string& error);

// The top-left width x height pixels of a surface in the display's format,
// widened to 8-bit RGB.
bool WriteSurfacePng(const std::string& path, platform::Surface& surface, uint32_t width,
                     uint32_t height, std::string& error);
