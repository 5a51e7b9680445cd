// The film player on pattern films encoded here, on the virtual clock: both
// frame numberings, the end of a film with and without loop, exact seeks,
// pacing by the film's rate, the destination rectangle and the film's sound
// heard on the real mix.
#include "video/VideoPlayer.h"

#include "FilmPattern.h"
#include "GSI/PixelFormat.h"
#include "GSI/dd/DDSurface.h"
#include "core/DataPath.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using filmtest::kFrames;
using filmtest::kHeight;
using filmtest::kWidth;

constexpr int kShortFrames = 5;
constexpr uint32_t kFrameMs = 40; // the pattern films run at 25 frames a second
constexpr uint16_t kGuard = 0x1234;
// The film's place on a larger surface, away from its corner.
constexpr platform::Rect kRect{20, 10, 20 + kWidth, 10 + kHeight};

// What one Update did.
struct Step {
    int answer;
    int current; // CurrentFrame afterwards
    int shown;   // the frame number the rectangle shows
    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << "{" << step.answer << ", " << step.current << ", " << step.shown << "}";
}

// Every film the tests play, written once into an install folder that is
// made current, as the game makes it; no trie, so every file is read there.
class VideoPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_data = new test::TempDir;
        const std::filesystem::path fmv = *s_data / "fmv";
        std::filesystem::create_directories(fmv);
        filmwriter::FilmSpec shortSpec = filmtest::PatternSpec();
        shortSpec.frameCount = kShortFrames;
        filmwriter::FilmSpec slowSpec = filmtest::PatternSpec();
        slowSpec.framesPerSecond = 10;
        filmwriter::FilmSpec silentSpec = shortSpec;
        silentSpec.audioRate = 0;
        // Films that are not Bink stored at Bink names, as the free data set has them.
        ASSERT_EQ(filmtest::WritePatternFilm(fmv / "long.bik"), "");
        ASSERT_EQ(filmtest::WritePatternFilm(fmv / "short.bik", shortSpec), "");
        ASSERT_EQ(filmtest::WritePatternFilm(fmv / "slow.bik", slowSpec), "");
        ASSERT_EQ(filmtest::WritePatternFilm(fmv / "silent.bik", silentSpec), "");
        std::filesystem::copy_file(fmv / "long.bik", fmv / "long.mkv");
        std::filesystem::copy_file(fmv / "short.bik", fmv / "short.mkv");
        s_data->Write("fmv/text.bik", "not a film\n");
    }
    static void TearDownTestSuite() {
        delete s_data;
        s_data = nullptr;
    }

    void SetUp() override {
        SetUpDataLocation((s_data->Path() / "cd").c_str(), (s_data->Path() / "trie.dat").c_str());
        platform::UseVirtualClock(1000);
        g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565));
        m_surface = platform::CreateSurface({kRect.right + 30, kRect.bottom + 20}).surface;
        ASSERT_TRUE(m_surface);
        ASSERT_EQ(m_surface->Fill(m_surface->Bounds(), kGuard), platform::SurfaceResult::Ok);
    }
    void TearDown() override {
        m_player.Close();
        ShutdownSound();
        platform::RenderAudioManually(false);
        platform::UseRealClock();
        g_GSIPixelFormat = GSI_PixelFormat{};
    }

    int Open(const char* path, uint32_t flags = 0) {
        return m_player.Open(path, *m_surface, kRect, flags);
    }

    // The rectangle as a picture of the film's layout.
    filmtest::Picture Shown() const {
        const platform::FilmPixelFormat format =
            g_GSIPixelFormat.format == GSI_DisplayFormat::Rgb555
                ? platform::FilmPixelFormat::Rgb555
                : platform::FilmPixelFormat::Rgb565;
        filmtest::Picture picture(kWidth, kHeight, format);
        platform::SurfaceLock lock;
        EXPECT_EQ(m_surface->Lock(kRect, lock), platform::SurfaceResult::Ok);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(
                reinterpret_cast<const uint8_t*>(lock.pixels) + ptrdiff_t(y) * lock.pitch);
            std::copy(row, row + kWidth,
                      picture.pixels.begin() + ptrdiff_t(y) * picture.pitchPixels);
        }
        m_surface->Unlock();
        return picture;
    }
    int ShownFrame() const { return filmtest::ReadFrameNumber(Shown()); }

    // Waits a frame's time, then updates.
    Step NextStep() {
        platform::AdvanceVirtualClock(kFrameMs);
        const int answer = m_player.Update();
        return {answer, m_player.CurrentFrame(), ShownFrame()};
    }
    std::vector<Step> Steps(int count) {
        std::vector<Step> steps;
        for (int i = 0; i < count; ++i) {
            steps.push_back(NextStep());
        }
        return steps;
    }

    // Everything outside the rectangle still holds the guard colour.
    bool OutsideUntouched() const {
        platform::SurfaceLock lock;
        EXPECT_EQ(m_surface->Lock(lock), platform::SurfaceResult::Ok);
        bool untouched = true;
        for (int y = 0; y < m_surface->Height(); ++y) {
            for (int x = 0; x < m_surface->Width(); ++x) {
                const bool inside =
                    x >= kRect.left && x < kRect.right && y >= kRect.top && y < kRect.bottom;
                untouched = untouched &&
                            (inside || lock.pixels[y * m_surface->PitchPixels() + x] == kGuard);
            }
        }
        m_surface->Unlock();
        return untouched;
    }

    static test::TempDir* s_data;
    test::CurrentFolder m_current{s_data->Path()};
    std::unique_ptr<platform::Surface> m_surface;
    CVideoPlayer m_player;
};
test::TempDir* VideoPlayerTest::s_data = nullptr;

struct EndCase {
    const char* path;
    std::vector<Step> steps; // from Play on, one frame's time apart
};

// Bink films count from 1 and close on the call that shows their last frame;
// the others count from 0 and find their end on the call after it. Either way
// the last picture stays in the rectangle.
TEST_F(VideoPlayerTest, AFilmWithoutLoopClosesItselfAfterItsLastFrame) {
    const EndCase cases[] = {
        {"fmv/short.bik", {{1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 4, 3}, {0, 5, 4}, {0, 5, 4}}},
        {"FMV\\SHORT.BIK", {{1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 4, 3}, {0, 5, 4}, {0, 5, 4}}},
        {"fmv/short.mkv",
         {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}, {0, 4, 4}, {0, 4, 4}}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(Open(c.path), 1);
        EXPECT_FALSE(m_player.IsPlaying());
        EXPECT_EQ(m_player.FrameCount(), kShortFrames);
        EXPECT_EQ(m_player.Update(), 0) << "not playing yet";
        m_player.Play(false);
        EXPECT_TRUE(m_player.IsPlaying());
        EXPECT_EQ(Steps(int(c.steps.size())), c.steps);
        EXPECT_FALSE(m_player.IsPlaying());
        EXPECT_EQ(m_player.FrameCount(), 0) << "closed";
        EXPECT_TRUE(OutsideUntouched());
    }
}

// Three laps: after the last frame the first comes again and the film never
// closes by itself. The film that is not Bink spends one call on its end.
TEST_F(VideoPlayerTest, ALoopingFilmRestartsAtItsFirstFrameAndNeverCloses) {
    const EndCase cases[] = {
        {"fmv/short.bik", {{1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 4, 3}, {1, 5, 4}}},
        {"fmv/short.mkv", {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}, {1, 4, 4}}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(Open(c.path), 1);
        m_player.Play(true);
        for (int lap = 0; lap < 3; ++lap) {
            SCOPED_TRACE(lap);
            EXPECT_EQ(Steps(int(c.steps.size())), c.steps);
        }
        EXPECT_TRUE(m_player.IsPlaying());
        m_player.Close();
        EXPECT_FALSE(m_player.IsPlaying());
        EXPECT_EQ(m_player.Update(), 0);
    }
}

struct SeekCase {
    const char* path;
    int target;
    int answer;
    Step next; // the Update after the seek
};

// The board's chance drive starts its camera film at a given frame: Bink
// films take Bink's numbers (37 is the picture numbered 36), others their own.
TEST_F(VideoPlayerTest, SeekLandsOnTheExactFrameOnlyWhilePlaying) {
    const SeekCase cases[] = {
        {"fmv/long.bik", 37, 1, {1, 37, 36}},
        {"fmv/long.bik", 1, 1, {1, 1, 0}},
        {"fmv/long.bik", kFrames, 1, {0, kFrames, kFrames - 1}},
        {"fmv/long.bik", 0, 0, {1, 3, 2}},
        {"fmv/long.bik", kFrames + 1, 0, {1, 3, 2}},
        {"fmv/long.mkv", 37, 1, {1, 37, 37}},
        {"fmv/long.mkv", 0, 1, {1, 0, 0}},
        {"fmv/long.mkv", kFrames, 0, {1, 2, 2}},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " to " << c.target);
        ASSERT_EQ(Open(c.path), 1);
        EXPECT_EQ(m_player.Seek(c.target), 0) << "before Play";
        m_player.Play(false);
        const int first = c.path == std::string("fmv/long.bik") ? 1 : 0;
        ASSERT_EQ(NextStep(), (Step{1, first, 0})) << "the early seek did nothing";
        ASSERT_EQ(NextStep(), (Step{1, first + 1, 1}));
        EXPECT_EQ(m_player.Seek(c.target), c.answer);
        EXPECT_EQ(NextStep(), c.next);
        m_player.Close();
        EXPECT_EQ(m_player.Seek(c.target), 0) << "after Close";
    }
}

// Calls come every 10 ms; frames follow the film's rate, one at a time.
TEST_F(VideoPlayerTest, FramesFollowTheFilmsRateOnTheGameClock) {
    for (const auto& [path, frameMs] : {std::pair{"fmv/long.bik", 40}, {"fmv/slow.bik", 100}}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(Open(path), 1);
        m_player.Play(false);
        for (int ms = 0; ms <= 1000; ms += 10) {
            const int shown = m_player.CurrentFrame();
            const int answer = m_player.Update();
            EXPECT_EQ(answer, m_player.CurrentFrame() != shown ? 1 : 0) << ms;
            ASSERT_EQ(m_player.CurrentFrame(), ms / frameMs + 1) << ms;
            platform::AdvanceVirtualClock(10);
        }
        // A stall shows one frame, then the film goes on at its rate from there.
        const int before = m_player.CurrentFrame();
        platform::AdvanceVirtualClock(5000);
        EXPECT_EQ(m_player.Update(), 1);
        EXPECT_EQ(m_player.Update(), 0);
        platform::AdvanceVirtualClock(uint32_t(frameMs - 1));
        EXPECT_EQ(m_player.Update(), 0);
        platform::AdvanceVirtualClock(1);
        EXPECT_EQ(m_player.Update(), 1);
        EXPECT_EQ(m_player.CurrentFrame(), before + 2);
        m_player.Close();
    }
}

// Films that are not Bink answer 1 while they wait for their next frame.
TEST_F(VideoPlayerTest, OtherFilmsGoOnWhileTheyWait) {
    ASSERT_EQ(Open("fmv/long.mkv"), 1);
    m_player.Play(false);
    EXPECT_EQ(m_player.Update(), 1);
    EXPECT_EQ(m_player.Update(), 1);
    EXPECT_EQ(m_player.CurrentFrame(), 0);
}

TEST_F(VideoPlayerTest, FramesLandInTheRectangleInTheDisplayFormat) {
    for (const GSI_DisplayFormat format : {GSI_DisplayFormat::Rgb565, GSI_DisplayFormat::Rgb555}) {
        SCOPED_TRACE(int(format));
        g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(format));
        ASSERT_EQ(Open("fmv/long.bik"), 1);
        m_player.Play(false);
        EXPECT_EQ(NextStep(), (Step{1, 1, 0}));
        const filmtest::Picture picture = Shown();
        const filmtest::Rgb red = filmtest::Expand(picture.At(0.375, 0.75), picture.format);
        EXPECT_GT(red.r, 230);
        EXPECT_LT(red.g, 25);
        EXPECT_LT(red.b, 25);
        EXPECT_TRUE(OutsideUntouched());
    }
}

TEST_F(VideoPlayerTest, AFrameTheSurfaceRefusesIsShownOnALaterCall) {
    ASSERT_EQ(Open("fmv/long.bik"), 1);
    m_player.Play(false);
    ASSERT_EQ(NextStep(), (Step{1, 1, 0}));
    m_surface->InjectFault(platform::SurfaceOp::Lock, platform::SurfaceResult::Busy,
                           GSI_kLockAttempts);
    EXPECT_EQ(NextStep(), (Step{0, 1, 0}));
    EXPECT_EQ(NextStep(), (Step{1, 2, 1})) << "the refused frame, not the one after it";
    EXPECT_EQ(NextStep(), (Step{1, 3, 2}));
}

TEST_F(VideoPlayerTest, ABinkFilmThatCannotBeOpenedAnswersZero) {
    for (const char* path : {"fmv/missing.bik", "fmv/text.bik", "fmv/TEXT.BIK"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(Open("fmv/long.bik"), 1);
        EXPECT_EQ(Open(path), 0);
        EXPECT_FALSE(m_player.IsPlaying());
        m_player.Play(false);
        EXPECT_FALSE(m_player.IsPlaying()) << "stays closed";
        EXPECT_EQ(m_player.Update(), 0);
    }
}

TEST_F(VideoPlayerTest, AnyOtherFilmThatCannotBeOpenedIsFatal) {
    for (const char* path : {"fmv/missing.mkv", "fmv/text.bik.txt", "fmv/short.bi"}) {
        SCOPED_TRACE(path);
        const test::FatalResult result = test::CatchFatal([&] { Open(path); });
        EXPECT_TRUE(result.raised);
        EXPECT_EQ(result.text, "Error opening AVI/Bink file\n" + std::string(path) + "\n");
    }
}

// The film's level is its frame number: the mix says which stretch plays.
class FilmSound : public VideoPlayerTest {
protected:
    void SetUp() override {
        VideoPlayerTest::SetUp();
        platform::RenderAudioManually(true);
        ASSERT_TRUE(InitSound());
    }

    // The left channel in the middle of the next stretch of the mix.
    int Heard() {
        std::vector<int16_t> mix(400 * 2);
        GetSoundMixer()->Render(mix);
        return mix[200 * 2];
    }
};

TEST_F(FilmSound, PlaysThroughTheMixerOnlyWhenAsked) {
    ASSERT_EQ(Open("fmv/long.bik"), 1);
    m_player.Play(false);
    ASSERT_EQ(m_player.Update(), 1);
    EXPECT_EQ(Heard(), 0);

    ASSERT_EQ(Open("fmv/long.bik", kVideoFlagSound), 1);
    EXPECT_EQ(Heard(), 0) << "nothing before Play";
    m_player.Play(false);
    ASSERT_EQ(m_player.Update(), 1);
    EXPECT_NEAR(Heard(), filmtest::SoundLevel(0), 4);
    ASSERT_EQ(m_player.Seek(37), 1);
    ASSERT_EQ(m_player.Update(), 1);
    EXPECT_NEAR(Heard(), filmtest::SoundLevel(36), 4) << "the sound jumped with the pictures";
    m_player.Close();
    EXPECT_EQ(Heard(), 0) << "silent once closed";
}

TEST_F(FilmSound, AFilmWithoutSoundOrASystemWithoutAMixerPlaysSilently) {
    ASSERT_EQ(Open("fmv/silent.bik", kVideoFlagSound), 1);
    m_player.Play(false);
    EXPECT_EQ(NextStep(), (Step{1, 1, 0}));
    EXPECT_EQ(Heard(), 0);

    ShutdownSound();
    ASSERT_EQ(Open("fmv/long.bik", kVideoFlagSound), 1);
    m_player.Play(false);
    EXPECT_EQ(NextStep(), (Step{1, 1, 0}));
}

} // namespace
