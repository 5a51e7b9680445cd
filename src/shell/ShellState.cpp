#include "shell/ShellState.h"

namespace {
std::atomic<bool> s_quit{false};
}

void RequestQuit() { s_quit.store(true, std::memory_order_release); }

bool IsQuitRequested() { return s_quit.load(std::memory_order_acquire); }
