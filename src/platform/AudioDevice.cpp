#include "platform/AudioDevice.h"

#include "platform/AudioFault.h"
#include "platform/Clock.h"
#include "platform/SdlEvents.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <SDL.h>

namespace platform {

namespace {

// About 23 ms at the game's rate: short enough for effects to feel immediate.
constexpr Uint16 kDeviceFrames = 512;

std::atomic<bool> s_manual{false};

// The device that plays on the virtual clock, and the frames of a
// millisecond not yet played.
std::mutex s_virtualMutex;
AudioDevice* s_virtualDevice = nullptr;
uint64_t s_virtualRemainder = 0;

} // namespace

void RenderAudioManually(bool manual) {
    s_manual.store(manual, std::memory_order_release);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const MixFormat& wanted, AudioOpenError& error) {
    const AudioFault fault = CurrentAudioFault();
    if (fault == AudioFault::NoDriver || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = AudioOpenError::NoDriver;
        return nullptr;
    }
    // SDL's audio thread reads SDL's unlocked list of hints as it starts, and
    // making a renderer adds to that list: the renderer comes first.
    detail::PrepareRenderer();
    // The mixer's rate is only known once the device is open; SDL opens it
    // paused, so the mixer is in place before the first pull.
    std::unique_ptr<AudioDevice> device(new AudioDevice);
    SDL_AudioSpec desired{};
    desired.freq = wanted.frequency;
    desired.format = AUDIO_S16SYS;
    desired.channels = static_cast<Uint8>(wanted.channels);
    desired.samples = kDeviceFrames;
    desired.callback = Pull;
    desired.userdata = device.get();
    SDL_AudioSpec obtained{};
    device->m_id = fault == AudioFault::NoDevice
                       ? 0
                       : SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->m_id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = AudioOpenError::NoDevice;
        return nullptr;
    }
    device->m_mixer = std::make_unique<AudioMixer>(MixFormat{obtained.freq, wanted.channels});
    if (IsVirtualClock()) {
        // Pulled in real time, sounds would end at a different tick in every
        // run; on the virtual clock the device stays paused and plays as the
        // clock advances.
        std::lock_guard lock(s_virtualMutex);
        device->m_mixer->SetHeard(false);
        s_virtualDevice = device.get();
        s_virtualRemainder = 0;
        SetVirtualTimeObserver(PlayVirtualTime);
    } else if (!s_manual.load(std::memory_order_acquire)) {
        SDL_PauseAudioDevice(device->m_id, 0);
    }
    error = AudioOpenError::None;
    return device;
}

void AudioDevice::Pull(void* device, uint8_t* stream, int bytes) {
    static_cast<AudioDevice*>(device)->m_mixer->Render(
        {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

void AudioDevice::PlayVirtualTime(uint32_t ms) {
    std::lock_guard lock(s_virtualMutex);
    if (s_virtualDevice == nullptr || s_manual.load(std::memory_order_acquire)) {
        return;
    }
    AudioMixer& mixer = *s_virtualDevice->m_mixer;
    const uint64_t scaled = uint64_t(ms) * uint64_t(mixer.Format().frequency) + s_virtualRemainder;
    s_virtualRemainder = scaled % 1000;
    // Nobody hears the virtual clock's output: the sounds only move on.
    mixer.Skip(size_t(scaled / 1000) * size_t(mixer.Format().channels));
}

AudioDevice::~AudioDevice() {
    {
        std::lock_guard lock(s_virtualMutex);
        if (s_virtualDevice == this) {
            SetVirtualTimeObserver(nullptr);
            s_virtualDevice = nullptr;
        }
    }
    if (m_id != 0) {
        SDL_CloseAudioDevice(m_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::CheckLost() {
    if (CurrentAudioFault() == AudioFault::DeviceLost ||
        SDL_GetAudioDeviceStatus(m_id) == SDL_AUDIO_STOPPED) {
        m_mixer->MarkLost();
    }
}

} // namespace platform
