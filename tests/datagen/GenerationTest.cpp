// The generator program on a small subset: the same sources give the same
// bytes, and each file lands in the tree it belongs to. Runs the program, as
// the build does, so every run starts from a fresh process.
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// One backdrop, one click map, an effect, a music loop, speech, the credits,
// the subtitles.
const char* const kSubset[] = {"hotspot/quit",  "Localisation/newsaved.png",
                               "global/accept", "music/fmvlowcam",
                               "VOX/R_EX_1",    "credits.txt",
                               "subtitles.tsv"};

void Generate(const fs::path& out) {
    for (const char* only : kSubset) {
        const std::string command = std::string(TYKELET_DATAGEN_PROGRAM) + " --only '" + only +
                                    "' '" + out.string() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
}

std::vector<std::string> Files(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Two runs of the same subset (speech makes a run slow, so one test does both checks).
TEST(Generation, SubsetIsTheSameEachRunAndSplitIntoTheTwoTrees) {
    test::TempDir first;
    test::TempDir second;
    Generate(first.Path());
    Generate(second.Path());
    const std::vector<std::string> files = Files(first.Path());
    EXPECT_EQ(files, Files(second.Path()));
    for (const std::string& file : files) {
        EXPECT_EQ(test::ReadFileBytes(first / file), test::ReadFileBytes(second / file)) << file;
    }
    // Speech and films stay on the CD; everything else is in both trees.
    const std::vector<std::string> expected{"cd/SFX/global/accept.wav",
                                            "cd/SFX/music/fmvlowcam.wav",
                                            "cd/VOX/R_EX_1.wav",
                                            "cd/data/gfx/Localisation/credits.txt",
                                            "cd/data/gfx/Localisation/newsaved.png",
                                            "cd/data/gfx/Localisation/subtitles.tsv",
                                            "cd/data/gfx/hotspot/quit.png",
                                            "install/SFX/global/accept.wav",
                                            "install/SFX/music/fmvlowcam.wav",
                                            "install/data/gfx/Localisation/credits.txt",
                                            "install/data/gfx/Localisation/newsaved.png",
                                            "install/data/gfx/Localisation/subtitles.tsv",
                                            "install/data/gfx/hotspot/quit.png"};
    EXPECT_EQ(files, expected);
    // The subtitles are the speech lines' texts as they are written.
    EXPECT_EQ(test::ReadFileBytes(first / "install/data/gfx/Localisation/subtitles.tsv"),
              test::ReadFileBytes(fs::path(TYKELET_SOURCE_DIR) / "data/speech/USEnglish.tsv"));
}

} // namespace
