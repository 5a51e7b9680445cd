// Fatal errors and exception reports: the texts, the cut to the buffer, and
// (in child processes) the box, the exit status and a real fault in a tick.
#include "core/FatalError.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "shell/ExceptionGuard.h"
#include "shell/GameThread.h"
#include "shell/ShellState.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// In a child process the box goes to standard error, where the test reads it.
void BoxToStandardError() {
    platform::SetMessageBoxHook([](const platform::MessageBoxRecord& box) {
        std::fprintf(stderr, "[%s] %s", box.caption.c_str(), box.text.c_str());
    });
}

TEST(ExceptionReport, NamesTheExceptionExplainsItAndGivesTheAddress) {
    const struct {
        uint32_t code;
        const char* firstLine;
    } cases[] = {
        {platform::kExceptionAccessViolation, "EXCEPTION_ACCESS_VIOLATION"},
        {platform::kExceptionIntDivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {platform::kExceptionFltStackCheck, "EXCEPTION_FLT_STACK_CHECK"},
        {platform::kExceptionDatatypeMisalignment, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {platform::kExceptionPrivInstruction, "EXCEPTION_PRIV_INSTRUCTION"},
        {platform::kExceptionIllegalInstruction, "UNRECOGNISED EXCEPTION"},
        {0x12345678, "UNRECOGNISED EXCEPTION"},
    };
    for (const auto& entry : cases) {
        const auto fatal = test::CatchFatal([&] {
            ReportException("Game Thread Exception", {entry.code, 0x4a3bf0});
        });
        ASSERT_TRUE(fatal.raised);
        const std::string& text = fatal.text;
        EXPECT_EQ(text.substr(0, text.find('\n')), entry.firstLine);
        const size_t second = text.find('\n') + 1;
        const size_t third = text.find('\n', second);
        EXPECT_GT(third, second + 10) << "an explanation line: " << text;
        EXPECT_EQ(text.substr(third), "\n EIP = 0x4a3bf0\n");
    }
    EXPECT_STREQ(ExceptionText(0), "UNRECOGNISED EXCEPTION\nHaven't got a clue what happened");
}

TEST(FatalError, LongMessagesAreCutToTheBuffer) {
    const std::string longName(2000, 'x');
    const auto fatal = test::CatchFatal([&] { FatalError("Cannot open %s", longName.c_str()); });
    ASSERT_EQ(fatal.text.size(), size_t(kFatalErrorCapacity - 1));
    EXPECT_EQ(fatal.text.substr(0, 12), "Cannot open ");
    EXPECT_EQ(fatal.text.back(), '\n');
    EXPECT_TRUE(fatal.quitRequested);
}

// A game thread whose first tick writes where nothing is mapped.
void RunFaultingTick() {
    BoxToStandardError();
    InstallExceptionReports();
    platform::UseVirtualClock(0);
    g_Shell.m_callbacks = {[] {},
                           [] {
                               static volatile uintptr_t unmapped = 16;
                               *reinterpret_cast<volatile int*>(unmapped) = 1;
                           },
                           [] {}, [] {}};
    g_Shell.m_running = true;
    platform::Thread game;
    game.Start(GameThreadMain);
    // The report ends the process; the wait only has to outlast it, which
    // under the thread sanitizer on a busy machine takes many seconds.
    game.Join(600000);
}

using FatalErrorDeathTest = testing::Test;

TEST_F(FatalErrorDeathTest, DuringStartUpShowsTheBoxWritesTheSettingsAndExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child re-runs this program, so it keeps its settings here.
    test::TempDir folder;
    setenv("TYKELET_SETTINGS", (folder / "settings.reg").c_str(), 1);
    EXPECT_EXIT(
        {
            BoxToStandardError();
            g_GameFrequency = 31;
            FatalError("Problem creating Instance of %s", "DirectSound");
        },
        testing::ExitedWithCode(1),
        "\\[Critical Error\\] Problem creating Instance of DirectSound\n");
    EXPECT_NE(
        test::ReadFileBytes(folder / "settings.reg").find("\"Game Frequency\"=dword:0000001f"),
        std::string::npos);
}

TEST_F(FatalErrorDeathTest, AccessViolationInATickIsReportedWithItsAddress) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunFaultingTick(), testing::ExitedWithCode(1),
                "\\[Critical Error\\] EXCEPTION_ACCESS_VIOLATION\n[^\n]+\n EIP = 0x[0-9a-f]+\n");
}

} // namespace
