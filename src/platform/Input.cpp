/*
 * Keeps one keyboard and mouse state behind a mutex: SDL events and the Feed functions write it,
 * and the Get functions poll it. A read succeeds only while its device is acquired. Losing the
 * focus turns acquired devices into lost ones, and acquiring is denied until the focus returns.
 * Keys and buttons hold their current level, while motion and wheel add up until a mouse read
 * takes them. Results of acquiring and reading pass through the Tap functions after the lock is
 * released, and these may change the answer.
 */
#include "platform/Input.h"

#include "platform/Cursor.h"
#include "platform/InputEvents.h"
#include "platform/InputScancodes.h"
#include "platform/OutsideInput.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include <SDL.h>

namespace platform {

namespace {

// One notch of the wheel, in the units the game's mouse reports.
constexpr int32_t kWheelDelta = 120;

struct Device {
    bool acquired = false;
    bool lost = false; // acquired when the focus went away
    // Indexed by InputCall. The next call of that kind takes the result and empties the slot, so
    // one injection answers one call.
    std::optional<InputResult> injected[2];
};

// The mutex guards every other member; helpers that take an InputState& expect the caller to hold
// it.
struct InputState {
    std::mutex mutex;
    bool focused = true; // the window is created in the foreground
    KeyboardState keys{};
    MouseState mouse{};
    Device devices[2];

    Device& Of(InputDevice device) { return devices[static_cast<int>(device)]; }
};

InputState& State() {
    static InputState state;
    return state;
}

// Motion piles up between polls; saturate rather than wrap.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    // Added in 64 bits, so the sum cannot wrap before the clamp: 2147483637 + 120 gives
    // 2147483757, stored as 2147483647.
    const int64_t sum = a + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::optional<InputResult> TakeInjected(Device& device, InputCall call) {
    return std::exchange(device.injected[static_cast<int>(call)], std::nullopt);
}

// Buttons are left alone: they are levels, and one still held must show in the next read too.
void ForgetMotion(MouseState& mouse) {
    mouse.x = 0;
    mouse.y = 0;
    mouse.wheel = 0;
}

// Hands the state to take unless the device is not readable or a fault was
// injected.
template <typename Take>
InputResult ReadDevice(InputDevice which, Take take) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    Device& device = state.Of(which);
    // Comes before the acquired check, so a fault also answers for a device that is not acquired.
    // take does not run then, and unread motion waits for the next read.
    if (const auto injected = TakeInjected(device, InputCall::GetState)) {
        return *injected;
    }
    if (!device.acquired) {
        return device.lost ? kInputLost : kInputNotAcquired;
    }
    take(state);
    return kInputOk;
}

// SDL's button numbers (1 left, 2 middle, 3 right, 4 first extra) to ours.
std::optional<int> ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return std::nullopt;
    }
}

// Foreground devices: leaving the foreground loses them and whatever was held.
void SetFocus(InputState& state, bool focused) {
    state.focused = focused;
    if (!focused) {
        for (Device& device : state.devices) {
            // A second focus loss finds acquired already false, so the earlier lost must be
            // carried over.
            device.lost = device.lost || device.acquired;
            device.acquired = false;
        }
        // A release made while another window has the focus may never arrive here, which would
        // leave the key or button stuck down.
        state.keys.fill(0);
        state.mouse = MouseState{};
    }
    // Without SDL's video subsystem only the state above changes.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetRelativeMouseMode(focused ? SDL_TRUE : SDL_FALSE);
    }
}

void AddMotion(InputState& state, int64_t dx, int64_t dy) {
    state.mouse.x = SaturatingAdd(state.mouse.x, dx);
    state.mouse.y = SaturatingAdd(state.mouse.y, dy);
}

void SetButton(InputState& state, int button, bool down) {
    if (button >= 0 && size_t(button) < state.mouse.buttons.size()) {
        state.mouse.buttons[size_t(button)] = down ? 0x80 : 0;
    }
}

} // namespace

// The focus flag is kept, since reopening the devices does not move the focus; lost marks and
// pending injected results are dropped.
void OpenInputDevices() {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    state.keys.fill(0);
    state.mouse = MouseState{};
    for (Device& device : state.devices) {
        device = Device{};
    }
}

// Each call takes the mutex itself, and it is not recursive, so it must not be held here.
void CloseInputDevices() {
    UnacquireInputDevice(InputDevice::Keyboard);
    UnacquireInputDevice(InputDevice::Mouse);
}

namespace {

InputResult AcquireLive(InputDevice which) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    Device& device = state.Of(which);
    if (const auto injected = TakeInjected(device, InputCall::Acquire)) {
        return *injected;
    }
    if (!state.focused) {
        return kInputAccessDenied;
    }
    device.acquired = true;
    device.lost = false;
    if (which == InputDevice::Mouse) {
        // Motion is gathered even while the mouse is not acquired; dropping it keeps the first
        // read from jumping. Acquiring again while already acquired drops unread motion as well.
        ForgetMotion(state.mouse);
    }
    return kInputOk;
}

// The live state is read aside, so that a tap answering a failure leaves the
// caller's state untouched as a failed read does.
template <typename State, typename Read, typename Tap>
InputResult ReadTapped(State& out, Read read, Tap tap) {
    State seen = out;
    // A live mouse read has already cleared the shared motion by the time tap runs, so a failure
    // from tap loses that motion.
    const InputResult result = tap(read(seen), seen);
    if (result == kInputOk) {
        out = seen;
    }
    return result;
}

} // namespace

InputResult AcquireInputDevice(InputDevice which) {
    return TapAcquire(which, AcquireLive(which));
}

void UnacquireInputDevice(InputDevice which) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    // lost stays as it was: an acquired device given up here reads as kInputNotAcquired, one lost
    // earlier still as kInputLost.
    state.Of(which).acquired = false;
}

InputResult GetKeyboardState(KeyboardState& keys) {
    return ReadTapped(
        keys,
        [](KeyboardState& seen) {
            return ReadDevice(InputDevice::Keyboard, [&](InputState& state) { seen = state.keys; });
        },
        TapKeyboard);
}

InputResult GetMouseState(MouseState& mouse) {
    return ReadTapped(
        mouse,
        [](MouseState& seen) {
            return ReadDevice(InputDevice::Mouse, [&](InputState& state) {
                seen = state.mouse;
                // Cleared under the same lock as the copy, so motion fed by another thread is
                // neither dropped nor counted twice.
                ForgetMotion(state.mouse);
            });
        },
        TapMouse);
}

void FeedMouseMotion(int32_t dx, int32_t dy) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    AddMotion(state, dx, dy);
}

void FeedMouseButton(int button, bool down) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    SetButton(state, button, down);
}

void InjectInputResult(InputDevice which, InputCall call, InputResult result) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    state.Of(which).injected[static_cast<int>(call)] = result;
}

void HandleInputEvent(const SDL_Event& event) {
    // Runs for every event, before the mutex is taken.
    ApplyCursor();
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            SetFocus(state, true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            SetFocus(state, false);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A scancode that maps to 0 has no key here and is ignored.
        if (const uint8_t dik = DikFromScancode(event.key.keysym.scancode)) {
            state.keys[dik] = event.type == SDL_KEYDOWN ? 0x80 : 0;
        }
        break;
    case SDL_MOUSEMOTION:
        AddMotion(state, event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign: y of -2 becomes 2 notches, or 240 units.
        // Widening before the negation keeps the lowest 32-bit value from overflowing.
        const int64_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                    ? -int64_t{event.wheel.y}
                                    : event.wheel.y;
        state.mouse.wheel = SaturatingAdd(state.mouse.wheel, notches * kWheelDelta);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto index = ButtonIndex(event.button.button)) {
            SetButton(state, *index, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    default:
        break;
    }
}

} // namespace platform
