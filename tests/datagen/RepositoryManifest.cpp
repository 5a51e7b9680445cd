/*
 * Loads the repository's manifest once per process and works out from it what a click map must
 * hold. The tests share that one object, which is built at the first call and can't be changed
 * through the reference. AreaProbes picks the pixels to look at, and ExpectedArea gives the value
 * due at a pixel by looking up each area's place in the manifest it is handed.
 */
#include "RepositoryManifest.h"

#include <string>

#include <gtest/gtest.h>

namespace test {

const datagen::Manifest& RepositoryManifest() {
    static const datagen::Manifest manifest = [] {
        std::string error;
        auto loaded = datagen::Manifest::Load(
            std::filesystem::path(TYKELET_DATAGEN_SOURCES) / "manifest", error);
        // A failed load is reported in the test that happens to call first; later callers in the
        // same process get the empty manifest with no new report.
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : datagen::Manifest();
    }();
    return manifest;
}

int ExpectedArea(const datagen::FileRecord& map, const datagen::Manifest& manifest, int x, int y) {
    int value = 0;
    for (const auto& area : map.areas) {
        if (datagen::Contains(manifest.At(area.place), x, y)) {
            // There is no break, so a later area wins: where areas 3 and then 7 overlap, the
            // result is 7.
            value = area.value;
        }
    }
    return value;
}

std::vector<std::pair<int, int>> AreaProbes(const datagen::Rect& r) {
    // The right and bottom edges lie outside the rectangle: one from 10 to 30 is probed at 29
    // inside and at 30 outside.
    const std::pair<int, int> candidates[] = {{r.left, r.top},
                                              {r.right - 1, r.bottom - 1},
                                              {(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                              {r.left - 1, r.top},
                                              {r.right, r.bottom - 1}};
    std::vector<std::pair<int, int>> probes;
    for (const auto& [x, y] : candidates) {
        if (x >= 0 && x < 640 && y >= 0 && y < 480) {
            probes.emplace_back(x, y);
        }
    }
    return probes;
}

} // namespace test
