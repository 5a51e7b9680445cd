// The real game program on a 5-5-5 display, headless: switched away from and
// back to, it restores its display in full and ends cleanly.
#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The script takes the focus away at 5, gives it back at 8 and closes the game at 30, so one run
// covers the whole switch. The evidence is the trace file, read only once the child has ended.
TEST(DisplayRun, A555DisplayIsRestoredAfterTheGameIsSwitchedBackTo) {
    test::TempDir home;
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    const std::vector<std::string> env = {
        "XDG_RUNTIME_DIR=" + (home / "run").string(),
        "TYKELET_SETTINGS=" + (home / "settings.reg").string(),
        "TYKELET_TRACE=" + (home / "trace.txt").string(),
        "TYKELET_SCRIPT=5:focus-lost,8:focus-gained,30:close",
        "TYKELET_VIRTUAL_CLOCK=1",
        "TYKELET_DISPLAY_555=1",
        "SDL_VIDEODRIVER=dummy",
        "SDL_AUDIODRIVER=dummy",
        "DISPLAY",
    };
    const auto run = platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"}, env, 30000);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const std::string trace = test::ReadFileBytes(home / "trace.txt");
    // The two lines are sought as one text, so the display restore must directly follow the entry.
    // ASSERT, because the position found is where the next search starts.
    const size_t enter = trace.find("GSI_DXRestore Enter\nGSI_DDRestore()\n");
    ASSERT_NE(enter, std::string::npos) << trace;
    EXPECT_NE(trace.find("GSI_DXRestore Finished\n", enter), std::string::npos) << trace;
    // DirectDraw's error names begin with DDERR_; none may appear anywhere in the trace, before
    // the switch or after it.
    EXPECT_EQ(trace.find("DDERR_"), std::string::npos) << trace;
}

} // namespace
