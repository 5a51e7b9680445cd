#include "core/TickCounter.h"

#include <atomic>

namespace {
// Advanced by the game thread, read by whoever posts a message.
constinit std::atomic<uint32_t> s_tickCounter{0};
} // namespace

uint32_t GetTickCounter() {
    return s_tickCounter.load(std::memory_order_acquire);
}

void AdvanceTickCounter() {
    s_tickCounter.fetch_add(1, std::memory_order_acq_rel);
}
