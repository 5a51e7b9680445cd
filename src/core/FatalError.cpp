/*
 * Ends the program with a message. FatalError formats the text into a fixed stack buffer, requests
 * the quit, then goes through hook, box and closer before it saves the settings and exits.
 * ReportException feeds it the text that ExceptionText finds for a fault code. The hook and the
 * closer are process-wide pointers that may be swapped at run time.
 */
#include "core/FatalError.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Atomic because any thread may fail while another installs a hook; null means none is installed.
std::atomic<FatalErrorHook> s_hook{nullptr};
std::atomic<FatalErrorCloser> s_closer{nullptr};

struct ExceptionEntry {
    uint32_t code;
    const char* text;
};

// Each text holds the name, a line break and one sentence, so ReportException can add the address
// as a third line.
constexpr ExceptionEntry kExceptionTexts[] = {
    {platform::kExceptionDatatypeMisalignment,
     "EXCEPTION_DATATYPE_MISALIGNMENT\nData was read or written at an address not aligned for "
     "its type."},
    {platform::kExceptionBreakpoint,
     "EXCEPTION_BREAKPOINT\nThe program reached a breakpoint instruction."},
    {platform::kExceptionSingleStep,
     "EXCEPTION_SINGLE_STEP\nThe program stopped after one traced instruction."},
    {platform::kExceptionAccessViolation,
     "EXCEPTION_ACCESS_VIOLATION\nThe program read or wrote memory it has no access to."},
    {platform::kExceptionNoncontinuable,
     "EXCEPTION_NONCONTINUABLE_EXCEPTION\nThe program tried to go on after an exception that "
     "does not allow it."},
    {platform::kExceptionArrayBoundsExceeded,
     "EXCEPTION_ARRAY_BOUNDS_EXCEEDED\nAn index lay outside the bounds of its array."},
    {platform::kExceptionFltDenormalOperand,
     "EXCEPTION_FLT_DENORMAL_OPERAND\nA floating-point operand was too small to be represented "
     "normally."},
    {platform::kExceptionFltDivideByZero,
     "EXCEPTION_FLT_DIVIDE_BY_ZERO\nA floating-point value was divided by zero."},
    {platform::kExceptionFltInexactResult,
     "EXCEPTION_FLT_INEXACT_RESULT\nA floating-point result could not be represented exactly."},
    {platform::kExceptionFltInvalidOperation,
     "EXCEPTION_FLT_INVALID_OPERATION\nAn arithmetic operation was given operands it cannot "
     "work on."},
    {platform::kExceptionFltOverflow,
     "EXCEPTION_FLT_OVERFLOW\nA floating-point result was too large for its type."},
    {platform::kExceptionFltStackCheck,
     "EXCEPTION_FLT_STACK_CHECK\nThe floating-point register stack overflowed or underflowed."},
    {platform::kExceptionFltUnderflow,
     "EXCEPTION_FLT_UNDERFLOW\nA floating-point result was too small for its type."},
    {platform::kExceptionIntDivideByZero,
     "EXCEPTION_INT_DIVIDE_BY_ZERO\nAn integer was divided by zero."},
    {platform::kExceptionIntOverflow,
     "EXCEPTION_INT_OVERFLOW\nAn integer result was too large for its type."},
    {platform::kExceptionPrivInstruction,
     "EXCEPTION_PRIV_INSTRUCTION\nThe program ran an instruction reserved for the system."},
};

constexpr char kUnrecognisedException[] =
    "UNRECOGNISED EXCEPTION\nHaven't got a clue what happened";

} // namespace

FatalErrorHook SetFatalErrorHook(FatalErrorHook hook) {
    // Handing back the previous hook lets a caller restore it afterwards.
    return s_hook.exchange(hook);
}

FatalErrorCloser SetFatalErrorCloser(FatalErrorCloser closer) {
    return s_closer.exchange(closer);
}

void FatalError(const char* format, ...) {
    char text[kFatalErrorCapacity];
    va_list args;
    va_start(args, format);
    // One byte is held back for the newline: of the 512 bytes vsnprintf is offered 511, so it
    // writes at most 510 characters and a zero.
    const int length = std::vsnprintf(text, sizeof text - 1, format, args);
    va_end(args);
    // Cut to fit, leaving room for the final newline.
    const size_t used = length < 0 ? 0 : std::min<size_t>(size_t(length), sizeof text - 2);
    // vsnprintf answers the length it wanted, not what it wrote, hence the clamp: a 600-character
    // message gives used = 510, the newline at 510 and the zero at 511. A negative answer means a
    // formatting error and leaves only the newline.
    text[used] = '\n';
    text[used + 1] = '\0';

    RequestQuit();
    // A hook that throws leaves the function here, so the box, the closer, the saving of settings
    // and the exit are all skipped. The quit request above has already been made by then.
    if (FatalErrorHook hook = s_hook.load()) {
        hook(text);
    }
    platform::ShowMessageBox(text, "Critical Error", platform::MessageBoxIcon::Error);
    if (FatalErrorCloser closer = s_closer.load()) {
        closer();
    }
    // Other threads may still run: write the settings back here and end the
    // process without static destruction, which could race them.
    SaveAllSettings();
    // _Exit need not flush stdio buffers, so pending output of every open stream is written out
    // first.
    std::fflush(nullptr);
    std::_Exit(1);
}

const char* ExceptionText(uint32_t code) {
    // A linear search is enough for a short table read only when reporting a fault; a code without
    // an entry gets the fallback text.
    const auto found = std::ranges::find(kExceptionTexts, code, &ExceptionEntry::code);
    return found == std::end(kExceptionTexts) ? kUnrecognisedException : found->text;
}

void ReportException(const char*, const platform::Fault& fault) {
    FatalError("%s\n EIP = 0x%" PRIxPTR, ExceptionText(fault.code), fault.address);
}
