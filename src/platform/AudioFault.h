// Fault injection for tests of the audio layer: makes the next opens, buffer
// creations or device checks fail the way real hardware can.
#pragma once

namespace platform {

enum class AudioFault {
    None,
    NoDriver,    // the audio subsystem does not start
    NoDevice,    // the output device does not open
    BufferFails, // buffer creation answers none
    DeviceLost,  // the open device is gone at its next check
};

// Stays in force until set to None.
void SetAudioFault(AudioFault fault);
AudioFault CurrentAudioFault();

} // namespace platform
