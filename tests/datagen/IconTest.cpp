// The desktop icon: one RGBA picture per size in the icon theme's layout, a
// tile standing clear of its transparent corners, the same bytes every run.
#include "Icon.h"

#include "support/TestSupport.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

namespace {

namespace fs = std::filesystem;

// Width and height stay 0 until a decode has finished, so a file that can't be read shows up as a
// size mismatch in the test.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const {
        // Rows are packed without padding, four bytes to a pixel: in a picture 16 wide, pixel (3,
        // 2) starts at byte (2 * 16 + 3) * 4 = 140. There is no range check, so x and y must lie
        // inside the picture.
        return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

Picture Read(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 tells libpng the rows are tightly packed, which is what At relies on. The
    // size is copied over after success alone, so a half-read picture still reports 0 by 0.
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0) {
        picture.width = int(image.width);
        picture.height = int(image.height);
    }
    return picture;
}

TEST(Icon, EverySizeIsAnOpaqueTileOnTransparentCornersAndTheSameEachRun) {
    test::TempDir first;
    test::TempDir second;
    ASSERT_EQ(datagen::MakeIcons(first.Path()), "");
    ASSERT_EQ(datagen::MakeIcons(second.Path()), "");
    for (const int size : datagen::kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        const fs::path file = fs::path("hicolor") / name / "apps/tykelet.png";
        EXPECT_EQ(test::ReadFileBytes(first / file), test::ReadFileBytes(second / file));

        const Picture picture = Read(first / file);
        // These must be ASSERTs: after a failed read the pixel buffer may be empty, and At would
        // index past its end.
        ASSERT_EQ(picture.width, size);
        ASSERT_EQ(picture.height, size);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(picture.At(x, y)[3], 0) << x << "," << y;
        }
        // Inside the tile every pixel is opaque, and it shows a picture, not
        // a flat fill.
        std::set<uint32_t> colours;
        // An eighth of the size is left out on each side, rounded down, to keep clear of the
        // tile's edge and rounded corners. At 48 pixels that checks 6 to 41 both ways.
        for (int y = size / 8; y < size - size / 8; ++y) {
            for (int x = size / 8; x < size - size / 8; ++x) {
                const uint8_t* pixel = picture.At(x, y);
                ASSERT_EQ(pixel[3], 255) << x << "," << y;
                colours.insert(uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
            }
        }
        EXPECT_GE(colours.size(), 6u);
    }
}

} // namespace
