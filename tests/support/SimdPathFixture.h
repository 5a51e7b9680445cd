// Runs a test once per vectorised instruction set this processor has, each
// forced in turn and compared with the scalar reference path.
#pragma once

#include "platform/SimdPath.h"

#include <string>

#include <gtest/gtest.h>

namespace test {

class SimdPathTest : public ::testing::TestWithParam<platform::SimdPath> {
protected:
    void SetUp() override {
        if (platform::BestSimdPath() < GetParam()) {
            GTEST_SKIP() << platform::SimdPathName(GetParam()) << " is not on this processor";
        }
    }
    void TearDown() override { platform::SetSimdPath(platform::BestSimdPath()); }

    // draw() on the scalar path, then on the tested one.
    template <class Draw>
    auto ScalarAndVector(const Draw& draw) {
        platform::SetSimdPath(platform::SimdPath::Scalar);
        auto scalar = draw();
        platform::SetSimdPath(GetParam());
        auto vector = draw();
        return std::pair{scalar, vector};
    }
};

inline std::string SimdPathParamName(const ::testing::TestParamInfo<platform::SimdPath>& info) {
    return platform::SimdPathName(info.param);
}

} // namespace test

#define TEST_EVERY_SIMD_PATH(suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Vector, suite, ::testing::Values(platform::SimdPath::Sse2, platform::SimdPath::Avx2),      \
        test::SimdPathParamName)
