// Synthetic SDL events for the input tests, fed straight to the main
// thread's handler, and a fixture with freshly made, acquired devices.
#pragma once

#include "input/InputDevices.h"
#include "platform/InputEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace test {

inline void SendKey(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    platform::HandleInputEvent(event);
}

inline void SendMotion(int32_t dx, int32_t dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    platform::HandleInputEvent(event);
}

inline void SendButton(uint8_t sdlButton, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = sdlButton;
    platform::HandleInputEvent(event);
}

inline void SendFocus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    platform::HandleInputEvent(event);
}

// The first poll acquires the keyboard, the second the mouse; from the
// third on both are read.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SendFocus(true);
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
        PollInput(1);
    }
    void TearDown() override { ReleaseInput(); }
};

} // namespace test
