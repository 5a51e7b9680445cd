/*
 * Keeps the flags in atomics; the release store pairs with the acquire load, so a reader that sees
 * the quit also sees what was written before it.
 */
#include "core/AppState.h"

std::atomic<bool> g_AppActive{true};

namespace {
std::atomic<bool> s_quit{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag is set from signal handlers");
} // namespace

void RequestQuit() {
    s_quit.store(true, std::memory_order_release);
}

bool IsQuitRequested() {
    return s_quit.load(std::memory_order_acquire);
}
