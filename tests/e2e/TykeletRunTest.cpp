// The real game program, started headless in a child process: it ticks,
// is switched away from and back to, is closed, and ends cleanly.
#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// A final newline adds no empty entry, so back() is the last line written; empty text gives an
// empty vector.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Matches whole lines only. A missing line gives npos, the largest size_t, so in a "less than"
// check it fails on the left but passes on the right.
size_t Position(const std::vector<std::string>& lines, std::string_view line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? std::string::npos : size_t(found - lines.begin());
}

struct RunCase {
    const char* name;
    const char* clock; // TYKELET_VIRTUAL_CLOCK, or nullptr for the real clock
};

// GoogleTest finds this by argument lookup and shows the case's name instead of the struct's raw
// bytes.
void PrintTo(const RunCase& param, std::ostream* out) {
    *out << param.name;
}

class TykeletRun : public testing::TestWithParam<RunCase> {};

TEST_P(TykeletRun, TicksIsClosedAndShutsDownInOrder) {
    test::TempDir home;
    std::filesystem::create_directories(home / "run");
    // The XDG rules want the runtime directory open to its owner alone; this call replaces the
    // whole mode, giving 0700.
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    // A changed setting survives the run, and every setting is written back.
    home.Write("settings.reg",
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\"
               "Tollbury Tykelet\\1.00.000]\r\n\"Game Frequency\"=dword:00000032\r\n");
    std::vector<std::string> env = {
        "XDG_RUNTIME_DIR=" + (home / "run").string(),
        "TYKELET_SETTINGS=" + (home / "settings.reg").string(),
        "TYKELET_TRACE=" + (home / "trace.txt").string(),
        "TYKELET_SCRIPT=5:focus-lost,8:focus-gained,20:close",
        "SDL_VIDEODRIVER=dummy",
        "SDL_AUDIODRIVER=dummy",
        "DISPLAY",
        "TYKELET_VIRTUAL_CLOCK",
    };
    // The clock's entry must stay last in the list, since back() is what gets extended: "1" makes
    // it TYKELET_VIRTUAL_CLOCK=1, while nullptr leaves the bare name.
    if (GetParam().clock) {
        env.back() += std::string("=") + GetParam().clock;
    }
    const auto run = platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"}, env, 30000);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;

    const auto lines = LinesOf(test::ReadFileBytes(home / "trace.txt"));
    // Stops here on an empty trace, as front() and back() need at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "MultithreadGame::Pause(1)");
    EXPECT_LT(Position(lines, "ForceMode - 640 by 480 16 BPP Windowed"),
              Position(lines, "Win95DeskTop::OnActivateApp Off"));
    const size_t pump = Position(lines, "Main shell GetMessage():: Quit message posted");
    const size_t gameOver = Position(lines, "WMultithreadGame::GameOver Quit message posted");
    // Both positions must be real before the comparison below: with pump known to be found, that
    // check also proves the "Off" line is there. The order of pump and gameOver is left open.
    ASSERT_NE(pump, std::string::npos);
    ASSERT_NE(gameOver, std::string::npos);
    EXPECT_LT(Position(lines, "Win95DeskTop::OnActivateApp Off"), pump);
    EXPECT_EQ(lines.back(), "GameThread terminating code 2");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No Timer event yet!"), 0);

    const std::string settings = test::ReadFileBytes(home / "settings.reg");
    // Only the first value, 0x32 or 50, was in the file beforehand; the other three can only come
    // from the program's write.
    for (const char* value :
         {"\"Game Frequency\"=dword:00000032", "\"Language\"=\"USEnglish\"",
          "\"Run in a Window\"=dword:00000000", "\"Mouse at Constant Rate\"=dword:00000000"}) {
        EXPECT_NE(settings.find(value), std::string::npos) << value << "\n" << settings;
    }
}

// The lambda's result ends each test's name, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Clocks, TykeletRun,
                         testing::Values(RunCase{"VirtualClock", "1"},
                                         RunCase{"RealClock", nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
