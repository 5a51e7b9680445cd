#include "shell/FatalError.h"

#include "platform/MessageBox.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<FatalErrorHook> s_hook{nullptr};
}

FatalErrorHook SetFatalErrorHook(FatalErrorHook hook) { return s_hook.exchange(hook); }

void FatalError(const char* format, ...) {
    char text[kFatalErrorCapacity];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text - 1, format, args);
    va_end(args);
    // Cut to fit, leaving room for the final newline.
    const size_t used = length < 0 ? 0 : std::min<size_t>(size_t(length), sizeof text - 2);
    text[used] = '\n';
    text[used + 1] = '\0';

    RequestQuit();
    if (FatalErrorHook hook = s_hook.load()) {
        hook(text);
    }
    platform::ShowMessageBox(text, "Critical Error", platform::MessageBoxIcon::Error);
    // Other threads may still run: write the settings back here and end the
    // process without static destruction, which could race them.
    SaveAllSettings();
    std::fflush(nullptr);
    std::_Exit(1);
}
