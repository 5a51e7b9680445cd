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

// Pixels in row order kept as runs of neighbours, so that a large area takes
// a few words per row and the k-th pixel is still found at once.
class PixelRuns {
public:
    void Add(InputPoint pixel) {
        const uint32_t index = uint32_t(pixel.y) * CMouseControl::kMapWidth + uint32_t(pixel.x);
        if (m_count == 0 || index != m_last + 1) {
            m_runs.push_back({index, m_count});
        }
        m_last = index;
        ++m_count;
    }
    uint32_t Count() const { return m_count; }
    InputPoint At(uint32_t k) const {
        const auto after = std::ranges::upper_bound(m_runs, k, {}, &Run::before);
        const uint32_t index = std::prev(after)->start + (k - std::prev(after)->before);
        return {int32_t(index % CMouseControl::kMapWidth),
                int32_t(index / CMouseControl::kMapWidth)};
    }
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (size_t run = 0; run < m_runs.size(); ++run) {
            const uint32_t end = run + 1 < m_runs.size() ? m_runs[run + 1].before : m_count;
            for (uint32_t k = m_runs[run].before; k < end; ++k) {
                const uint32_t index = m_runs[run].start + (k - m_runs[run].before);
                visit(InputPoint{int32_t(index % CMouseControl::kMapWidth),
                                 int32_t(index / CMouseControl::kMapWidth)});
            }
        }
    }

private:
    struct Run {
        uint32_t start;  // map index of the first pixel
        uint32_t before; // pixels of the runs before
    };
    std::vector<Run> m_runs;
    uint32_t m_last = 0;
    uint32_t m_count = 0;
};

// The pixels of the area as far inside it as any are: the first margin that
// leaves some.
PixelRuns CandidatePixels(const CMouseControl& map, int area) {
    PixelRuns pixels;
    ForEachPixel([&](int32_t x, int32_t y) {
        if (map.AreaAt(x, y) == area) {
            pixels.Add({x, y});
        }
    });
    for (const int32_t margin : kMargins) {
        PixelRuns inside;
        pixels.ForEach([&](InputPoint pixel) {
            if (IsInside(map, area, pixel, margin)) {
                inside.Add(pixel);
            }
        });
        if (inside.Count() > 0) {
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
        PixelRuns pixels;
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
    if (known->pixels.Count() == 0) {
        return std::nullopt;
    }
    return known->pixels.At(uint32_t(random.Next() % known->pixels.Count()));
}
