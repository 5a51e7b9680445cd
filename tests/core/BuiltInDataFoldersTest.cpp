// The built-in data folders: the data set installed beside the program wins,
// and every other program location falls back to the build's data set.
#include "core/BuiltInDataFolders.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(BuiltInDataFolders, TheDataSetInstalledBesideTheProgramIsFoundByItsPlainPath) {
    test::TempDir prefix;
    const fs::path data = (prefix / "bin" / TYKELET_INSTALLED_DATA_DIR).lexically_normal();
    fs::create_directories(data);
    const DataFolders folders = BuiltInDataFolders(prefix / "bin/Tykelet");
    EXPECT_EQ(folders.install, (data / "install").string());
    EXPECT_EQ(folders.cd, (data / "cd").string());
    // No "bin/.." in what the settings file will show.
    EXPECT_EQ(folders.install.find(".."), std::string::npos) << folders.install;
}

TEST(BuiltInDataFolders, WithoutADataFolderBesideTheProgramTheBuildsDataSetIsTaken) {
    test::TempDir installed;
    fs::create_directories((installed / "bin" / TYKELET_INSTALLED_DATA_DIR).lexically_normal());
    test::TempDir broken;
    broken.Write((fs::path("bin") / TYKELET_INSTALLED_DATA_DIR).lexically_normal(), "");
    const struct {
        const char* name;
        fs::path program;
    } cases[] = {
        {"program with no data beside it", installed / "elsewhere/bin/Tykelet"},
        {"a file in place of the data folder", broken / "bin/Tykelet"},
        {"location unknown", fs::path()},
        // Taken from the current folder, where a data set does lie, the
        // answer would change with it.
        {"relative program path", fs::path("bin/Tykelet")},
    };
    const test::CurrentFolder current(installed.Path());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const DataFolders folders = BuiltInDataFolders(test.program);
        EXPECT_EQ(folders.install, TYKELET_DEFAULT_INSTALL_PATH);
        EXPECT_EQ(folders.cd, TYKELET_DEFAULT_CD_PATH);
    }
}

} // namespace
