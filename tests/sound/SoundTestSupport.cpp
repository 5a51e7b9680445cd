/*
 * Builds wave files as byte strings and runs the sound system one rendered block at a time.
 * FormatRecord and ConstantFrames make payloads, Chunk wraps them and Wave joins the chunks under
 * one RIFF header. SetUp turns on manual rendering before it opens the sound system, so a test
 * hears only the frames it asks for. TearDown closes the system and clears any injected fault, so
 * that neither carries over to the next test.
 */
#include "SoundTestSupport.h"

#include "core/DataPath.h"
#include "platform/AudioDevice.h"
#include "platform/AudioFault.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace soundtest {

namespace {

void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Shifting out the low byte first gives the same file on any host: 0x1234 in two bytes
        // becomes 34 12.
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

} // namespace

std::string Chunk(std::string_view id, std::string_view payload) {
    std::string out(id);
    AppendLittleEndian(out, static_cast<uint32_t>(payload.size()), 4);
    out.append(payload);
    // The size field leaves the pad byte out: a payload of 3 bytes records 3 but takes up 4.
    if (payload.size() % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

std::string FormatRecord(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes a frame, while one 4-bit channel rounds down to 0.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    std::string out;
    AppendLittleEndian(out, tag, 2);
    AppendLittleEndian(out, channels, 2);
    AppendLittleEndian(out, rate, 4);
    AppendLittleEndian(out, rate * blockAlign, 4);
    AppendLittleEndian(out, blockAlign, 2);
    AppendLittleEndian(out, bits, 2);
    return out;
}

std::string Wave(const std::vector<std::string>& chunks) {
    std::string body = "WAVE";
    for (const std::string& chunk : chunks) {
        body += chunk;
    }
    std::string out = "RIFF";
    // The size counts "WAVE" and the chunks but not the eight bytes of "RIFF" and the size itself.
    AppendLittleEndian(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}

std::string ConstantFrames(int16_t left, int16_t right, size_t frames) {
    std::string out;
    for (size_t i = 0; i < frames; ++i) {
        AppendLittleEndian(out, static_cast<uint16_t>(left), 2);
        AppendLittleEndian(out, static_cast<uint16_t>(right), 2);
    }
    return out;
}

std::string ConstantWave(int16_t left, int16_t right, size_t frames) {
    return Wave({Chunk("fmt ", FormatRecord(1, 2, 22050, 16)),
                 Chunk("data", ConstantFrames(left, right, frames))});
}

double HeardVolume(int16_t level) {
    // Half of kLevel is about -6.02 dB and gives 1 - 602 / 6000, or roughly 0.9. A level of 0
    // gives minus infinity.
    const double decibels = 20.0 * std::log10(std::abs(level) / double(kLevel));
    return 1.0 + decibels * 100.0 / 6000.0;
}

void SoundFixture::SetUp() {
    platform::RenderAudioManually(true);
    SetUpDataLocation((m_data / "cd").c_str(), (m_data / "trie.dat").c_str());
    ASSERT_TRUE(InitSound());
    ASSERT_NE(GetSoundMixer(), nullptr);
    ASSERT_EQ(GetSoundMixer()->Format().frequency, 22050) << "the dummy driver keeps the rate";
}

void SoundFixture::TearDown() {
    ShutdownSound();
    platform::SetAudioFault(platform::AudioFault::None);
}

void SoundFixture::AddFile(const std::string& relative, const std::string& bytes) const {
    m_data.Write(relative, bytes);
}

std::array<int16_t, 2> SoundFixture::Render(size_t frames) const {
    std::vector<int16_t> out(frames * 2);
    GetSoundMixer()->Render(out);
    // Needs at least one frame, as the last two samples are read.
    return {out[out.size() - 2], out[out.size() - 1]};
}

int SoundFixture::RenderPeak(size_t frames) const {
    std::vector<int16_t> out(frames * 2);
    GetSoundMixer()->Render(out);
    int peak = 0;
    for (const int16_t sample : out) {
        peak = std::max(peak, std::abs(int{sample}));
    }
    return peak;
}

std::array<int16_t, 2> SoundFixture::Tick() const {
    UpdateSounds();
    return Render();
}

} // namespace soundtest
