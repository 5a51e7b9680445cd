/*
 * Keeps one fault for the whole process in an atomic, so threads set and read it without a lock.
 */
#include "platform/AudioFault.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<AudioFault> s_fault{AudioFault::None};

} // namespace

void SetAudioFault(AudioFault fault) {
    s_fault.store(fault, std::memory_order_release);
}

AudioFault CurrentAudioFault() {
    return s_fault.load(std::memory_order_acquire);
}

} // namespace platform
