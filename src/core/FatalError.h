// The one way the game gives up: a "Critical Error" box, then the end of the
// process with status 1 and every setting written back. Exception reports
// turn a processor fault into such an error.
#pragma once

#include "platform/Faults.h"

inline constexpr int kFatalErrorCapacity = 512;

[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The exception's name and what it means, then the faulting address. The
// context names the guarded place and is not shown.
[[noreturn]] void ReportException(const char* context, const platform::Fault& fault);

// The two-line text for an exception code (without the address line).
const char* ExceptionText(uint32_t code);

// Tests replace the box-and-exit with a hook that must not return (it throws
// or ends the process). The hook receives the formatted text, "\n" included.
using FatalErrorHook = void (*)(const char* text);
FatalErrorHook SetFatalErrorHook(FatalErrorHook hook);

// The application's closing step after the box (the shell ends its message
// pump through it); none until the shell installs one.
using FatalErrorCloser = void (*)();
FatalErrorCloser SetFatalErrorCloser(FatalErrorCloser closer);
