/*
 * Offers a box to the hook, then to SDL, then to standard error, and stops at the first that takes
 * it.
 */
#include "platform/MessageBox.h"

#include "platform/HookSlot.h"

#include <cstdio>
#include <utility>

#include <SDL.h>

namespace platform {

namespace {

HookSlot<MessageBoxHook> s_hook;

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
    return s_hook.Swap(std::move(hook));
}

void ShowMessageBox(const char* text, const char* caption, MessageBoxIcon icon) {
    // With a hook set, SDL is never reached, so nothing waits for a user.
    if (const MessageBoxHook hook = s_hook.Current()) {
        hook(MessageBoxRecord{text, caption, icon});
        return;
    }
    // SDL answers 0 once the box was shown; anything else, as without a display, falls through to
    // the text below.
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), caption, text, nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
}

} // namespace platform
