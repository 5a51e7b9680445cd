// How signals become exception codes, and where the presenter puts a frame.
#include "platform/Faults.h"
#include "platform/Presenter.h"

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The signal alone does not settle the code. SIGBUS is a misalignment with BUS_ADRALN but an
// access violation with BUS_ADRERR, and SIGFPE covers integer and floating-point faults as well as
// the array bounds of FPE_FLTSUB.
TEST(Faults, SignalsMapToTheExceptionCodes) {
    const struct {
        int signal, signalCode;
        uint32_t code;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, platform::kExceptionAccessViolation},
        {SIGSEGV, SEGV_ACCERR, platform::kExceptionAccessViolation},
        {SIGBUS, BUS_ADRALN, platform::kExceptionDatatypeMisalignment},
        {SIGBUS, BUS_ADRERR, platform::kExceptionAccessViolation},
        {SIGFPE, FPE_INTDIV, platform::kExceptionIntDivideByZero},
        {SIGFPE, FPE_INTOVF, platform::kExceptionIntOverflow},
        {SIGFPE, FPE_FLTDIV, platform::kExceptionFltDivideByZero},
        {SIGFPE, FPE_FLTINV, platform::kExceptionFltInvalidOperation},
        {SIGFPE, FPE_FLTSUB, platform::kExceptionArrayBoundsExceeded},
        {SIGILL, ILL_PRVOPC, platform::kExceptionPrivInstruction},
        {SIGILL, ILL_ILLOPC, platform::kExceptionIllegalInstruction},
        {SIGTRAP, TRAP_BRKPT, platform::kExceptionBreakpoint},
        {SIGTRAP, TRAP_TRACE, platform::kExceptionSingleStep},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(platform::ExceptionCodeForSignal(entry.signal, entry.signalCode), entry.code)
            << entry.signal << "/" << entry.signalCode;
    }
}

TEST(Presenter, FramesAreCentredAtTheLargestIntegerScaleThatFits) {
    // From 640 by 480 up the scale is a whole number: 1920 by 1080 allows 3 across but 2.25 down,
    // so 2 is used, and the margins are (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. Smaller
    // windows shrink the frame by the tighter ratio instead: 640 by 400 gives 400 / 480, so 533
    // wide, with x at 53 after dropping the half.
    const struct {
        int width, height;
        platform::FrameRect expected;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},     {1920, 1080, {320, 60, 1280, 960}},
        {1280, 1024, {0, 32, 1280, 960}}, {800, 600, {80, 60, 640, 480}},
        {320, 240, {0, 0, 320, 240}},     {600, 480, {0, 15, 600, 450}},
        {640, 400, {53, 0, 533, 400}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(platform::FitFrame(entry.width, entry.height, 640, 480), entry.expected)
            << entry.width << "x" << entry.height;
    }
}

} // namespace
