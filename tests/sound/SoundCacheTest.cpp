// The converted sounds kept for playing again: the least recently played go
// first past the budget, and a sound is only found for the format it was
// converted for.
#include "sound/SoundCache.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::MixFormat kStereo{22050, 2};

// Kept in the format it is given in, so it takes exactly bytes.
std::shared_ptr<const platform::MixSound> SoundOf(size_t bytes,
                                                  platform::MixFormat format = kStereo) {
    const uint16_t blockAlign = uint16_t(2 * format.channels);
    const platform::WaveFormat source{
        1, uint16_t(format.channels), 22050, 22050u * blockAlign, blockAlign, 16};
    const std::vector<uint8_t> data(bytes, 1);
    return std::make_shared<const platform::MixSound>(source, data, format);
}

TEST(SoundCache, DropsTheLeastRecentlyPlayedPastItsBudget) {
    CSoundCache cache(3000);
    cache.Keep("a", SoundOf(1000));
    cache.Keep("b", SoundOf(1000));
    cache.Keep("c", SoundOf(1000));
    ASSERT_NE(cache.Find("a", kStereo), nullptr); // a is now the most recent
    cache.Keep("d", SoundOf(1000));
    EXPECT_NE(cache.Find("a", kStereo), nullptr);
    EXPECT_EQ(cache.Find("b", kStereo), nullptr);
    EXPECT_NE(cache.Find("c", kStereo), nullptr);
    EXPECT_NE(cache.Find("d", kStereo), nullptr);
}

TEST(SoundCache, KeepsNeitherBigSoundsNorOtherFormats) {
    CSoundCache cache(3000);
    cache.Keep("music", SoundOf(1004));
    EXPECT_EQ(cache.Find("music", kStereo), nullptr);
    const auto mono = SoundOf(100, {22050, 1});
    cache.Keep("effect", mono);
    EXPECT_EQ(cache.Find("effect", kStereo), nullptr);
    EXPECT_EQ(cache.Find("effect", {22050, 1}), mono);
    const auto stereo = SoundOf(100);
    cache.Keep("effect", stereo);
    EXPECT_EQ(cache.Find("effect", kStereo), stereo);
    EXPECT_EQ(cache.Find("effect", {22050, 1}), nullptr);
}

} // namespace
