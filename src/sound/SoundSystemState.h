// What every sound operation shares: the device, the three slot tables and
// the mix levels, all behind the one sound lock that keeps the service and
// the game's calls apart.
#pragma once

#include "platform/AudioDevice.h"
#include "platform/Sync.h"
#include "sound/SoundCache.h"
#include "sound/SoundRef.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>

struct SoundMixLevels {
    float masterVolume = 1.0f;
    bool ducking = false;
    bool speechPlaying = false;
    float musicDuck = 1.0f;
    float effectsDuck = 1.0f;
    float musicDuckFloor = 0.9f;
    float effectsDuckFloor = 0.9f;
    float duckDownStep = 0.01f;
    float duckUpStep = 0.01f;
};

// Enough for the effects played over and over; speech and music mostly go.
inline constexpr size_t kSoundCacheBytes = size_t{1} << 20;

struct SoundSystemState {
    CCriticalSection lock;
    std::unique_ptr<platform::AudioDevice> device;
    std::array<CSound*, 4> music{};
    std::array<CSound*, 32> effects{};
    std::array<CSound*, 1> speech{};
    SoundMixLevels levels;
    // Behind its own lock: sounds load outside the sound lock.
    CSoundCache cache{kSoundCacheBytes};

    // The slot table of one class bit.
    std::span<CSound*> Slots(uint32_t classFlag);
    // Finds, loads and starts a sound of the class (flags); none when the
    // file is no playable wave or the class has no free slot.
    CSoundRef Play(uint32_t flags, std::string_view name, float volume);
    // The per-tick service of every playing sound and the ducking.
    void Update();
    void StopAll();
};

// Made on first use and never destroyed, so sounds held by static objects
// can still let go during exit.
SoundSystemState& TheSoundState();
