// Modal message boxes for the few user-visible errors. Shown by SDL when a
// display exists, on standard error otherwise; tests capture them so nothing
// ever blocks an unattended run.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class MessageBoxIcon { Error, Warning, Information };

void ShowMessageBox(const char* text, const char* caption, MessageBoxIcon icon);

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    MessageBoxIcon icon;
};

// While a hook is set, boxes go to it instead of the user. Returns the
// previous hook.
using MessageBoxHook = std::function<void(const MessageBoxRecord&)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace platform
