#include "play/ClickTarget.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>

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

// The pixels of the area as far inside it as any are: the first margin that
// leaves some.
std::vector<InputPoint> CandidatePixels(const CMouseControl& map, int area) {
    std::vector<InputPoint> pixels;
    ForEachPixel([&](int32_t x, int32_t y) {
        if (map.AreaAt(x, y) == area) {
            pixels.push_back({x, y});
        }
    });
    for (const int32_t margin : kMargins) {
        std::vector<InputPoint> inside;
        std::ranges::copy_if(pixels, std::back_inserter(inside),
                             [&](InputPoint pixel) { return IsInside(map, area, pixel, margin); });
        if (!inside.empty()) {
            return inside;
        }
    }
    return {};
}

constexpr size_t kKnownAreas = 64;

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
    // The candidates of the last few areas asked for: the robot clicks the
    // same few areas of one map again and again.
    struct Candidates {
        uint32_t mapSerial;
        int area;
        std::vector<InputPoint> pixels;
    };
    static std::deque<Candidates> s_known;
    auto known = std::ranges::find_if(s_known, [&](const Candidates& c) {
        return c.mapSerial == map.MapSerial() && c.area == area;
    });
    if (known == s_known.end()) {
        if (s_known.size() == kKnownAreas) {
            s_known.pop_back();
        }
        s_known.push_front({map.MapSerial(), area, CandidatePixels(map, area)});
        known = s_known.begin();
    }
    if (known->pixels.empty()) {
        return std::nullopt;
    }
    return known->pixels[random.Next() % known->pixels.size()];
}
