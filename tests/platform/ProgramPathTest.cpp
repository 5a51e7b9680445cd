// The running program's own file, which the data folders' defaults start from.
#include "platform/ProgramPath.h"

#include <filesystem>

#include <gtest/gtest.h>

TEST(ProgramPath, NamesThisTestProgramByItsAbsolutePath) {
    const std::filesystem::path path = platform::ProgramPath();
    ASSERT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::equivalent(path, TYKELET_BINARY_DIR "/bin/tests-platform"))
        << path;
}
