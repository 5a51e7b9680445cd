// Wave files written by other programs, where they are installed: sox, ffmpeg
// and espeak-ng each lay out their headers a little differently.
#include "SoundTestSupport.h"
#include "sound/SoundSystem.h"
#include "sound/WaveFile.h"

#include <cstdlib>
#include <string>

namespace {

// Has whichever of the outside programs are installed write a short wave file, then takes each
// file through two paths: the wave reader directly, and PlaySound by name with the rendered peak
// measured. Every file must be readable, but those marked unplayable must be turned down by
// PlaySound and leave the output silent.
struct Maker {
    const char* name;
    const char* tool;
    const char* arguments; // %s is the output file
    bool playable;
};

// Each makes a fifth of a second or so of sound.
constexpr Maker kMakers[] = {
    {"sox_mono16", "sox", "-n -r 22050 -c 1 -b 16 %s synth 0.2 sine 440", true},
    {"sox_stereo8", "sox", "-n -r 44100 -c 2 -b 8 %s synth 0.2 sine 440", true},
    {"sox_extensible24", "sox", "-n -b 24 %s synth 0.2 sine 440", false},
    {"ffmpeg_list", "ffmpeg", "-loglevel error -y -f lavfi -i sine=f=440:d=0.2 -ar 11025 %s", true},
    {"ffmpeg_float", "ffmpeg", "-loglevel error -y -f lavfi -i sine=f=440:d=0.2 -c:a pcm_f32le %s",
     false},
    {"espeak", "espeak-ng", "-w %s hello", true},
};

// The shell's command -v exits with 0 only when it can resolve the name.
bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Puts the quoted path in place of %s, so "-w %s hello" becomes "-w '/tmp/a.wav' hello". The
// arguments must contain %s, or replace throws, and the path must hold no single quote.
bool Make(const Maker& maker, const std::string& path) {
    std::string arguments = maker.arguments;
    arguments.replace(arguments.find("%s"), 2, "'" + path + "'");
    return std::system((std::string(maker.tool) + " " + arguments + " >/dev/null 2>&1").c_str()) ==
           0;
}

class OtherTools : public soundtest::SoundFixture {};

TEST_F(OtherTools, WavesTheyWriteAreReadAndPlayedWhenTheMixerCan) {
    int made = 0;
    for (const Maker& maker : kMakers) {
        if (!Installed(maker.tool)) {
            continue;
        }
        const std::string path = (m_data / "SFX" / (std::string(maker.name) + ".wav")).string();
        std::filesystem::create_directories(m_data / "SFX");
        // A tool that is installed but fails is an error, not a reason to skip.
        ASSERT_TRUE(Make(maker, path)) << maker.name;
        ++made;

        std::unique_ptr<WaveFile> file;
        std::unique_ptr<WaveFormatRecord> format;
        RiffChunk riff;
        ASSERT_EQ(WaveOpenFile(path, file, format, riff), kWaveOk) << maker.name;
        RiffChunk data;
        // Needs the riff chunk filled by WaveOpenFile, and in turn fills the data chunk that
        // WaveReadData takes.
        ASSERT_EQ(WaveStartDataRead(*file, riff, data), kWaveOk) << maker.name;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(WaveReadData(*file, data, bytes), kWaveOk) << maker.name;
        EXPECT_GT(bytes.size(), 1000u) << maker.name;

        const CSoundRef sound = PlaySound(maker.name, false, 1.0f);
        EXPECT_EQ(bool(sound), maker.playable) << maker.name;
        // Rendered for refused sounds too, where a peak of 0 shows that nothing started; this
        // relies on StopAllSounds having silenced the previous maker's sound.
        const int peak = RenderPeak(4410);
        if (maker.playable) {
            EXPECT_GT(peak, 1000) << maker.name;
        } else {
            EXPECT_EQ(peak, 0) << maker.name;
        }
        StopAllSounds();
    }
    if (made == 0) {
        GTEST_SKIP() << "none of sox, ffmpeg, espeak-ng is installed";
    }
}

} // namespace
