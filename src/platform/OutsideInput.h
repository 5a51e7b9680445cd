// Where what reaches the game from outside the thread that runs its ticks
// enters it: the clock as the game reads it, the input devices' answers, the
// ends of sounds, the sound services the timer asked for and the window
// messages that change what the game sees. Normal play has no tap and lets
// the live values through; a recorder (which writes them down) or a replay
// (which answers the recorded ones instead) is installed by the play floor.
#pragma once

#include "platform/EventPump.h"
#include "platform/Input.h"

#include <cstdint>

namespace platform {

// Each call is made on the thread of the pass under way, between BeginPass
// and EndPass, except WindowMessage. A tap answers what the game is to see.
class IOutsideInput {
public:
    virtual ~IOutsideInput() = default;

    virtual void BeginPass() = 0;
    virtual void EndPass() = 0;
    virtual uint32_t Clock(uint32_t live) = 0;
    virtual InputResult Keyboard(InputResult live, KeyboardState& keys) = 0;
    virtual InputResult Mouse(InputResult live, MouseState& mouse) = 0;
    virtual InputResult Acquire(InputDevice device, InputResult live) = 0;
    virtual bool SoundEnd(bool live) = 0;
    virtual uint32_t SoundServices(uint32_t live) = 0;
    // Between two passes (the caller holds the lock the passes hold): answers
    // whether the message is to be handled.
    virtual bool WindowMessage(const Message& message) = 0;
};

// None removes it. Installed before the game's first pass, removed after
// its last.
void SetOutsideInput(IOutsideInput* tap);
bool IsOutsideInputTapped();

// A pass of game work: from here to its end the thread's clock reads as the
// tap says (latched, so one pass sees one time), and the tap's per-pass
// calls below are made. Without a tap it does nothing.
class OutsidePass {
public:
    OutsidePass();
    ~OutsidePass();
    OutsidePass(const OutsidePass&) = delete;
    OutsidePass& operator=(const OutsidePass&) = delete;

    // After the pass waited for its tick: the clock is read again.
    void AfterWait();
    // How many sound services the game thread runs now, of live that the
    // timer asked for since the last pass.
    uint32_t SoundServices(uint32_t live);

private:
    IOutsideInput* m_tap;
};

// The calls the input devices and the mixer make: the tap's answer when the
// caller runs the pass under way, else live.
InputResult TapKeyboard(InputResult live, KeyboardState& keys);
InputResult TapMouse(InputResult live, MouseState& mouse);
InputResult TapAcquire(InputDevice device, InputResult live);
bool TapSoundEnd(bool live);
bool TapWindowMessage(const Message& message);

} // namespace platform
