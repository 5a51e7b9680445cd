// The game installed to a fresh prefix, as a user would install it, and
// started by a user with an empty home: it finds the installed data set with
// no setting changed, plays and ends cleanly.
#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The build is installed into one temporary folder and the game started from there with a second
// one as its home. The settings file the game leaves behind then shows which data set it found.
// Each stage needs the one before, so a failed install or a run that does not exit ends the test.
TEST(InstalledRun, AFreshHomePlaysFromTheInstalledDataSet) {
    if (!TYKELET_INSTALLS_DATA) {
        GTEST_SKIP() << "this build generates no data set, so installs none";
    }
    test::TempDir prefix;
    const auto install = platform::RunChild({TYKELET_CMAKE_COMMAND, "--install", TYKELET_BINARY_DIR,
                                             "--prefix", prefix.Path().string()},
                                            {}, 120000);
    ASSERT_TRUE(install.exited && install.exitStatus == 0) << install.output;
    // EXPECT lets the loop go on, so one run names every file that is absent.
    for (const char* file :
         {"bin/Tykelet", "share/tykelet/install/trie.dat", "share/tykelet/cd/autorun.inf",
          "share/applications/tykelet.desktop", "share/icons/hicolor/48x48/apps/tykelet.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }

    test::TempDir home;
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    // HOME and XDG_CONFIG_HOME name the same folder, which is why the settings are read below from
    // tykelet/settings.reg directly in the home and not from under .config.
    const std::vector<std::string> env = {
        "HOME=" + home.Path().string(),
        "XDG_CONFIG_HOME=" + home.Path().string(),
        "XDG_RUNTIME_DIR=" + (home / "run").string(),
        "XDG_DATA_HOME",
        "TYKELET_SETTINGS",
        "TYKELET_TRACE=" + (home / "trace.txt").string(),
        "TYKELET_VIRTUAL_CLOCK=1",
        "TYKELET_SCRIPT=30:close",
        "SDL_VIDEODRIVER=dummy",
        "SDL_AUDIODRIVER=dummy",
        "DISPLAY",
    };
    // The program is the copy under the prefix, not the one in the build folder, so that the
    // installed layout is what gets tried.
    const auto run = platform::RunChild({(prefix / "bin/Tykelet").string()}, env, 30000);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;

    const std::string settings = test::ReadFileBytes(home / "tykelet/settings.reg");
    const fs::path data = prefix / "share/tykelet";
    // Both paths must lie under the prefix; a game that had picked up the data set of the build
    // folder would fail here. The quotes are part of the text sought, so a longer path that merely
    // begins the same way does not match.
    for (const std::string& value : {"\"Install Path\"=\"" + (data / "install").string() + "\"",
                                     "\"CD Path\"=\"" + (data / "cd").string() + "\""}) {
        EXPECT_NE(settings.find(value), std::string::npos) << value << "\n" << settings;
    }
}

} // namespace
