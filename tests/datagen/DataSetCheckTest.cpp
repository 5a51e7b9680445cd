// The generated data set against the manifest, read with the game's own
// readers over the two trees set up as the game sets them up: the CD folder
// and the install folder's trie.dat, the install folder current.
#include "GSI/Backdrop.h"
#include "GSI/Font.h"
#include "GSI/ImageFile.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "Generator.h"
#include "RepositoryManifest.h"
#include "core/DataFile.h"
#include "core/DataPath.h"
#include "input/MouseControl.h"
#include "platform/FilmDecoder.h"
#include "platform/Window.h"
#include "sound/SFXFile.h"
#include "sound/WaveFile.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using datagen::FileRecord;

// The build passes the folder in; it holds the two trees, "cd" and "install".
const fs::path kDataDir = TYKELET_DATA_DIR;

std::string WithCase(std::string text, int (*change)(int)) {
    // The character goes through unsigned char because toupper and tolower are undefined for
    // negative values, which a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [change](unsigned char c) { return char(change(c)); });
    return text;
}

// The generated file of a record: the install tree's copy when it has one.
fs::path TreePath(const FileRecord& file) {
    return kDataDir / (datagen::InInstallTree(file) ? "install" : "cd") / file.path;
}

// Sets the process up as the game would find itself: the install folder current and the data
// location pointing at the CD tree and trie.dat. Tests can then pass manifest paths straight to
// the game's readers.
class DataSetCheck : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kDataDir / "cd") || !fs::exists(kDataDir / "install/trie.dat")) {
            // Skipping returns before m_previousFolder is filled. GoogleTest still calls TearDown
            // after a skip, and the empty path tells it there is no folder to go back to.
            GTEST_SKIP() << "no generated data set in " << kDataDir.string()
                         << " (this build has TYKELET_GENERATE_DATA off)";
        }
        // The current folder belongs to the whole process, so it is saved before the change and
        // put back in TearDown; otherwise later tests would resolve relative paths from the
        // install folder.
        m_previousFolder = fs::current_path();
        fs::current_path(kDataDir / "install");
        SetUpDataLocation((kDataDir / "cd").c_str(), (kDataDir / "install/trie.dat").c_str());
    }

    void TearDown() override {
        if (!m_previousFolder.empty()) {
            fs::current_path(m_previousFolder);
        }
    }

    // The generated records of the given kinds; records whose kind has no
    // writer yet are named in the output and left out.
    static std::vector<const FileRecord*> Generated(std::initializer_list<std::string_view> kinds) {
        // The pointers lead into the shared manifest's own records, so they are good for as long
        // as that manifest lives.
        std::vector<const FileRecord*> files;
        int waiting = 0;
        for (const FileRecord& file : test::RepositoryManifest().Files()) {
            if (std::find(kinds.begin(), kinds.end(), file.kind) == kinds.end()) {
                continue;
            }
            if (datagen::IsGenerated(file)) {
                files.push_back(&file);
            } else {
                // Counts records of the wanted kinds alone; other kinds were passed over above.
                ++waiting;
            }
        }
        if (waiting > 0) {
            std::printf("%d file(s) left out: the generator has no writer for them yet\n", waiting);
        }
        // An empty list would let the callers' loops pass without checking a thing. Records left
        // out are no failure by themselves, but having nothing else is.
        EXPECT_FALSE(files.empty());
        return files;
    }

private:
    fs::path m_previousFolder;
};

TEST_F(DataSetCheck, EveryFileOpensFromItsTreeInAnyLetterCase) {
    const std::string cdFolder = (kDataDir / "cd").string();
    for (const FileRecord* file : Generated({"image", "bitmap", "map", "anim", "effect", "music",
                                             "speech", "film", "font", "text", "other"})) {
        const fs::path generated = TreePath(*file);
        // Comes before the test for "by", so files that are not opened by name must still exist in
        // their tree.
        ASSERT_TRUE(fs::is_regular_file(generated)) << generated;
        // The game opens trie.dat by the install path; everything else by name.
        if (file->attributes.Has("by")) {
            continue;
        }
        // A name must resolve into the CD folder exactly when the record is not in the install
        // tree; a file found in the wrong tree fails here even if it would open.
        EXPECT_EQ(ResolveDataPath(file->path).starts_with(cdFolder), !datagen::InInstallTree(*file))
            << file->path << " resolves to " << ResolveDataPath(file->path);
        // The listed spelling, all upper case and all lower case must each lead to the same file;
        // the size is compared with the copy on disk.
        for (const std::string& asked :
             {file->path, WithCase(file->path, ::toupper), WithCase(file->path, ::tolower)}) {
            CDataFile data;
            ASSERT_TRUE(data.Open(asked)) << asked;
            EXPECT_EQ(data.GetFileSize(), fs::file_size(generated)) << asked;
        }
    }
}

TEST_F(DataSetCheck, ClickMapsHoldTheirAreasWhereListed) {
    const datagen::Manifest& manifest = test::RepositoryManifest();
    for (const FileRecord* map : Generated({"map"})) {
        // A fresh control for each map, so no area can be left over from the map before. The
        // points are looked up through AreaAt, the game's own query, instead of in the decoded
        // pixels.
        CMouseControl mouse;
        ASSERT_TRUE(mouse.LoadMap(map->path.c_str())) << map->path;
        for (const auto& area : map->areas) {
            for (const auto& [x, y] : test::AreaProbes(manifest.At(area.place))) {
                EXPECT_EQ(mouse.AreaAt(x, y), test::ExpectedArea(*map, manifest, x, y))
                    << map->path << " area " << area.value << " at " << x << "," << y;
            }
        }
    }
}

// What game code passes to the play operations: "sfx\" and the path below SFX
// or VOX without ".wav", letter case kept.
std::string PlayName(const FileRecord& file) {
    // For example "SFX/a/b.wav" gives "a/b.wav" here and "sfx\a\b" in the end. The path must have
    // at least four characters below its first folder, since the extension is cut off by length.
    const std::string below = file.path.substr(file.path.find('/') + 1);
    std::string name = "sfx\\" + below.substr(0, below.size() - 4);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

TEST_F(DataSetCheck, SoundsAreFoundByNameAndPlayable) {
    for (const FileRecord* file : Generated({"effect", "music", "speech"})) {
        const std::string name = PlayName(*file);
        std::string path;
        // A lookup that ends in the game's fatal error is caught and reported with its text,
        // instead of ending the whole test run.
        const test::FatalResult fatal = test::CatchFatal([&] { path = SFXFile::FindFile(name); });
        ASSERT_FALSE(fatal.raised) << fatal.text;
        std::unique_ptr<WaveFile> wave;
        std::unique_ptr<WaveFormatRecord> format;
        RiffChunk riff;
        RiffChunk data;
        std::vector<uint8_t> samples;
        // The calls build on each other: opening fills the format and riff, starting the data read
        // takes riff and fills data, and reading takes data. Each of the first two must succeed
        // before the next is made.
        ASSERT_EQ(WaveOpenFile(path, wave, format, riff), kWaveOk) << path;
        EXPECT_TRUE(platform::IsPlayableFormat(format->format)) << path;
        ASSERT_EQ(WaveStartDataRead(*wave, riff, data), kWaveOk) << path;
        EXPECT_EQ(WaveReadData(*wave, data, samples), kWaveOk) << path;
        EXPECT_FALSE(samples.empty()) << path;
        // The data must end on a whole block; with 2-byte blocks an odd byte count fails.
        EXPECT_EQ(samples.size() % format->format.blockAlign, 0u) << path;
        if (file->attributes.Has("seconds")) {
            // Length follows from the byte count: 88200 bytes at 44100 bytes per second are 2
            // seconds. The manifest's figure may differ by up to 0.05 s.
            const double seconds = double(samples.size()) / double(format->format.avgBytesPerSec);
            EXPECT_NEAR(seconds, file->attributes.Decimal("seconds"), 0.05) << path;
        }
        WaveCloseReadFile(wave, format);
    }
}

TEST_F(DataSetCheck, FilmsOpenByContentWithTheirFrames) {
    for (const FileRecord* file : Generated({"film"})) {
        platform::FilmDecoder film;
        // Opened by host path and with sound off, since this test looks at pictures alone.
        ASSERT_EQ(film.Open(DataFileHostPath(file->path), {.audio = false}),
                  platform::FilmResult::Ok)
            << file->path;
        const platform::FilmInfo& info = film.Info();
        EXPECT_EQ(info.width, 640) << file->path;
        EXPECT_EQ(info.height, 480) << file->path;
        EXPECT_DOUBLE_EQ(info.frameRate.PerSecond(), 25.0) << file->path;
        const int frames = file->attributes.Number("frames");
        // Has to hold before going on, because the seek below is worked out from this count.
        // Frames are numbered from 0, so a film of 250 frames is sought to 249.
        ASSERT_EQ(info.frameCount, frames) << file->path;
        // The last frame is really there, and nothing follows it.
        ASSERT_EQ(film.SeekToFrame(frames - 1), platform::FilmResult::Ok) << file->path;
        EXPECT_EQ(film.DecodeFrame(), platform::FilmResult::Ok) << file->path;
        EXPECT_EQ(film.DecodeFrame(), platform::FilmResult::End) << file->path;
    }
}

// Reads the sound the decoder has ready, up to what the samples hold; answers
// how many were read and the loudest of them.
std::pair<size_t, int> ReadSound(platform::FilmDecoder& film, std::vector<int16_t>& samples) {
    size_t total = 0;
    int peak = 0;
    while (total < samples.size()) {
        // One call may give less than asked for, so reading goes on behind what is already there
        // until the buffer is full or the decoder answers 0.
        const size_t read = film.ReadAudio(std::span(samples).subspan(total));
        if (read == 0) {
            break;
        }
        for (size_t i = total; i < total + read; ++i) {
            // Widened to int first, so the magnitude of -32768 is 32768 and does not overflow.
            // With nothing read the peak stays 0.
            peak = std::max(peak, std::abs(int(samples[i])));
        }
        total += read;
    }
    return {total, peak};
}

TEST_F(DataSetCheck, FilmsCarryAudibleSoundAsLongAsTheirPictures) {
    constexpr int kRate = 22050;
    // 22050 / 25 = 882 samples of sound go with one picture, without a remainder.
    constexpr size_t kPerPicture = kRate / 25;
    for (const FileRecord* file : Generated({"film"})) {
        platform::FilmDecoder film;
        ASSERT_EQ(film.Open(DataFileHostPath(file->path), {.audioRate = kRate, .audioChannels = 1}),
                  platform::FilmResult::Ok)
            << file->path;
        EXPECT_EQ(film.Info().audioCodec, "pcm_s16le") << file->path;
        ASSERT_TRUE(film.HasAudio()) << file->path;
        // Heard from the first second on.
        std::vector<int16_t> opening(kRate);
        const auto [heard, peak] = ReadSound(film, opening);
        EXPECT_EQ(heard, opening.size()) << file->path;
        // The loudest sample must pass 3276, a tenth of full scale.
        EXPECT_GT(peak, 32767 / 10) << file->path << " is all but silent";
        // The sound ends with the last picture: its share is all that is left there.
        const int frames = file->attributes.Number("frames");
        ASSERT_EQ(film.SeekToFrame(frames - 1), platform::FilmResult::Ok) << file->path;
        ASSERT_EQ(film.DecodeFrame(), platform::FilmResult::Ok) << file->path;
        // Room for four pictures' worth, 3528 samples, though 882 are expected: sound running on
        // past the last picture would then be counted and fail the comparison.
        std::vector<int16_t> ending(4 * kPerPicture);
        EXPECT_EQ(ReadSound(film, ending).first, kPerPicture) << file->path;
    }
}

// Backdrops and the font need the display's surfaces.
class DataSetDisplayCheck : public DataSetCheck {
protected:
    // Runs once for the suite: the tests share one window, while the display on it is set up and
    // shut down around each test.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::InitVideo());
        ASSERT_TRUE(platform::CreateMainWindow("Data set check", 0, 0, 640, 480));
    }

    void SetUp() override {
        DataSetCheck::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here before the display is started.
        if (!IsSkipped()) {
            ASSERT_TRUE(GSI_DDInit(0, 0, 640, 480, 16));
        }
    }

    void TearDown() override {
        // Undone in reverse order: the backdrop's surface goes before the display it was made for,
        // and the folder is restored last. This also runs after a skipped set-up.
        ReleaseBackdrop();
        GSI_DDShutDown();
        DataSetCheck::TearDown();
    }
};

TEST_F(DataSetDisplayCheck, ImagesLoadAsFullScreenBackdrops) {
    for (const FileRecord* file : Generated({"image", "bitmap"})) {
        const test::FatalResult fatal = test::CatchFatal(
            [&] { EXPECT_TRUE(GSI_LoadBackdrop(file->path, 640, 480)) << file->path; });
        ASSERT_FALSE(fatal.raised) << fatal.text;
        // Must stop here on null, as the size checks below go through the pointer.
        ASSERT_NE(GSI_BackdropSurface(), nullptr);
        EXPECT_EQ(GSI_BackdropSurface()->Width(), 640) << file->path;
        EXPECT_EQ(GSI_BackdropSurface()->Height(), 480) << file->path;
        // Bitmaps are also read with LoadDIB, a second way in that must give the same size as the
        // backdrop loader.
        if (file->kind == "bitmap") {
            const auto splash = LoadDIB(file->path);
            ASSERT_TRUE(splash) << file->path;
            EXPECT_EQ(splash->width, 640) << file->path;
            EXPECT_EQ(splash->height, 480) << file->path;
        }
        // Released before the next file, so that a load which leaves no surface cannot pass on the
        // size of the previous one.
        ReleaseBackdrop();
    }
}

TEST_F(DataSetDisplayCheck, FontDrawsEveryListedCharacter) {
    for (const FileRecord* file : Generated({"font"})) {
        CFont font;
        const test::FatalResult fatal =
            test::CatchFatal([&] { font.LoadFont(file->path.c_str()); });
        ASSERT_FALSE(fatal.raised) << fatal.text;
        // The height the font reports is checked against the record, which also names the range of
        // characters tried below.
        EXPECT_EQ(font.LineHeight(), file->attributes.Number("height")) << file->path;
        // Every character but the space has ink.
        for (int code = file->attributes.Number("first"); code <= file->attributes.Number("last");
             ++code) {
            if (code == ' ') {
                continue;
            }
            // Drawn as a string of one character, so a failure points to a single code and no
            // neighbour's ink can cover for a blank one.
            const std::u16string text(1, char16_t(code));
            EXPECT_TRUE(font.DrawText(*g_GSIDisplay.back, 20, 40, 0xFFFFFF, nullptr, text))
                << file->path << " character " << code;
        }
    }
}

} // namespace
