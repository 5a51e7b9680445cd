#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>

#include <SDL.h>

namespace platform {

namespace {

std::mutex s_hookMutex;
MessageBoxHook s_hook;

Uint32 SdlFlags(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Information:
        break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(s_hookMutex);
    std::swap(s_hook, hook);
    return hook;
}

void ShowMessageBox(const char* text, const char* caption, MessageBoxIcon icon) {
    MessageBoxHook hook;
    {
        std::lock_guard lock(s_hookMutex);
        hook = s_hook;
    }
    if (hook) {
        hook(MessageBoxRecord{text, caption, icon});
        return;
    }
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), caption, text, nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
}

} // namespace platform
