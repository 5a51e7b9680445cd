// Image files into 32-bit pictures: the kind comes from the extension (".BMP",
// ".TGA", ".PNG" in any letter case); files are read through the data-file
// rule and decoded in memory.
#pragma once

#include "GSI/Image32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class GSI_ImageKind : uint8_t { None, Bitmap, Tga, Png };

GSI_ImageKind GSI_ImageKindOf(std::string_view path);

// False for None and for bytes the kind's reader refuses.
bool GSI_DecodeImage(GSI_ImageKind kind, std::span<const uint8_t> bytes, GSI_Image32& picture);

// The data file at path, decoded by its kind.
bool GSI_ReadImageFile(std::string_view path, GSI_Image32& picture);

// A bitmap file, stretched to width by height where those are not 0.
std::optional<GSI_Image32> GSI_LoadBitmap(std::string_view path, int32_t width, int32_t height);

// The splash: a bitmap at its own size.
std::optional<GSI_Image32> LoadDIB(std::string_view path);
