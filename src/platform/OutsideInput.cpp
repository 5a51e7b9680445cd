/*
 * Lets an installed tap replace live values on their way to the game. OutsidePass marks its thread
 * as the one running a pass and latches the tap's clock for it; the Tap functions for devices and
 * sounds consult the tap only on that thread and otherwise return the live value unchanged.
 */
#include "platform/OutsideInput.h"

#include "platform/Clock.h"

#include <atomic>
#include <thread>

namespace platform {

namespace {

// Not owned: the installer keeps the tap alive until it is removed and no pass uses it.
std::atomic<IOutsideInput*> s_tap{nullptr};
// The thread whose pass is under way; others are not the game's.
std::atomic<std::thread::id> s_passThread{};

IOutsideInput* PassTap() {
    IOutsideInput* tap = s_tap.load(std::memory_order_acquire);
    return tap && s_passThread.load(std::memory_order_acquire) == std::this_thread::get_id()
               ? tap
               : nullptr;
}

void LatchClock(IOutsideInput& tap) {
    LatchThreadClock(tap.Clock(HostClock()));
}

} // namespace

void SetOutsideInput(IOutsideInput* tap) {
    s_tap.store(tap, std::memory_order_release);
}

bool IsOutsideInputTapped() {
    return s_tap.load(std::memory_order_acquire) != nullptr;
}

// The tap is read once and kept, so BeginPass and EndPass reach the same object even if s_tap
// changes in between.
OutsidePass::OutsidePass() : m_tap(s_tap.load(std::memory_order_acquire)) {
    if (!m_tap) {
        return;
    }
    s_passThread.store(std::this_thread::get_id(), std::memory_order_release);
    m_tap->BeginPass();
    LatchClock(*m_tap);
}

OutsidePass::~OutsidePass() {
    if (!m_tap) {
        return;
    }
    // EndPass still runs with the clock latched and the thread marked.
    m_tap->EndPass();
    UnlatchThreadClock();
    // A default id equals no running thread's, so PassTap answers null between passes.
    s_passThread.store(std::thread::id(), std::memory_order_release);
}

void OutsidePass::AfterWait() {
    if (m_tap) {
        LatchClock(*m_tap);
    }
}

uint32_t OutsidePass::SoundServices(uint32_t live) {
    return m_tap ? m_tap->SoundServices(live) : live;
}

InputResult TapKeyboard(InputResult live, KeyboardState& keys) {
    IOutsideInput* tap = PassTap();
    return tap ? tap->Keyboard(live, keys) : live;
}

InputResult TapMouse(InputResult live, MouseState& mouse) {
    IOutsideInput* tap = PassTap();
    return tap ? tap->Mouse(live, mouse) : live;
}

InputResult TapAcquire(InputDevice device, InputResult live) {
    IOutsideInput* tap = PassTap();
    return tap ? tap->Acquire(device, live) : live;
}

bool TapSoundEnd(bool live) {
    IOutsideInput* tap = PassTap();
    return tap ? tap->SoundEnd(live) : live;
}

// No thread check here: messages come between passes, when no thread is marked.
bool TapWindowMessage(const Message& message) {
    IOutsideInput* tap = s_tap.load(std::memory_order_acquire);
    return tap ? tap->WindowMessage(message) : true;
}

} // namespace platform
