// Small wave files made in code, and a fixture that opens the sound system on
// a device that never pulls, so each test renders the real mix itself.
#pragma once

#include "support/TestSupport.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace soundtest {

// A RIFF chunk: id, little-endian size, payload, pad byte when odd.
std::string Chunk(std::string_view id, std::string_view payload);
// The 16 bytes of a format record, extended with extra-size and extra bytes
// when extra is given.
std::string FormatRecord(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);
// "RIFF" size "WAVE" followed by the chunks.
std::string Wave(const std::vector<std::string>& chunks);
// Stereo 16-bit frames holding a constant on each channel.
std::string ConstantFrames(int16_t left, int16_t right, size_t frames);
// A 22,050 Hz stereo 16-bit wave of constant frames.
std::string ConstantWave(int16_t left, int16_t right, size_t frames);

inline constexpr int16_t kLevel = 16384;

// The linear volume a channel at level plays at when its source holds kLevel:
// the inverse of attenuation = -(6000 - v * 6000) hundredths of a decibel.
double HeardVolume(int16_t level);

class SoundFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the data tree ("SFX/name.wav", ...).
    void AddFile(const std::string& relative, const std::string& bytes) const;
    // Renders frames of the mix and answers the last one (left, right).
    std::array<int16_t, 2> Render(size_t frames = 64) const;
    // Renders frames of the mix and answers the largest sample magnitude.
    int RenderPeak(size_t frames) const;
    // One tick of the service, then the frame heard after it.
    std::array<int16_t, 2> Tick() const;

    // The install folder, made current as the game makes it; no trie, so
    // every file is read from here.
    test::TempDir m_data;

private:
    test::CurrentFolder m_current{m_data.Path()};
};

} // namespace soundtest
