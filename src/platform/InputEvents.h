// The main thread's side of the input devices: every SDL event goes through
// here (the event pump's listener) and updates the state the game polls.
#pragma once

union SDL_Event;

namespace platform {

void HandleInputEvent(const SDL_Event& event);

} // namespace platform
