// The software mixer: gains, saturation, looping and the end flag, the one
// conversion of every buffer to the mix format, and streams fed while they
// play.
#include "platform/AudioMixer.h"

#include "platform/AudioConvert.h"
#include "platform/AudioFault.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::AudioMixer;
using platform::kVolumeFull;
using platform::WaveFormat;

// Mixes are interleaved 16-bit left and right, so the expected lists hold two numbers a frame.
// Position and Size count bytes of the buffer's own source format instead: 4 a frame for 16-bit
// stereo, 2 for 16-bit mono.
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
    // The gain is 10^(volume / 2000): -600 gives 0.5012, and 20000 times that rounds to 10024.
    // Volumes above 0 are held at full, so 500 sounds like 0, and -10000 is silence.
    const Case cases[] = {
        {0, 20000}, {-600, 10024}, {-2000, 2000}, {-6000, 20}, {-10000, 0}, {500, 20000},
    };
    AudioMixer mixer(kStereo);
    for (const Case& c : cases) {
        // The buffer is destroyed at the end of each turn, which takes it out of the mix;
        // otherwise the earlier looping ones would add to the next case.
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
    // The sums 60000 and -60000 do not fit in 16 bits; wrapping would turn the first into -5536.
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{32767, -32768, 32767, -32768}));
}

// One conversion played by two buffers at once: each keeps its own place;
// a mixer of another format refuses it.
TEST(AudioMixer, BuffersShareOneConvertedSound) {
    AudioMixer mixer(kStereo);
    const auto sound = mixer.Convert(Pcm(1, 22050, 16), Bytes({100, 200, 300}));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->SourceBytes(), 6u);
    const std::span<const int16_t> s = sound->Samples();
    ASSERT_EQ(s.size(), 6u);
    auto first = mixer.CreateBuffer(sound);
    first->Play(false);
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{s[0], s[1]}));
    auto second = mixer.CreateBuffer(sound);
    second->Play(false);
    // The first buffer is one frame ahead, so its frames 1 and 2 are added to frames 0 and 1 of
    // the second.
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{int16_t(s[2] + s[0]), int16_t(s[3] + s[1]),
                                                      int16_t(s[4] + s[2]), int16_t(s[5] + s[3])}));
    // The first buffer has played all three frames and is rewound. The second stands after two
    // mono frames of 2 source bytes each, hence 4.
    EXPECT_EQ(first->Position(), 0u);
    EXPECT_EQ(second->Position(), 4u);
    EXPECT_EQ(AudioMixer({11025, 2}).CreateBuffer(sound), nullptr);
    EXPECT_EQ(mixer.Convert(Pcm(1, 22050, 16), {}), nullptr);
}

// Output nobody hears keeps a sound as its source until its samples are asked
// for; they and its length are what converting at once gives.
TEST(AudioMixer, DeferredConversionsMatchImmediateOnes) {
    std::vector<int16_t> samples(5000);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The subtraction wraps in size_t when the remainder is below 10000; narrowing to int16_t
        // brings back the intended negative value, so samples run from -10000 up to at most 10010.
        samples[i] = int16_t(i * 37 % 20011 - 10000);
    }
    const auto bytes = Bytes(samples);
    for (const WaveFormat& format : {Pcm(1, 22050, 16), Pcm(2, 22050, 16), Pcm(1, 11025, 16)}) {
        AudioMixer heard(kStereo);
        AudioMixer unheard(kStereo);
        unheard.SetHeard(false);
        const auto now = heard.Convert(format, bytes);
        const auto later = unheard.Convert(format, bytes);
        ASSERT_TRUE(now && later) << format.channels << " " << format.samplesPerSec;
        // Frames is compared before Samples is first called, so the length has to be right while
        // the conversion is still put off, even for the 11025 Hz sound, whose frame count changes.
        EXPECT_EQ(later->Frames(), now->Frames()) << format.channels << " " << format.samplesPerSec;
        EXPECT_EQ(later->SourceBytes(), now->SourceBytes());
        EXPECT_TRUE(std::ranges::equal(later->Samples(), now->Samples()))
            << format.channels << " " << format.samplesPerSec;
    }
    AudioMixer unheard(kStereo);
    unheard.SetHeard(false);
    EXPECT_EQ(unheard.Convert(Pcm(1, 22050, 16), {}), nullptr);
}

TEST(AudioMixer, EndIsPassedOncePerPlayThrough) {
    AudioMixer mixer(kStereo);
    auto once = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({1, 1, 2, 2, 3, 3}));
    auto looped = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({10, 10, 20, 20, 30, 30}));
    once->Play(false);
    looped->Play(true);

    // The sums show both sounds: 1 + 10 and 2 + 20. In the next render the first adds its last 3
    // to 30 and falls silent, while the looped one wraps round and gives 10 alone.
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{11, 11, 22, 22}));
    EXPECT_EQ(once->Position(), 8u);
    EXPECT_FALSE(once->TakeEndPassed());
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{33, 33, 10, 10}));
    // Taking the flag clears it, so a caller that polls it sees this end once. A looping buffer
    // raises it on wrapping round too.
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

TEST(AudioMixer, SkippingMovesOnAsRenderingDoes) {
    // Two mixers with the same sounds, one rendered and one skipped in
    // uneven steps: positions, ends and queues stay alike throughout.
    AudioMixer rendered(kStereo);
    AudioMixer skipped(kStereo);
    const std::vector<uint8_t> tone = Bytes({1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
    auto renderedOnce = rendered.CreateBuffer(Pcm(2, 22050, 16), tone);
    auto renderedLoop = rendered.CreateBuffer(Pcm(2, 22050, 16), tone);
    auto renderedStream = rendered.CreateStream();
    auto skippedOnce = skipped.CreateBuffer(Pcm(2, 22050, 16), tone);
    auto skippedLoop = skipped.CreateBuffer(Pcm(2, 22050, 16), tone);
    auto skippedStream = skipped.CreateStream();
    const std::vector<int16_t> queued(14, 7);
    for (auto* sound : {&renderedOnce, &skippedOnce}) {
        (*sound)->Play(false);
    }
    for (auto* sound : {&renderedLoop, &skippedLoop}) {
        (*sound)->Play(true);
    }
    renderedStream->Push(queued);
    skippedStream->Push(queued);
    // The running totals are 1, 4, 6, 13, 17 and 28 frames. The 5-frame tone first ends in the
    // third step, the 7 queued frames run out in the fourth, and the last step carries the loop
    // over two ends, at 20 and 25, in one go.
    for (const size_t frames : {1u, 3u, 2u, 7u, 4u, 11u}) {
        Render(rendered, frames);
        // Skip takes a count of samples, not frames, hence the doubling for stereo.
        skipped.Skip(frames * 2);
        EXPECT_EQ(skippedOnce->Position(), renderedOnce->Position()) << frames;
        EXPECT_EQ(skippedOnce->IsPlaying(), renderedOnce->IsPlaying()) << frames;
        EXPECT_EQ(skippedOnce->TakeEndPassed(), renderedOnce->TakeEndPassed()) << frames;
        EXPECT_EQ(skippedLoop->Position(), renderedLoop->Position()) << frames;
        EXPECT_EQ(skippedLoop->TakeEndPassed(), renderedLoop->TakeEndPassed()) << frames;
        EXPECT_EQ(skippedStream->QueuedFrames(), renderedStream->QueuedFrames()) << frames;
    }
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
        // Unsigned 8-bit samples are centred on 0x80, so 0xC0 lies 0x40 above silence and becomes
        // 0x4000, or 16384, in 16 bits. The tolerance of 256 is one 8-bit step.
        EXPECT_NEAR(out[2 * frame], 0x40 << 8, 256) << frame;
        EXPECT_EQ(out[2 * frame], out[2 * frame + 1]) << frame;
    }
    EXPECT_TRUE(buffer->TakeEndPassed());
}

TEST(AudioMixer, ALongSoundConvertsAsOneWholePieceWould) {
    // Several pieces' worth of 16-bit stereo at 44,100 Hz with an odd tail,
    // against SDL's stream fed the whole sound at once: as many frames, the
    // same samples.
    const WaveFormat format = Pcm(2, 44100, 16);
    std::vector<int16_t> samples(2 * 100003);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t((i * 7919) % 65536 - 32768);
    }
    const std::vector<uint8_t> bytes = Bytes(samples);
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16LSB, 2, 44100, AUDIO_S16SYS, 2, 22050);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SDL_AudioStreamPut(stream, bytes.data(), int(bytes.size())), 0);
    // Without the flush the stream would hold back the tail its resampler is still keeping for
    // more input, and the reference would come out short.
    ASSERT_EQ(SDL_AudioStreamFlush(stream), 0);
    // Available and Get count bytes: halving gives samples, and got / 4 * 2 below keeps only whole
    // stereo frames.
    std::vector<int16_t> whole(size_t(SDL_AudioStreamAvailable(stream)) / 2);
    const int got = SDL_AudioStreamGet(stream, whole.data(), int(whole.size() * 2));
    SDL_FreeAudioStream(stream);
    whole.resize(size_t(got) / 4 * 2);
    // SDL rounds its float samples one way or the other by how its buffers
    // happen to be aligned, so a sample may be off by one.
    const std::vector<int16_t> pieces = platform::ConvertToMix(format, bytes, kStereo);
    ASSERT_EQ(pieces.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        ASSERT_NEAR(pieces[i], whole[i], 1) << i;
    }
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
    // The 60 bytes are a whole number of frames at 3, 4 or 6 bytes each, so the 24-bit and
    // alignment cases are refused for the reason named and not for a leftover part of a frame. The
    // last case has 3 bytes where a frame needs 4.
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
    // The fault is set outside the mixer, so it has to be taken back here. Left on, it could
    // itself cause the refusal after MarkLost below, which would then prove nothing about the lost
    // output.
    platform::SetAudioFault(platform::AudioFault::None);

    // Losing the output also raises the end flag of a playing buffer, even a looping one, so code
    // that waits for the end is not left waiting.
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
    // With the mixer gone the buffer counts as stopped, and a further Play has nothing to play
    // into: it must neither reach for the old mixer nor report that it is playing.
    EXPECT_FALSE(buffer->IsPlaying());
    buffer->Play(true);
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(AudioStream, PlaysWhatWasPushedInOrderAndUnderrunsToSilence) {
    AudioMixer mixer(kStereo);
    auto stream = mixer.CreateStream();
    ASSERT_TRUE(stream);
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0})) << "nothing pushed yet";
    stream->Push(std::vector<int16_t>{1, -1, 2, -2, 3, -3, 99}); // the odd sample is dropped
    EXPECT_EQ(stream->QueuedFrames(), 3u);
    EXPECT_EQ(Render(mixer, 2), (std::vector<int16_t>{1, -1, 2, -2}));
    // One frame is still queued from the first push, so the queue now holds 2. Frame 3 plays
    // before frame 4, and the other two frames of the next render are silent.
    stream->Push(std::vector<int16_t>{4, -4});
    EXPECT_EQ(stream->QueuedFrames(), 2u);
    EXPECT_EQ(Render(mixer, 4), (std::vector<int16_t>{3, -3, 4, -4, 0, 0, 0, 0}));
    EXPECT_EQ(stream->QueuedFrames(), 0u);
    stream->Push(std::vector<int16_t>{5, -5});
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{5, -5})) << "plays again after running dry";

    stream->Push(std::vector<int16_t>{6, -6, 7, -7});
    stream->Clear();
    EXPECT_EQ(stream->QueuedFrames(), 0u);
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{0, 0}));
}

TEST(AudioStream, MixesWithBuffersAtItsOwnVolume) {
    AudioMixer mixer(kStereo);
    auto buffer = mixer.CreateBuffer(Pcm(2, 22050, 16), Bytes({100, 100}));
    buffer->Play(true);
    auto stream = mixer.CreateStream();
    stream->SetVolume(-600);
    EXPECT_EQ(stream->Volume(), -600);
    stream->Push(std::vector<int16_t>{20000, -20000, 30000, 30000});
    buffer->SetVolume(kVolumeFull);
    const auto out = Render(mixer, 3);
    // The -600 scales the stream only: 20000 becomes 10024 and 30000 becomes 15036, while the
    // buffer adds its 100 at full volume to each frame.
    EXPECT_NEAR(out[0], 100 + 10024, 1);
    EXPECT_NEAR(out[1], 100 - 10024, 1);
    EXPECT_NEAR(out[2], 100 + 15036, 1);
    EXPECT_EQ(out[4], 100) << "the buffer goes on after the stream ran dry";

    stream->SetVolume(-20000);
    EXPECT_EQ(stream->Volume(), platform::kVolumeSilent);
    stream->Push(std::vector<int16_t>{20000, 20000});
    EXPECT_EQ(Render(mixer, 1), (std::vector<int16_t>{100, 100}));
}

// MarkLost empties the queue, and later pushes are dropped without an error, so code that feeds a
// stream can go on pushing. The same holds once the mixer is destroyed.
TEST(AudioStream, ALostOutputQueuesNothingAndStreamsMayOutliveTheMixer) {
    std::unique_ptr<platform::AudioStream> stream;
    {
        AudioMixer mixer(kStereo);
        stream = mixer.CreateStream();
        stream->Push(std::vector<int16_t>{1, 1, 2, 2});
        mixer.MarkLost();
        EXPECT_EQ(stream->QueuedFrames(), 0u);
        stream->Push(std::vector<int16_t>{1, 1});
        EXPECT_EQ(stream->QueuedFrames(), 0u);
        EXPECT_FALSE(mixer.CreateStream());
    }
    stream->Push(std::vector<int16_t>{1, 1});
    EXPECT_EQ(stream->QueuedFrames(), 0u);
}

// One thread pushes a rising ramp in small chunks while another renders:
// every sample arrives once, in order.
TEST(AudioStream, PushingWhileTheMixerRendersLosesAndRepeatsNothing) {
    // 400 * 37 = 14800 frames stay short of the ramp's wrap at 30000, so each value is unique and
    // a lost or repeated frame shows up. The ramp starts at 1, which leaves 0 to mean an underrun.
    // As 37 does not divide the 64 frames of a render, renders cut across chunks.
    constexpr int kChunks = 400;
    constexpr int kChunkFrames = 37;
    AudioMixer mixer(kStereo);
    auto stream = mixer.CreateStream();
    std::atomic<bool> pushedAll{false};
    std::thread producer([&] {
        std::vector<int16_t> chunk(kChunkFrames * 2);
        int16_t next = 1;
        for (int i = 0; i < kChunks; ++i) {
            for (size_t s = 0; s < chunk.size(); s += 2) {
                chunk[s] = chunk[s + 1] = next;
                next = int16_t(next % 30000 + 1);
            }
            stream->Push(chunk);
        }
        // Set after the last Push. The loop below reads this flag before the queue length, so once
        // it is true an empty queue means that everything was rendered. Reading the queue first
        // could end the loop just before a last chunk arrived.
        pushedAll = true;
    });
    int16_t expected = 1;
    int heard = 0;
    bool inOrder = true;
    std::vector<int16_t> out(64 * 2);
    while (inOrder && (!pushedAll || stream->QueuedFrames() > 0)) {
        mixer.Render(out);
        for (size_t s = 0; s < out.size() && inOrder; s += 2) {
            // A silent frame means that the mixer ran ahead of the producer; it is skipped without
            // moving expected on.
            if (out[s] != 0) {
                inOrder = out[s] == expected && out[s + 1] == expected;
                expected = int16_t(expected % 30000 + 1);
                ++heard;
            }
        }
    }
    // The thread uses these locals by reference, so it must finish before they go, also when the
    // loop stopped early.
    producer.join();
    EXPECT_TRUE(inOrder) << "after " << heard << " frames";
    EXPECT_EQ(heard, kChunks * kChunkFrames);
}

} // namespace
