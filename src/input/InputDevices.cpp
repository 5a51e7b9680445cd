/*
 * Polls keyboard and mouse into double buffers and answers questions about keys, buttons and the
 * pointer by comparing the newer poll with the older one. The free functions forward to a single
 * object that must be created first; without it they do nothing or answer a fixed value. Mouse
 * movement is summed into a position that is held inside the limits only when the caller of the
 * poll asks for it.
 */
#include "input/InputDevices.h"

#include "core/FatalError.h"
#include "input/InputErrors.h"
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <memory>

namespace {

using platform::InputDevice;
using platform::InputResult;

// Polls run on one thread; others may ask.
std::atomic<uint32_t> s_mouseReads{0};

bool IsDown(uint8_t state) {
    return (state & 0x80) != 0;
}

bool IsValidButton(int button) {
    return button >= 0 && button < 4;
}

// The sum is made in 64 bits because signed 32-bit overflow is undefined; a position at either
// extreme stays there.
int32_t AddClamped(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// At or below the low limit gives the limit, at or above the high one the
// last position inside it.
int32_t ClampToLimits(int32_t value, int32_t low, int32_t high) {
    if (value <= low) {
        return low;
    }
    return value >= high ? high - 1 : value;
}

class CInputDevices {
public:
    CInputDevices() { platform::OpenInputDevices(); }
    ~CInputDevices() { ReleaseDevices(); }
    CInputDevices(const CInputDevices&) = delete;
    CInputDevices& operator=(const CInputDevices&) = delete;

    void Poll() {
        if (!m_devicesOpen) {
            return;
        }
        // Flipping between 0 and 1 before reading turns the last poll into the older half and lets
        // the new one overwrite the half before it.
        m_current ^= 1;
        if (!Read(InputDevice::Keyboard, m_keys, platform::GetKeyboardState)) {
            return;
        }
        if (Read(InputDevice::Mouse, m_mouse, platform::GetMouseState)) {
            ++s_mouseReads;
        }
        // The mouse state holds movement since the last read, so it is added. After a failed read
        // both halves are zero and the position stays put.
        m_position.x = AddClamped(m_position.x, m_mouse[m_current].x);
        m_position.y = AddClamped(m_position.y, m_mouse[m_current].y);
    }

    void ClampMousePosition() {
        m_position.x = ClampToLimits(m_position.x, m_minX, m_maxX);
        m_position.y = ClampToLimits(m_position.y, m_minY, m_maxY);
    }

    // A release is down in the older poll and up in the newer. Clearing the older byte consumes
    // it, so asking again before the next poll answers 0; ButtonReleased keeps answering 1.
    int KeyReleased(uint8_t key) {
        uint8_t& older = m_keys[Older()][key];
        if (!IsDown(older) || IsDown(m_keys[m_current][key])) {
            return 0;
        }
        older = 0;
        return 1;
    }

    // Answers the raw byte of the older poll, so a held button gives a non-zero value such as 128,
    // not 1, and one just released still counts as down.
    int IsButtonDown(int button) const {
        return IsValidButton(button) ? m_mouse[Older()].buttons[button] : 0;
    }
    int ButtonReleased(int button) const {
        return IsValidButton(button) && IsDown(m_mouse[Older()].buttons[button]) &&
               !IsDown(m_mouse[m_current].buttons[button]);
    }
    // Up in both polls; a button just pressed or just released answers 0.
    int ButtonUp(int button) const {
        return IsValidButton(button) && !IsDown(m_mouse[Older()].buttons[button]) &&
               !IsDown(m_mouse[m_current].buttons[button]);
    }

    InputPoint MousePosition() const { return m_position; }
    void SetMousePosition(int32_t x, int32_t y) { m_position = {x, y}; }

    void Clear() {
        m_keys = {};
        m_mouse = {};
    }

private:
    int Older() const { return m_current ^ 1; }

    // Reads the device into the newer half. A device lost with the focus is
    // acquired again, which forgets both of its polls and answers false; out
    // of the foreground it stays lost until a later poll.
    template <typename State>
    bool Read(InputDevice device, std::array<State, 2>& states, InputResult (*getState)(State&)) {
        const InputResult read = getState(states[m_current]);
        if (read == platform::kInputOk) {
            return true;
        }
        if (read != platform::kInputLost && read != platform::kInputNotAcquired) {
            InputError(read);
        }
        const InputResult acquired = platform::AcquireInputDevice(device);
        if (acquired != platform::kInputOk && acquired != platform::kInputAccessDenied) {
            InputError(acquired);
        }
        // Forgetting both polls keeps a key held when the device was lost from showing up later as
        // released.
        states = {};
        return false;
    }

    // The devices are closed before the fatal error is reported, and the cleared flag keeps the
    // destructor from closing them twice.
    [[noreturn]] void InputError(InputResult result) {
        ReleaseDevices();
        FatalError("%s", InputErrorName(result));
    }

    void ReleaseDevices() {
        if (m_devicesOpen) {
            platform::CloseInputDevices();
            m_devicesOpen = false;
        }
    }

    bool m_devicesOpen = true;
    int m_current = 1; // the half of each double buffer holding the newer poll
    std::array<platform::KeyboardState, 2> m_keys{};
    std::array<platform::MouseState, 2> m_mouse{};
    InputPoint m_position;
    int32_t m_minX = 0;
    int32_t m_minY = 0;
    // The upper limits are exclusive: an x of 640 is clamped to 639.
    int32_t m_maxX = 640;
    int32_t m_maxY = 480;
};

std::unique_ptr<CInputDevices> s_input;

} // namespace

// Answers 1 when it creates the object and 0 when one already exists, which is left as it is.
int CreateInput() {
    if (s_input) {
        return 0;
    }
    s_input = std::make_unique<CInputDevices>();
    return 1;
}

void ReleaseInput() {
    s_input.reset();
}

void PollInput(int clamp) {
    if (!s_input) {
        return;
    }
    s_input->Poll();
    if (clamp == 1) {
        s_input->ClampMousePosition();
    }
}

int KeyReleased(uint8_t key) {
    return s_input ? s_input->KeyReleased(key) : 0;
}

int IsButtonDown(int button) {
    return s_input ? s_input->IsButtonDown(button) : 0;
}

int ButtonReleased(int button) {
    return s_input ? s_input->ButtonReleased(button) : 0;
}

int ButtonUp(int button) {
    return s_input ? s_input->ButtonUp(button) : 0;
}

InputPoint GetMousePosition() {
    return s_input ? s_input->MousePosition() : InputPoint{-1, -1};
}

// The position is stored unclamped; limits apply at the next poll that asks for clamping.
void SetMousePosition(int32_t x, int32_t y) {
    if (s_input) {
        s_input->SetMousePosition(x, y);
    }
}

// The count lives outside the input object, so releasing and creating input again does not reset
// it.
uint32_t MouseReadCount() {
    return s_mouseReads;
}

// Forgets both polls of keys and buttons but keeps the pointer position.
void ClearInput() {
    if (s_input) {
        s_input->Clear();
    }
}
