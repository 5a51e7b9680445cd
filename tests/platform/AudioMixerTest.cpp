// The software mixer: gains, saturation, looping and the end flag, and the
// one conversion of every buffer to the mix format.
#include "platform/AudioMixer.h"

#include "platform/AudioFault.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::AudioMixer;
using platform::WaveFormat;

constexpr platform::MixFormat kStereo{22050, 2};

WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return {1, channels, rate, rate * blockAlign, blockAlign, bits};
}

std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> Render(AudioMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    mixer.Render(out);
    return out;
}

TEST(AudioMixer, GainFollowsHundredthsOfADecibel) {
    struct Case {
        int32_t volume;
        int16_t heard; // of a 20000 sample
    };
    const Case cases[] = {
        {0, 20000}, {-600, 10024}, {-2000, 2000}, {-6000, 20}, {-10000, 0}, {500, 20000},
    };
    AudioMixer mixer(kStereo);
    for (const Case& c : cases) {
        auto buffer = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({20000, -20000}));
        ASSERT_TRUE(buffer);
        buffer->SetVolume(c.volume);
        buffer->Play(true);
        const auto out = Render(mixer, 4);
        EXPECT_NEAR(out[0], c.heard, 1) << c.volume;
        EXPECT_NEAR(out[1], -c.heard, 1) << c.volume;
    }
}

TEST(AudioMixer, SumsSaturateInsteadOfWrapping) {
    AudioMixer mixer(kStereo);
    auto high = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({30000, -30000}));
    auto higher = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({30000, -30000}));
    high->Play(true);
    higher->Play(true);
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{32767, -32768, 32767, -32768}));
}

TEST(AudioMixer, EndIsPassedOncePerPlayThrough) {
    AudioMixer mixer(kStereo);
    auto once = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({1, 1, 2, 2, 3, 3}));
    auto looped = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({10, 10, 20, 20, 30, 30}));
    once->Play(false);
    looped->Play(true);

    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{11, 11, 22, 22}));
    EXPECT_EQ(once->Position(), 8u);
    EXPECT_FALSE(once->TakeEndPassed());
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{33, 33, 10, 10}));
    EXPECT_TRUE(once->TakeEndPassed());
    EXPECT_FALSE(once->TakeEndPassed());
    EXPECT_TRUE(looped->TakeEndPassed());
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Position(), 0u) << "rewound at its end";
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_EQ(looped->Position(), 4u);

    looped->Stop();
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{0, 0}));
    looped->Play(true);
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{20, 20})) << "resumes where it stopped";
}

TEST(AudioMixer, ConvertsEachBufferToTheMixFormat) {
    AudioMixer mixer(kStereo);
    // 8-bit mono at half the rate: unsigned samples, one channel, half the frames.
    const std::vector<uint8_t> rising(200, 0xC0);
    auto buffer = mixer.CreateBuffer(Pcm(1, 11025, 8), rising);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Size(), 200u);
    buffer->Play(false);
    const auto out = Render(mixer, 400);
    // Away from the resampler's edges every frame is the same on both sides.
    for (size_t frame = 20; frame < 380; ++frame) {
        EXPECT_NEAR(out[2 * frame], 0x40 << 8, 256) << frame;
        EXPECT_EQ(out[2 * frame], out[2 * frame + 1]) << frame;
    }
    EXPECT_TRUE(buffer->TakeEndPassed());
}

TEST(AudioMixer, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        WaveFormat format;
        size_t bytes;
    };
    WaveFormat adpcm = Pcm(1, 22050, 4);
    adpcm.formatTag = 2;
    WaveFormat badAlign = Pcm(2, 22050, 16);
    badAlign.blockAlign = 3;
    const Case cases[] = {
        {"non-PCM", adpcm, 64},
        {"24 bits", Pcm(2, 22050, 24), 60},
        {"block alignment that does not match", badAlign, 60},
        {"no channels", Pcm(0, 22050, 16), 60},
        {"rate 0", Pcm(2, 0, 16), 64},
        {"no data", Pcm(2, 22050, 16), 0},
        {"less than a frame", Pcm(2, 22050, 16), 3},
    };
    AudioMixer mixer(kStereo);
    for (const Case& c : cases) {
        EXPECT_FALSE(mixer.CreateBuffer(c.format, std::vector<uint8_t>(c.bytes))) << c.what;
    }
}

TEST(AudioMixer, FaultsAndALostOutputRefuseBuffers) {
    AudioMixer mixer(kStereo);
    auto playing = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({5, 5}));
    playing->Play(true);
    platform::SetAudioFault(platform::AudioFault::BufferFails);
    EXPECT_FALSE(mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({5, 5})));
    platform::SetAudioFault(platform::AudioFault::None);

    mixer.MarkLost();
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_TRUE(playing->TakeEndPassed());
    EXPECT_FALSE(mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({5, 5})));
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{0, 0}));
}

TEST(AudioMixer, BufferMayOutliveItsMixer) {
    std::unique_ptr<platform::AudioBuffer> buffer;
    {
        AudioMixer mixer(kStereo);
        buffer = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({5, 5}));
        buffer->Play(true);
    }
    EXPECT_FALSE(buffer->IsPlaying());
    buffer->Play(true);
    EXPECT_FALSE(buffer->IsPlaying());
}

} // namespace
