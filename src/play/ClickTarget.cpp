#include "play/ClickTarget.h"

#include <algorithm>
#include <array>

namespace {

// Tried in turn: a pixel at least this far inside its area on every side.
constexpr std::array<int32_t, 4> kMargins{4, 2, 1, 0};

template <typename Visit>
void ForEachPixel(Visit visit) {
    for (int32_t y = 0; y < CMouseControl::kMapHeight; ++y) {
        for (int32_t x = 0; x < CMouseControl::kMapWidth; ++x) {
            visit(x, y);
        }
    }
}

bool IsInside(const CMouseControl& map, int area, InputPoint pixel, int32_t margin) {
    for (const int32_t dy : {-margin, 0, margin}) {
        for (const int32_t dx : {-margin, 0, margin}) {
            if (map.AreaAt(pixel.x + dx, pixel.y + dy) != area) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::vector<int> AreasOf(const CMouseControl& map) {
    std::array<bool, 256> present{};
    ForEachPixel([&](int32_t x, int32_t y) { present[size_t(map.AreaAt(x, y))] = true; });
    std::vector<int> areas;
    for (size_t area = 1; area < present.size(); ++area) {
        if (present[area]) {
            areas.push_back(int(area));
        }
    }
    return areas;
}

std::optional<InputPoint> PickPixelOf(const CMouseControl& map, int area, CRanrotW& random) {
    std::vector<InputPoint> pixels;
    ForEachPixel([&](int32_t x, int32_t y) {
        if (map.AreaAt(x, y) == area) {
            pixels.push_back({x, y});
        }
    });
    for (const int32_t margin : kMargins) {
        const auto inside = [&](InputPoint pixel) { return IsInside(map, area, pixel, margin); };
        const auto count = size_t(std::ranges::count_if(pixels, inside));
        if (count == 0) {
            continue;
        }
        size_t chosen = random.Next() % count;
        for (const InputPoint pixel : pixels) {
            if (inside(pixel) && chosen-- == 0) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}
