// The one sound output of the game: the default SDL audio device, fed by an
// AudioMixer on SDL's audio thread, or on the virtual clock as it advances.
#pragma once

#include "platform/AudioMixer.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class AudioOpenError {
    None,
    NoDriver, // the audio subsystem could not start
    NoDevice, // no output device could be opened
};

class AudioDevice {
public:
    // Starts the audio subsystem and opens the default device, asking for
    // wanted. Sample size and channel count are kept (SDL converts if the
    // hardware differs); the device's own rate is taken, and buffers are
    // converted to it when made. None on failure, with the reason in error.
    static std::unique_ptr<AudioDevice> Open(const MixFormat& wanted, AudioOpenError& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& Mixer() { return *m_mixer; }

    // Notices a device that went away (unplugged, or a test's DeviceLost):
    // its sounds end and no new ones are made.
    void CheckLost();

private:
    AudioDevice() = default;
    static void Pull(void* device, uint8_t* stream, int bytes);
    static void PlayVirtualTime(uint32_t ms);

    uint32_t m_id = 0;
    std::unique_ptr<AudioMixer> m_mixer;
};

// While set, devices opened afterwards never pull sound: the caller renders
// the mix with AudioMixer::Render (tests and measurements).
void RenderAudioManually(bool manual);

} // namespace platform
