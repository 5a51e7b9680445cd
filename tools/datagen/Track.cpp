#include "Track.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace datagen {

Point TrackPoint(const Manifest& manifest, std::string_view key, double position) {
    // (position, centre) of every square in lap order; the last square also
    // stands one lap earlier and the first one lap later, so the lap closes.
    std::vector<std::pair<int, Point>> stops;
    for (const Place* square : manifest.PlacesStartingWith("board.sq")) {
        stops.push_back({square->attributes.Number(key), Centre(square->rect)});
    }
    if (stops.empty()) {
        return {};
    }
    std::sort(stops.begin(), stops.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto first = stops.front();
    stops.insert(stops.begin(), {stops.back().first - kLap, stops.back().second});
    stops.push_back({first.first + kLap, first.second});
    const double p = std::fmod(std::fmod(position, kLap) + kLap, kLap);
    for (size_t i = 1; i < stops.size(); ++i) {
        if (p <= stops[i].first) {
            const auto& [p0, c0] = stops[i - 1];
            const auto& [p1, c1] = stops[i];
            const double t = p1 == p0 ? 0 : (p - p0) / (p1 - p0);
            return {c0.x + (c1.x - c0.x) * t, c0.y + (c1.y - c0.y) * t};
        }
    }
    return stops.back().second; // not reached: p < kLap <= the last stop
}

} // namespace datagen
