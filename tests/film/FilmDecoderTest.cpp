// The platform film decoder on films encoded here: opening by content,
// frame numbers, conversion into 16-bit rectangles, exact seeks, the end,
// broken files and the sound.
#include "platform/FilmDecoder.h"

#include "FilmPattern.h"
#include "support/PngFixture.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <cstdlib>

#include <gtest/gtest.h>

using platform::FilmDecoder;
using platform::FilmOpenOptions;
using platform::FilmPixelFormat;
using platform::FilmResult;

namespace {

using namespace filmtest;

// The pattern film in Matroska (frames counted by reading) and in MOV (the
// header says how many).
class FilmDecoderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Both containers are stored under a .bik name, so each test of this fixture also depends
        // on the decoder ignoring the extension.
        m_path = m_dir / "fmv" / "intro.bik";
        std::filesystem::create_directories(m_path.parent_path());
        ASSERT_EQ(WritePatternFilm(m_path, PatternSpec(GetParam())), "");
    }

    // Decodes the next frame into a picture of the film's size and answers
    // the number it shows.
    int NextShownFrame(FilmDecoder& decoder) {
        // The failures have their own negative numbers, so a mismatch tells its cause: -2 for
        // decoding, -3 for copying, and -1 from ReadFrameNumber for cells that are neither black
        // nor white.
        if (decoder.DecodeFrame() != FilmResult::Ok) {
            return -2;
        }
        // A new picture for each call means a number can't be left over from an earlier frame. Its
        // guard fill reads as a mid green, so a copy that wrote nothing would give -1.
        Picture picture(kWidth, kHeight, FilmPixelFormat::Rgb565);
        if (decoder.CopyFrame(picture.Destination()) != FilmResult::Ok) {
            return -3;
        }
        return ReadFrameNumber(picture);
    }

    test::TempDir m_dir;
    std::filesystem::path m_path;
};

TEST_P(FilmDecoderTest, OpensByContentWhateverTheName) {
    for (const char* name : {"intro.bik", "INTRO.BIK", "intro", "intro.png", "intro.mp3"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path renamed = m_dir / name;
        // The original sits in the fmv subdirectory, so the copy named intro.bik doesn't meet it.
        // copy_file fails on an existing target, and where file names ignore case intro.bik and
        // INTRO.BIK are the same, so each copy is removed before the next round.
        std::filesystem::copy_file(m_path, renamed);
        FilmDecoder decoder;
        ASSERT_EQ(decoder.Open(renamed), FilmResult::Ok);
        const platform::FilmInfo& info = decoder.Info();
        // FFmpeg names a demuxer by a list such as "matroska,webm", so the test searches for a
        // part of it. The std::string makes this a comparison of text, not of two pointers.
        EXPECT_NE(info.container.find(GetParam() == std::string("mov") ? "mov" : "matroska"),
                  std::string::npos);
        EXPECT_EQ(info.videoCodec, "mpeg4");
        EXPECT_EQ(info.width, kWidth);
        EXPECT_EQ(info.height, kHeight);
        EXPECT_EQ(info.frameCount, kFrames);
        EXPECT_DOUBLE_EQ(info.frameRate.PerSecond(), 25.0);
        EXPECT_EQ(info.audioCodec, "pcm_s16le");
        EXPECT_EQ(info.audioRate, kSoundRate);
        EXPECT_EQ(info.audioChannels, 2);
        // Whatever Open had to read to fill the info, the first decoded frame must still be number
        // 0.
        EXPECT_EQ(NextShownFrame(decoder), 0);
        std::filesystem::remove(renamed);
    }
}

TEST_P(FilmDecoderTest, DecodesEveryFrameInOrderThenReportsTheEnd) {
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(m_path), FilmResult::Ok);
    EXPECT_EQ(decoder.FrameIndex(), -1);
    for (int frame = 0; frame < kFrames; ++frame) {
        // An assertion stops at the first frame out of step; otherwise each later frame would fail
        // as well.
        ASSERT_EQ(NextShownFrame(decoder), frame);
        ASSERT_EQ(decoder.FrameIndex(), frame);
    }
    EXPECT_EQ(decoder.DecodeFrame(), FilmResult::End);
    // The end is a lasting state: asking again gives the same answer and leaves the frame index at
    // 59.
    EXPECT_EQ(decoder.DecodeFrame(), FilmResult::End);
    EXPECT_EQ(decoder.FrameIndex(), kFrames - 1);
    // The last frame stays held, as a film's last picture stays on screen.
    Picture picture(kWidth, kHeight, FilmPixelFormat::Rgb565);
    EXPECT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::Ok);
    EXPECT_EQ(ReadFrameNumber(picture), kFrames - 1);
}

TEST_P(FilmDecoderTest, SeeksExactlyForwardAndBack) {
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(m_path), FilmResult::Ok);
    // 36 is the Bink-numbered frame 37; 25 and 50 are key frames.
    for (const int target : {36, 0, kFrames - 1, 25, 26, 24, 49, 50, 36, 36}) {
        // Each round also decodes the frame after its target, so the order matters. 25 is sought
        // after the end was reached, 26 when it has just been decoded, 24 lies before the key
        // frame behind the current position, and the second 36 steps back from 37.
        SCOPED_TRACE(target);
        // A seek only sets the position; the target's picture arrives with the next DecodeFrame.
        ASSERT_EQ(decoder.SeekToFrame(target), FilmResult::Ok);
        EXPECT_EQ(NextShownFrame(decoder), target);
        // The index counts from the start of the film, not from the seek.
        EXPECT_EQ(decoder.FrameIndex(), target);
        if (target + 1 < kFrames) {
            EXPECT_EQ(NextShownFrame(decoder), target + 1);
        } else {
            EXPECT_EQ(decoder.DecodeFrame(), FilmResult::End);
        }
    }
}

TEST_P(FilmDecoderTest, RefusesFramesOutsideTheFilm) {
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(m_path), FilmResult::Ok);
    ASSERT_EQ(NextShownFrame(decoder), 0);
    EXPECT_EQ(decoder.SeekToFrame(-1), FilmResult::BadArgument);
    // Frames are numbered from 0, so 60 is the first number past the end.
    EXPECT_EQ(decoder.SeekToFrame(kFrames), FilmResult::BadArgument);
    // A refused seek must leave the position alone: frame 0 was shown before, so frame 1 comes
    // next.
    EXPECT_EQ(NextShownFrame(decoder), 1);
}

INSTANTIATE_TEST_SUITE_P(Containers, FilmDecoderTest, ::testing::Values("matroska", "mov"));

// One shared film for the cases that do not depend on the container.
class PatternFilm : public ::testing::Test {
protected:
    // Encoding runs once for the suite, and the tests share the result. They may read film.bik and
    // put other files beside it, but must not change it, or later tests would see the change.
    static void SetUpTestSuite() {
        s_dir = new test::TempDir;
        s_path = new std::filesystem::path(*s_dir / "film.bik");
        ASSERT_EQ(WritePatternFilm(*s_path), "");
    }
    static void TearDownTestSuite() {
        delete s_path;
        delete s_dir;
    }
    static test::TempDir* s_dir;
    static std::filesystem::path* s_path;
};
test::TempDir* PatternFilm::s_dir = nullptr;
std::filesystem::path* PatternFilm::s_path = nullptr;

struct ColourCase {
    FilmPixelFormat format;
    int width;
    int height;
};

TEST_F(PatternFilm, ConvertsIntoRectanglesOfEitherLayoutAndAnySize) {
    // The sizes are the film's own, half of it, 320 by 192 with different factors for width and
    // height, and an odd 37 by 29 where a cell is no whole number of pixels wide.
    const ColourCase cases[] = {
        {FilmPixelFormat::Rgb565, kWidth, kHeight},
        {FilmPixelFormat::Rgb555, kWidth, kHeight},
        {FilmPixelFormat::Rgb565, kWidth / 2, kHeight / 2},
        {FilmPixelFormat::Rgb555, kWidth * 5 / 2, kHeight * 2},
        {FilmPixelFormat::Rgb565, 37, 29},
    };
    const Rgb bars[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(*s_path), FilmResult::Ok);
    // 165 % 60 is 45, binary 00101101, so black and white cells alternate unevenly and a mirrored
    // or shifted picture would give another number.
    ASSERT_EQ(decoder.SeekToFrame(0xA5 % kFrames), FilmResult::Ok);
    ASSERT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " " << c.width << "x" << c.height);
        // The frame is decoded once and copied for every case, so a copy must not use it up.
        Picture picture(c.width, c.height, c.format);
        ASSERT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::Ok);
        EXPECT_TRUE(picture.GuardIntact());
        EXPECT_EQ(ReadFrameNumber(picture), 0xA5 % kFrames);
        for (int i = 0; i < 4; ++i) {
            // The points are the middles of the bars, at 0.125, 0.375, 0.625 and 0.875 of the
            // width and halfway down the bottom half, away from edges that scaling blurs.
            const uint16_t pixel = picture.At((i + 0.5) / 4, 0.75);
            const Rgb colour = Expand(pixel, c.format);
            // One step of a 5-bit channel is about 8, so 12 lets red and blue be one step off full
            // (30 expands to 246) but not two (29 expands to 238).
            EXPECT_NEAR(colour.r, bars[i].r, 12) << "bar " << i;
            EXPECT_NEAR(colour.g, bars[i].g, 12) << "bar " << i;
            EXPECT_NEAR(colour.b, bars[i].b, 12) << "bar " << i;
            if (c.format == FilmPixelFormat::Rgb555) {
                // A 555 pixel uses 15 bits, and the top one must stay clear.
                EXPECT_EQ(pixel & 0x8000, 0) << "bar " << i;
            }
        }
    }
}

TEST_F(PatternFilm, RefusesBadDestinationsAndCallsWithoutAFilm) {
    FilmDecoder decoder;
    Picture picture(kWidth, kHeight, FilmPixelFormat::Rgb565);
    EXPECT_EQ(decoder.DecodeFrame(), FilmResult::NotOpen);
    EXPECT_EQ(decoder.SeekToFrame(0), FilmResult::NotOpen);
    EXPECT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::NotOpen);
    // ReadAudio answers a count instead of a result, so a decoder without a film gives 0.
    EXPECT_EQ(decoder.ReadAudio({}), 0u);

    ASSERT_EQ(decoder.Open(*s_path), FilmResult::Ok);
    EXPECT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::BadArgument)
        << "nothing decoded yet";
    ASSERT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
    // Each copy of the good destination gets one wrong field, so a missing refusal points to that
    // field.
    platform::FilmDestination bad[4] = {picture.Destination(), picture.Destination(),
                                        picture.Destination(), picture.Destination()};
    bad[0].pixels = nullptr;
    // The pitch is in bytes. A row of 128 pixels needs 256, so 254 is one pixel short and the rows
    // would overlap.
    bad[1].pitch = kWidth * 2 - 2;
    bad[2].width = 0;
    bad[3].height = -1;
    for (const platform::FilmDestination& destination : bad) {
        EXPECT_EQ(decoder.CopyFrame(destination), FilmResult::BadArgument);
    }
    EXPECT_TRUE(picture.GuardIntact());

    decoder.Close();
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(decoder.DecodeFrame(), FilmResult::NotOpen);
    // Close also clears the info, so nothing of the old film can be read from it.
    EXPECT_EQ(decoder.Info().frameCount, 0);
}

// The function gets the bytes of the good film and returns those to write, so a case can either
// cut the film or ignore it.
struct BrokenCase {
    const char* name;
    std::function<std::string(const std::string& film)> make; // the file's bytes
    FilmResult expected;
};

TEST_F(PatternFilm, BrokenFilesFailCleanly) {
    // NotAFilm stands for content that isn't accepted as a film at all, Damaged for a film whose
    // start is recognised but can't be read through, as with the first 40 bytes.
    const BrokenCase cases[] = {
        {"empty", [](const std::string&) { return std::string(); }, FilmResult::NotAFilm},
        {"text", [](const std::string&) { return std::string("not a film\n"); },
         FilmResult::NotAFilm},
        {"noise",
         [](const std::string&) {
             std::string bytes(4096, '\0');
             // The fixed seed gives the same noise in every run. The top byte is taken because the
             // low bits of such a generator repeat after short periods.
             uint32_t seed = 12345;
             for (char& byte : bytes) {
                 seed = seed * 1103515245u + 12345u;
                 byte = char(seed >> 24);
             }
             return bytes;
         },
         FilmResult::NotAFilm},
        {"header cut short", [](const std::string& film) { return film.substr(0, 40); },
         FilmResult::Damaged},
        // A container that names other files is not followed there.
        {"playlist of a good film",
         [](const std::string&) {
             return "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:2.4,\nfile:" +
                    (s_dir->Path() / "good.mkv").string() + "\n#EXT-X-ENDLIST\n";
         },
         FilmResult::NotAFilm},
        // FFmpeg reads pictures as one-frame films; a film's name holds none.
        {"a picture",
         [](const std::string&) {
             return test::EncodePng(test::PngSpec(2, 2, 2, 8, std::vector<uint8_t>(12, 0x80)));
         },
         FilmResult::NotAFilm},
        {"a sound file",
         [](const std::string&) {
             // RIFF WAVE, 16-bit mono at 8000 Hz, four samples.
             std::string bytes(
                 "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0"
                 "\x02\0\x10\0data\x08\0\0\0\0\0\0\0\0\0\0\0",
                 52);
             // The length is given because the text contains zero bytes, at which a plain C string
             // would end. It is 44 bytes of header and 8 of samples; the RIFF size 0x2c is 44, the
             // total less the first 8.
             return bytes;
         },
         FilmResult::NotAFilm},
    };
    const std::string film = test::ReadFileBytes(*s_path);
    // The playlist case names this file, so it must exist and be a good film. Otherwise the
    // refusal could come from a missing file and not from the rule against following it.
    s_dir->Write("good.mkv", film);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = s_dir->Write("broken.bik", c.make(film));
        FilmDecoder decoder;
        EXPECT_EQ(decoder.Open(path), c.expected);
        EXPECT_FALSE(decoder.IsOpen());
        EXPECT_EQ(decoder.DecodeFrame(), FilmResult::NotOpen);
    }
    // One decoder takes all these attempts, so a failed Open must leave it fit for another.
    FilmDecoder decoder;
    EXPECT_EQ(decoder.Open(*s_dir / "missing.bik"), FilmResult::NotFound);
    EXPECT_EQ(decoder.Open(s_dir->Path()), FilmResult::CannotRead);
    // Opening a pipe for reading normally waits until someone writes to it, so the decoder must
    // turn it down without waiting, or this test would hang.
    ASSERT_TRUE(test::MakeFifo(*s_dir / "pipe.bik"));
    EXPECT_EQ(decoder.Open(*s_dir / "pipe.bik"), FilmResult::CannotRead);
}

// Damage after the header: the film opens, and decoding goes to an end
// without reading anything that is not there.
TEST_F(PatternFilm, DamagedOrTruncatedFilmsDecodeToAnEnd) {
    const std::string film = test::ReadFileBytes(*s_path);
    std::string scrambled = film;
    // The damage starts a third of the way in, behind the header, and changes every seventh byte
    // over a stretch of 2000. XOR with a value other than zero makes sure each byte touched really
    // differs. The film must have at least 3000 bytes for the range to fit; its sound alone takes
    // far more.
    for (size_t i = film.size() / 3; i < film.size() / 3 + 2000; i += 7) {
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"cut in half", film.substr(0, film.size() / 2)},
        {"scrambled", scrambled},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = s_dir->Write("damaged.bik", bytes);
        FilmDecoder decoder;
        ASSERT_EQ(decoder.Open(path), FilmResult::Ok);
        EXPECT_GT(decoder.Info().frameCount, 0);
        Picture picture(kWidth, kHeight, FilmPixelFormat::Rgb565);
        int decoded = 0;
        FilmResult result;
        // The count bounds the loop if the end never comes: it stops with 61 frames decoded and
        // the result still Ok, and both checks below fail. DecodeFrame stands first so that result
        // is set before it is tested.
        while ((result = decoder.DecodeFrame()) == FilmResult::Ok && decoded <= kFrames) {
            EXPECT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::Ok);
            ++decoded;
        }
        EXPECT_TRUE(result == FilmResult::End || result == FilmResult::Damaged)
            << platform::FilmResultText(result);
        EXPECT_LE(decoded, kFrames);
        std::vector<int16_t> sound(4096);
        // The sound has to run out as well; this loop has no other limit.
        while (decoder.ReadAudio(sound) > 0) {
        }
        // Both kinds of damage leave the first third alone, so after an end or an error the
        // decoder must be able to go back and decode frame 0.
        EXPECT_EQ(decoder.SeekToFrame(0), FilmResult::Ok);
        EXPECT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
    }
}

struct SoundCase {
    int rate;
    int channels;
};

// Reads the whole sound of a film in chunks of a mixer's size.
std::vector<int16_t> ReadAllSound(FilmDecoder& decoder) {
    std::vector<int16_t> all;
    // The odd length checks that stereo comes in whole pairs: 2001 samples hold 1000 pairs and the
    // last sample is left over.
    std::vector<int16_t> chunk(1000 * 2 + 1);
    while (const size_t frames = decoder.ReadAudio(chunk)) {
        // ReadAudio counts one sample per channel as one frame, so the number of values is the
        // count times the channels.
        all.insert(all.end(), chunk.begin(), chunk.begin() + frames * decoder.AudioChannels());
    }
    return all;
}

TEST_F(PatternFilm, SoundComesOutAsTheRequestedPcm) {
    for (const SoundCase c : {SoundCase{22050, 2}, SoundCase{44100, 2}, SoundCase{11025, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        FilmDecoder decoder;
        ASSERT_EQ(decoder.Open(*s_path, {true, c.rate, c.channels}), FilmResult::Ok);
        ASSERT_TRUE(decoder.HasAudio());
        EXPECT_EQ(decoder.AudioChannels(), c.channels);
        const std::vector<int16_t> sound = ReadAllSound(decoder);
        const int perFrame = c.rate / 25;
        // At 22050 Hz a picture lasts 882 sample frames, so stereo should give 60 * 882 * 2 =
        // 105840 values. The resampler may be off by four sample frames.
        EXPECT_NEAR(double(sound.size()), double(kFrames * perFrame * c.channels),
                    double(c.channels * 4));
        // The channels are each other's negation, so an even mix to mono cancels out and leaves no
        // level to compare.
        if (c.channels == 2) {
            for (const int frame : {0, 1, 36, kFrames - 1}) {
                // The middle of a picture's stretch is far from the steps in level, which
                // resampling smears. For frame 36 at 22050 Hz it is (36 * 882 + 441) * 2 = 64386,
                // where the left channel should hold 4600.
                const size_t middle = (size_t(frame) * perFrame + perFrame / 2) * 2;
                ASSERT_LT(middle + 1, sound.size());
                EXPECT_NEAR(sound[middle], SoundLevel(frame), 2) << "frame " << frame;
                EXPECT_NEAR(sound[middle + 1], -SoundLevel(frame), 2) << "frame " << frame;
            }
        }
        // The pictures are all still there after the sound was read ahead.
        for (int frame = 0; frame < kFrames; ++frame) {
            // Reading the sound to its end passes over all the pictures in the file, so the
            // decoder has to keep them for these calls.
            ASSERT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
            ASSERT_EQ(decoder.FrameIndex(), frame);
        }
        EXPECT_EQ(decoder.DecodeFrame(), FilmResult::End);
    }
}

TEST_F(PatternFilm, SoundRestartsWithTheSeekTarget) {
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(*s_path), FilmResult::Ok);
    std::vector<int16_t> chunk(100);
    // 100 values are 50 stereo frames. Reading some sound first means the seek must also drop what
    // was already prepared from the start.
    ASSERT_EQ(decoder.ReadAudio(chunk), 50u);
    ASSERT_EQ(decoder.SeekToFrame(36), FilmResult::Ok);
    const std::vector<int16_t> sound = ReadAllSound(decoder);
    EXPECT_NEAR(double(sound.size()), double((kFrames - 36) * 882 * 2), 8.0);
    ASSERT_GT(sound.size(), 882u);
    EXPECT_NEAR(sound[441 * 2], SoundLevel(36), 2);
    // Ten sample frames in, the resampler may still be settling, hence the wide tolerance. It
    // stays below the 100 between neighbouring levels, so frame 35's 4500 would fail against 4600.
    EXPECT_NEAR(sound[10 * 2], SoundLevel(36), 60) << "no sound from before the target";
}

TEST_F(PatternFilm, CanBeOpenedWithoutSound) {
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(*s_path, {.audio = false}), FilmResult::Ok);
    EXPECT_FALSE(decoder.HasAudio());
    // The info describes the file, so the codec is named even though its sound was not asked for.
    EXPECT_EQ(decoder.Info().audioCodec, "pcm_s16le");
    std::vector<int16_t> chunk(100);
    EXPECT_EQ(decoder.ReadAudio(chunk), 0u);
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
    }
    EXPECT_EQ(decoder.DecodeFrame(), FilmResult::End);
}

TEST_F(PatternFilm, RefusesSoundFormatsAMixerCannotTake) {
    FilmDecoder decoder;
    for (const SoundCase c : {SoundCase{0, 2}, SoundCase{22050, 0}, SoundCase{22050, 3}}) {
        // The film itself is good, so BadArgument can only come from the requested rate or channel
        // count.
        EXPECT_EQ(decoder.Open(*s_path, {true, c.rate, c.channels}), FilmResult::BadArgument);
    }
}

TEST(FilmWithoutSound, HasNoAudio) {
    test::TempDir dir;
    filmwriter::FilmSpec filmSpec = PatternSpec();
    // A rate of zero makes the writer leave out the sound track.
    filmSpec.audioRate = 0;
    filmSpec.frameCount = 3;
    ASSERT_EQ(WritePatternFilm(dir / "silent.bik", filmSpec), "");
    FilmDecoder decoder;
    ASSERT_EQ(decoder.Open(dir / "silent.bik"), FilmResult::Ok);
    EXPECT_FALSE(decoder.HasAudio());
    EXPECT_EQ(decoder.Info().audioCodec, "");
    EXPECT_EQ(decoder.Info().frameCount, 3);
}

} // namespace
