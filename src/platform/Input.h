// The keyboard and mouse as the game polls them: DirectInput-style devices
// that must be acquired, answer immediate state snapshots (DIK-indexed key
// bytes, relative mouse motion since the last read) and report loss when the
// window gives up the focus. Fed from SDL events on the main thread, read by
// the game thread. Result codes use DirectInput's numbering.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

using InputResult = uint32_t;
inline constexpr InputResult kInputOk = 0x00000000;
inline constexpr InputResult kInputAccessDenied = 0x80070005; // not in the foreground
inline constexpr InputResult kInputNotAcquired = 0x8007000C;
inline constexpr InputResult kInputLost = 0x8007001E;

enum class InputDevice : uint8_t { Keyboard, Mouse };

// Bit 0x80 of a key byte is set while the key is down.
using KeyboardState = std::array<uint8_t, 256>;

// Motion and wheel since the previous read; buttons 0 left, 1 right,
// 2 middle, 3 first extra (0x80 while down).
struct MouseState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    std::array<uint8_t, 4> buttons{};
};
static_assert(sizeof(MouseState) == 16);

// Fresh devices, neither acquired, no pending motion or injected faults.
void OpenInputDevices();
// Unacquires both devices.
void CloseInputDevices();

// kInputOk, or kInputAccessDenied while the window lacks the focus.
InputResult AcquireInputDevice(InputDevice device);
void UnacquireInputDevice(InputDevice device);

// Leave the output untouched unless they answer kInputOk: kInputNotAcquired
// before the first acquire, kInputLost after the focus went away.
InputResult GetKeyboardState(KeyboardState& keys);
InputResult GetMouseState(MouseState& mouse);

// The changes the window's mouse events make, for input that comes from
// elsewhere (a robot, a replay), from any thread: motion piles up until the
// next read; buttons are numbered as in MouseState, others are ignored.
void FeedMouseMotion(int32_t dx, int32_t dy);
void FeedMouseButton(int button, bool down);

// Fault injection for tests: the next call of that kind on that device
// answers result instead of doing its work.
enum class InputCall : uint8_t { GetState, Acquire };
void InjectInputResult(InputDevice device, InputCall call, InputResult result);

} // namespace platform
