// The sound classes, fades, ducking and master volume, heard on the real mix.
#include "sound/SoundSystem.h"

#include "SoundTestSupport.h"
#include "core/Random.h"
#include "platform/AudioFault.h"
#include "platform/Thread.h"

#include <atomic>
#include <cmath>
#include <vector>

using soundtest::ConstantWave;
using soundtest::HeardVolume;
using soundtest::kLevel;

namespace {

// Near silence the 16-bit output quantises the heard volume this much.
constexpr double kTolerance = 0.004;
// A second of sound: long enough to outlast any test's rendering.
constexpr size_t kLong = 22050;

// Each file holds kLevel on at most one channel, so music on the left and an effect on the right
// can be measured apart in a single frame. The quiet files take up a slot or start ducking without
// adding anything to the mix.
class SoundSystem : public soundtest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        AddFile("SFX/left.wav", ConstantWave(kLevel, 0, kLong));
        AddFile("SFX/right.wav", ConstantWave(0, kLevel, kLong));
        AddFile("SFX/quiet.wav", ConstantWave(0, 0, kLong));
        AddFile("SFX/music/left.wav", ConstantWave(kLevel, 0, kLong));
        AddFile("VOX/quiet.wav", ConstantWave(0, 0, kLong));
        AddFile("VOX/right.wav", ConstantWave(0, kLevel, kLong));
    }
};

// Silent looping effects fill all 32 slots, so the frame rendered afterwards holds nothing but the
// music and whatever the refused effect might have added.
TEST_F(SoundSystem, ThirtyThirdEffectIsRefusedAndOtherClassesStillPlay) {
    std::vector<CSoundRef> effects;
    for (int i = 0; i < 32; ++i) {
        effects.push_back(PlaySound("quiet", true, 1.0f));
        ASSERT_TRUE(effects.back()) << "effect " << i;
    }
    // A full class answers with an empty reference and raises no fatal error. The limit counts
    // effects alone, which is why music and speech still start after it.
    EXPECT_FALSE(PlaySound("right", true, 1.0f));
    EXPECT_TRUE(PlayMusic("music\\left", true, 1.0f));
    EXPECT_TRUE(PlaySpeech("quiet", 1.0f));
    const auto heard = Render();
    EXPECT_EQ(heard[0], kLevel) << "the music plays";
    EXPECT_EQ(heard[1], 0) << "the refused effect plays nothing";

    // No service runs between Stop and the next PlaySound, so the slot has to be free as soon as
    // Stop returns.
    effects.front()->Stop();
    EXPECT_TRUE(PlaySound("right", true, 1.0f)) << "a stopped effect frees its slot";
}

TEST_F(SoundSystem, SpeechReplacesSpeech) {
    const CSoundRef first = PlaySpeech("left", 1.0f);
    ASSERT_TRUE(first);
    EXPECT_EQ(Render()[0], kLevel);
    const CSoundRef second = PlaySpeech("right", 1.0f);
    ASSERT_TRUE(second);
    // The first speech is already stopped when PlaySpeech returns, with no service needed. Its
    // reference can still be asked, because first holds it.
    EXPECT_TRUE(first->IsStopped(false));
    EXPECT_FALSE(second->IsStopped(false));
    // The two speeches use opposite channels, so a left sample of exactly 0 shows that they never
    // overlap in the mix.
    EXPECT_EQ(Render(), (std::array<int16_t, 2>{0, kLevel}));
}

// Music plays on the left, an effect on the right and the speech is silent, so each channel shows
// the ducking of one class and nothing else.
TEST_F(SoundSystem, SpeechDucksMusicAndEffectsWithTheGameValues) {
    SetMusicDuckFloor(0.75f);
    SetEffectsDuckFloor(0.9f);
    SetDuckDownStep(0.05f);
    SetDuckUpStep(0.01f);
    ASSERT_TRUE(PlayMusic("music\\left", true, 1.0f));
    ASSERT_TRUE(PlaySound("right", true, 1.0f));
    CSoundRef speech = PlaySpeech("quiet", 1.0f);
    ASSERT_TRUE(speech);

    // Each service uses the duck levels the previous one left.
    std::vector<double> music, effects;
    for (int tick = 0; tick < 8; ++tick) {
        const auto heard = Tick();
        music.push_back(HeardVolume(heard[0]));
        effects.push_back(HeardVolume(heard[1]));
    }
    // The first service still plays at 1.0 and lowers the level for the next one. In steps of 0.05
    // the music then needs five services to reach its floor of 0.75, while the effects reach 0.9
    // after two and stay there.
    const double fallingMusic[] = {1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.75, 0.75};
    const double fallingEffects[] = {1.0, 0.95, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
    for (size_t i = 0; i < music.size(); ++i) {
        EXPECT_NEAR(music[i], fallingMusic[i], kTolerance) << "tick " << i + 1;
        EXPECT_NEAR(effects[i], fallingEffects[i], kTolerance) << "tick " << i + 1;
    }

    speech->Stop();
    // This service still applies 0.75 and 0.9 and only raises the levels for the next one. Without
    // it the first expected value in the loop, 0.76 for the music, would come one service too
    // early.
    Tick();
    double expectedMusic = 0.75;
    double expectedEffects = 0.9;
    // At 0.01 a service the music needs 25 steps from 0.75 and the effects 10 from 0.9, so 30
    // services bring both back to full and hold them there for a while.
    for (int tick = 0; tick < 30; ++tick) {
        const auto heard = Tick();
        expectedMusic = std::min(expectedMusic + 0.01, 1.0);
        expectedEffects = std::min(expectedEffects + 0.01, 1.0);
        EXPECT_NEAR(HeardVolume(heard[0]), expectedMusic, kTolerance) << "tick " << tick;
        EXPECT_NEAR(HeardVolume(heard[1]), expectedEffects, kTolerance) << "tick " << tick;
    }
    EXPECT_EQ(Tick(), (std::array<int16_t, 2>{kLevel, kLevel})) << "ducking is over";
}

// Looping music has no end of its own, so only the fade can stop it here.
TEST_F(SoundSystem, FadeOutWithStopEndsLoopingMusicAfterAboutFiftyServices) {
    const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
    ASSERT_TRUE(music);
    music->FadeOut(50, true);
    int services = 0;
    // Rendered without a service, this frame gives the starting volume that the first step of the
    // fade is compared with.
    double previous = HeardVolume(Render()[0]);
    // The limit of 100 turns a fade that never ends into a failed range check below instead of an
    // endless loop.
    while (!music->IsStopped(false) && services < 100) {
        // Once the fade has stopped the music the sample is 0 and HeardVolume gives minus
        // infinity, which still satisfies the falling check.
        const double heard = HeardVolume(Tick()[0]);
        ++services;
        EXPECT_LE(heard, previous + kTolerance) << "service " << services;
        previous = heard;
    }
    EXPECT_GE(services, 49);
    EXPECT_LE(services, 52);
    EXPECT_EQ(Render()[0], 0);
}

// Ten services are well past the fade of four, so the volume has settled at its lowest value by
// the time it is measured.
TEST_F(SoundSystem, FadeOutWithoutStopHoldsSilenceAndKeepsPlaying) {
    const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
    ASSERT_TRUE(music);
    music->FadeOut(4, false);
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
    }
    EXPECT_FALSE(music->IsStopped(false));
    // Volume zero is 60 dB down and not digital silence: about 16 of 16384, which HeardVolume
    // turns into roughly 0. A stopped sound would give 0 samples and minus infinity, so this check
    // also shows that the music is still being mixed.
    EXPECT_NEAR(HeardVolume(Tick()[0]), 0.0, kTolerance);
}

TEST_F(SoundSystem, FadeInRisesToFullAndStays) {
    const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
    ASSERT_TRUE(music);
    music->FadeIn(10);
    // Eleven services are checked because the first one plays at volume 0: tick 0 hears 0.0, tick
    // 5 hears 0.5 and tick 10 hears 1.0.
    for (int tick = 0; tick <= 10; ++tick) {
        EXPECT_NEAR(HeardVolume(Tick()[0]), tick / 10.0, kTolerance) << "tick " << tick;
    }
    for (int tick = 0; tick < 5; ++tick) {
        // At full volume the source samples pass through unchanged, so the comparison can be
        // exact.
        EXPECT_EQ(Tick()[0], kLevel);
    }
}

// Fades of no length stop the sound at once.
TEST_F(SoundSystem, FadesOfNoLengthStop) {
    struct Case {
        const char* what;
        void (*fade)(CSound&);
    };
    const Case cases[] = {
        {"FadeIn(0)", [](CSound& sound) { sound.FadeIn(0); }},
        {"FadeOut(0, false)", [](CSound& sound) { sound.FadeOut(0, false); }},
    };
    for (const Case& c : cases) {
        const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
        ASSERT_TRUE(music);
        // Neither a service nor a render comes between the fade and the check, so the stop has to
        // happen inside the call itself.
        c.fade(*music);
        EXPECT_TRUE(music->IsStopped(false)) << c.what;
        EXPECT_EQ(Render()[0], 0) << c.what;
    }
}

// One sound of each class plays in every case, so a mask bit that reached the wrong class would
// show up as well as one that reached none.
TEST_F(SoundSystem, FadeOutSoundsSelectsClassesByItsOwnMaskOrder) {
    struct Case {
        int mask;
        bool musicStops, speechStops, effectStops;
    };
    const Case cases[] = {
        {kFadeMusic, true, false, false},
        {kFadeSpeech, false, true, false},
        {kFadeEffects, false, false, true},
        {kFadeMusic | kFadeSpeech | kFadeEffects, true, true, true},
    };
    for (const Case& c : cases) {
        const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
        const CSoundRef speech = PlaySpeech("quiet", 1.0f);
        const CSoundRef effect = PlaySound("right", true, 1.0f);
        // A fade of length 0 stops its sounds within the call, so the flags can be read without
        // running a service.
        FadeOutSounds(0, c.mask);
        EXPECT_EQ(music->IsStopped(false), c.musicStops) << "mask " << c.mask;
        EXPECT_EQ(speech->IsStopped(false), c.speechStops) << "mask " << c.mask;
        EXPECT_EQ(effect->IsStopped(false), c.effectStops) << "mask " << c.mask;
        // Clears the classes that the mask left playing, so the next case starts with nothing but
        // its own three sounds.
        StopAllSounds();
    }
}

// The effect plays at 0.5 so that restoring the master volume can be told apart from setting every
// sound to full.
TEST_F(SoundSystem, MasterVolumeZeroSilencesAtTheNextServiceAndKeepsVolumes) {
    ASSERT_TRUE(PlayMusic("music\\left", true, 1.0f));
    ASSERT_TRUE(PlaySound("right", true, 0.5f));
    const auto before = Tick();
    SetMasterVolume(0.0f);
    // Render mixes without running the service, and the service is what carries a new master
    // volume to the sounds.
    EXPECT_EQ(Render(), before) << "nothing changes before the service";
    // A drop of 60 dB divides by 1000, so the bound below is 16384 / 1000 + 1 = 17, the extra one
    // allowing for rounding.
    const auto muted = Tick();
    // The quietest attenuation the game uses: 60 dB down.
    EXPECT_LE(muted[0], kLevel / 1000 + 1);
    EXPECT_LE(muted[1], kLevel / 1000 + 1);
    SetMasterVolume(1.0f);
    // Getting exactly the earlier frame back shows that muting left each sound's own volume as it
    // was.
    EXPECT_EQ(Tick(), before);
    EXPECT_NEAR(HeardVolume(before[1]), 0.5, kTolerance);
}

TEST_F(SoundSystem, EndedSoundStaysQueryableWhileHeld) {
    AddFile("SFX/blip.wav", ConstantWave(kLevel, kLevel, 100));
    CSoundRef blip = PlaySound("blip", false, 1.0f);
    ASSERT_TRUE(blip);
    // The sound has 100 frames and 200 are rendered, so the last frame lies beyond its end and is
    // silent.
    EXPECT_EQ(Render(200)[0], 0) << "it played out";
    // Running out of samples does not mark a sound as stopped; that waits for UpdateSounds.
    EXPECT_FALSE(blip->IsStopped(false)) << "until the service sees its end";
    UpdateSounds();
    EXPECT_TRUE(blip->IsStopped(true));
    EXPECT_TRUE(blip->Path().ends_with("blip.wav"));
    // Path and IsStopped worked on the ended sound through this reference. It is given up here so
    // that nothing holds the blip while the slots are counted.
    blip.Reset();
    // All 32 effect slots are needed, so the last call would be refused if the ended blip still
    // took one.
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(PlaySound("quiet", false, 1.0f)) << "the ended sound left its slot";
    }
}

// What is under test is that nothing crashes or hangs while both threads use the sound system.
// Which calls succeed depends on timing, so only the start and the join are checked.
TEST_F(SoundSystem, ServiceOnItsOwnThreadAndGameCallsShareTheLock) {
    AddFile("SFX/blip.wav", ConstantWave(kLevel, kLevel, 16));
    std::atomic<bool> done{false};
    platform::Thread service;
    ASSERT_TRUE(service.Start([&] {
        while (!done) {
            UpdateSounds();
            // Eight frames a turn play out a 16-frame blip in two turns, so sounds keep ending
            // while the other thread starts, fades and stops them.
            Render(8);
        }
        return 0;
    }));
    for (int i = 0; i < 100; ++i) {
        CSoundRef blip = PlaySound("blip", false, 1.0f);
        const CSoundRef speech = PlaySpeech("quiet", 1.0f);
        // Earlier blips may still fill the effect slots, so an empty reference is a normal outcome
        // here.
        if (blip) {
            blip->FadeOut(2, true);
            blip->IsStopped(true);
        }
        if (i % 7 == 0) {
            StopAllSounds();
        }
    }
    // This has to come before Join, as the loop ends only when it sees done. The thread must also
    // be joined before the function returns, because it reads done by reference and renders on the
    // mixer that TearDown shuts down.
    done = true;
    EXPECT_TRUE(service.Join(5000));
}

TEST_F(SoundSystem, StopAllSoundsSilencesEveryClass) {
    const CSoundRef music = PlayMusic("music\\left", true, 1.0f);
    const CSoundRef effect = PlaySound("right", true, 1.0f);
    // No reference to the speech is kept, so its stop shows only in the right channel of the frame
    // checked at the end.
    ASSERT_TRUE(PlaySpeech("right", 1.0f));
    StopAllSounds();
    EXPECT_TRUE(music->IsStopped(false));
    EXPECT_TRUE(effect->IsStopped(false));
    EXPECT_EQ(Tick(), (std::array<int16_t, 2>{0, 0}));
}

// A file that exists but cannot be played gives an empty reference, whereas a name with no file is
// fatal, as UnknownNameIsFatal shows.
TEST_F(SoundSystem, FilesTheMixerCannotPlayReturnNone) {
    using soundtest::Chunk;
    using soundtest::FormatRecord;
    // The record is followed by an extra size of 2 and two extra bytes. The literal contains a
    // zero byte, so its length of 4 is passed explicitly; otherwise the string would end there.
    AddFile("SFX/adpcm.wav", soundtest::Wave({Chunk("fmt ", FormatRecord(2, 1, 22050, 4) +
                                                                std::string("\x02\0\xF4\x01", 4)),
                                              Chunk("data", std::string(64, '\x11'))}));
    AddFile("SFX/text.wav", "not a wave file at all");
    AddFile("SFX/empty.wav",
            soundtest::Wave({Chunk("fmt ", FormatRecord(1, 2, 22050, 16)), Chunk("data", "")}));
    for (const char* name : {"adpcm", "text", "empty"}) {
        EXPECT_FALSE(PlaySound(name, false, 1.0f)) << name;
    }
    EXPECT_EQ(Render(), (std::array<int16_t, 2>{0, 0}));
}

TEST_F(SoundSystem, InjectedFaultsMakeSoundsFailSilently) {
    platform::SetAudioFault(platform::AudioFault::BufferFails);
    EXPECT_FALSE(PlaySound("left", true, 1.0f));
    // The fault stays set until it is cleared, so it has to go before the next sound is expected
    // to play.
    platform::SetAudioFault(platform::AudioFault::None);

    const CSoundRef effect = PlaySound("left", false, 1.0f);
    ASSERT_TRUE(effect);
    // The effect is already playing when the device is lost, and the service inside Tick is what
    // ends it. TearDown clears this fault again, so it does not reach the next test.
    platform::SetAudioFault(platform::AudioFault::DeviceLost);
    EXPECT_EQ(Tick(), (std::array<int16_t, 2>{0, 0}));
    EXPECT_TRUE(effect->IsStopped(false)) << "the lost device ended it";
    EXPECT_FALSE(PlaySound("left", false, 1.0f));
}

TEST_F(SoundSystem, PlayRandomSoundDrawsOneValuePerChoice) {
    const char* const names[] = {"left", "right", "quiet", ""};
    const std::array<int16_t, 2> heard[] = {{kLevel, 0}, {0, kLevel}, {0, 0}};
    const char* const none[] = {nullptr};
    // A second generator with the same seed predicts each choice: the next value modulo 3 picks
    // among the three names that can be played.
    CRanrotW reference;
    reference.Seed(1234.0);
    SeedRandom(1234.0);
    for (int draw = 0; draw < 8; ++draw) {
        // A list without names must not use up a random value. If it did, the reference generator
        // would fall out of step and the frames below would stop matching.
        PlayRandomSound(none, 1.0f);
        PlayRandomSound(names, 1.0f);
        EXPECT_EQ(Render(), heard[reference.Next() % 3]) << "draw " << draw;
        // Leaves only the next draw's sound in the mix, so its frame can be compared exactly.
        StopAllSounds();
    }
}

TEST_F(SoundSystem, UnknownNameIsFatal) {
    const test::FatalResult result = test::CatchFatal([] { PlaySound("nothing", false, 1.0f); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.text, "SFXFile::FindFile( sfx\\nothing ) cannot be found\n");
}

// Runs without the fixture, whose SetUp requires InitSound to succeed.
TEST(InitSound, DeviceFailuresAreFatal) {
    struct Case {
        platform::AudioFault fault;
        const char* message;
    };
    const Case cases[] = {
        {platform::AudioFault::NoDriver, "Problem creating Instance of DirectSound\n"},
        {platform::AudioFault::NoDevice, "Could not set DirectSound CooperativeLevel\n"},
    };
    for (const Case& c : cases) {
        platform::SetAudioFault(c.fault);
        const test::FatalResult result = test::CatchFatal([] { InitSound(); });
        // No TearDown clears the fault here, so it is reset before the checks.
        platform::SetAudioFault(platform::AudioFault::None);
        EXPECT_TRUE(result.raised);
        EXPECT_EQ(result.text, c.message);
        // A failed start leaves no mixer behind, so later calls find the sound system closed.
        EXPECT_EQ(GetSoundMixer(), nullptr);
    }
}

// Needs a closed sound system, which holds after the fixture tests because their TearDown shuts it
// down. The name has no file, yet the call gives an empty reference and no fatal error.
TEST(InitSound, ServiceAndPlayDoNothingBeforeIt) {
    UpdateSounds();
    EXPECT_FALSE(PlaySound("anything", false, 1.0f));
}

} // namespace
