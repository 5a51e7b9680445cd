// The order in which a sound's name is looked for in the data tree.
#include "sound/SFXFile.h"

#include "SoundTestSupport.h"
#include "sound/SoundSystem.h"

namespace {

// Checks how a sound name becomes a path in the data tree, first through SFXFile::FindFile alone
// and then through PlaySpeech, which must find a bare name under VOX and be heard in the rendered
// output.
class FindFile : public soundtest::SoundFixture {};

TEST_F(FindFile, TriesTheNameThenSfxThenVoxWithWavAppended) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* name;
        const char* found;
    };
    const Case cases[] = {
        {"speech absent from SFX", {"VOX/p1_mm_1.wav"}, "sfx\\p1_mm_1", "VOX\\p1_mm_1.wav"},
        {"SFX before VOX", {"SFX/both.wav", "VOX/both.wav"}, "sfx\\both", "SFX\\both.wav"},
        {"the name as given first",
         {"sfx/given.wav", "VOX/given.wav"},
         "sfx\\given.wav",
         "sfx\\given.wav"},
        {"folders below",
         {"SFX/activities/merry/spin.wav"},
         "sfx\\activities/merry/spin",
         "SFX\\activities\\merry\\spin.wav"},
    };
    for (const Case& c : cases) {
        for (const char* file : c.files) {
            // The files are empty, since the lookup goes by name alone. They stay for the later
            // cases, so each case uses its own names.
            AddFile(file, "");
        }
        // A name that matches as given keeps its spelling, sfx, while the fallbacks answer with
        // SFX or VOX and backslashes throughout.
        EXPECT_EQ(SFXFile::FindFile(c.name), c.found) << c.what;
    }
}

TEST_F(FindFile, SpeechUnderVoxPlays) {
    AddFile("VOX/p1_mm_1.wav", soundtest::ConstantWave(0, soundtest::kLevel, 1000));
    const CSoundRef speech = PlaySpeech("p1_mm_1", 1.0f);
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->Path(), "VOX\\p1_mm_1.wav");
    EXPECT_EQ(Render()[1], soundtest::kLevel);
}

} // namespace
