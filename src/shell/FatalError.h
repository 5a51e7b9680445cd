// The one way the game gives up: a "Critical Error" box, then the end of the
// process with status 1 and every setting written back.
#pragma once

inline constexpr int kFatalErrorCapacity = 512;

[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests replace the box-and-exit with a hook that must not return (it throws
// or ends the process). The hook receives the formatted text, "\n" included.
using FatalErrorHook = void (*)(const char* text);
FatalErrorHook SetFatalErrorHook(FatalErrorHook hook);
