/*
 * Plays named sounds in three slot tables and mixes them once per tick. Play finds and loads a
 * file outside the sound lock, then takes the lock to claim a slot, whose reference keeps the
 * sound alive until it stops. Update services the slots, then moves the duck levels that music and
 * effects read on the next tick. The lock must be re-entrant, since Play and StopAll call members
 * that take it again. InitSound has to come first: without a device, Play returns an empty
 * reference and Update does nothing.
 */
#include "sound/SoundSystem.h"

#include "core/FatalError.h"
#include "core/Random.h"
#include "sound/SFXFile.h"
#include "sound/SoundSystemState.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// The primary format the game asks for: 22,050 Hz, 2 channels, 16 bits.
constexpr platform::MixFormat kPrimaryFormat{22050, 2};

struct OpenFailure {
    platform::AudioOpenError error;
    const char* message;
};
constexpr OpenFailure kOpenFailures[] = {
    {platform::AudioOpenError::NoDriver, "Problem creating Instance of DirectSound"},
    {platform::AudioOpenError::NoDevice, "Could not set DirectSound CooperativeLevel"},
};

// FadeOutSounds' mask bits name the classes in another order than the flags.
struct FadeClass {
    int maskBit;
    uint32_t classFlag;
};
// A mask of 5 selects music and effects here, while the same number as class flags would mean
// music and speech.
constexpr FadeClass kFadeClasses[] = {
    {kFadeMusic, kSoundMusic},
    {kFadeEffects, kSoundEffect},
    {kFadeSpeech, kSoundSpeech},
};

constexpr std::string_view kPlayPrefix = "sfx\\";
constexpr std::string_view kWaveExtension = ".wav";

template <typename Change>
void ChangeLevels(Change change) {
    SoundSystemState& state = TheSoundState();
    // Update holds the same lock, so a level cannot change in the middle of a service.
    std::scoped_lock lock(state.lock);
    change(state.levels);
}

} // namespace

SoundSystemState& TheSoundState() {
    static SoundSystemState* const state = new SoundSystemState;
    return *state;
}

// Flags beyond the class bits are ignored, so a sound can pass its whole m_flags; without a music
// or effect bit the answer is speech.
std::span<CSound*> SoundSystemState::Slots(uint32_t classFlag) {
    if ((classFlag & kSoundMusic) != 0) {
        return music;
    }
    if ((classFlag & kSoundEffect) != 0) {
        return effects;
    }
    return speech;
}

CSoundRef SoundSystemState::Play(uint32_t flags, std::string_view name, float volume) {
    platform::AudioMixer* mixer = GetSoundMixer();
    if (mixer == nullptr) {
        return {};
    }
    std::string path = SFXFile::FindFile(std::string(kPlayPrefix).append(name));
    if (path.find(kWaveExtension) == std::string::npos) {
        path.append(kWaveExtension);
    }
    // Loading happens outside the lock: the sound is nobody else's yet.
    auto sound = std::make_unique<CSound>(std::move(path), flags);
    sound->SetVolume(volume);
    if (!sound->Load(*mixer)) {
        return {};
    }
    std::scoped_lock guard(lock);
    const std::span<CSound*> slots = Slots(flags);
    // Stopping the old speech empties the single slot for the new one. This comes after loading,
    // so a file that fails to load leaves the old speech playing.
    if ((flags & kSoundSpeech) != 0 && slots[0] != nullptr) {
        slots[0]->Stop();
    }
    const auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end()) {
        return {};
    }
    CSound* started = sound.release();
    started->Start(static_cast<uint32_t>(free - slots.begin()));
    // Made while the lock is held, so the service cannot drop the sound before the caller has its
    // own hold.
    return CSoundRef(started);
}

void SoundSystemState::Update() {
    std::scoped_lock guard(lock);
    if (!device) {
        return;
    }
    device->CheckLost();
    for (const std::span<CSound*> slots :
         {std::span<CSound*>(music), std::span<CSound*>(effects)}) {
        for (CSound* sound : slots) {
            if (sound != nullptr) {
                sound->Service();
            }
        }
    }
    levels.speechPlaying = false;
    if (speech[0] != nullptr) {
        speech[0]->Service();
        // Set even when this service ended the speech; the next tick finds the slot empty and
        // starts the rise.
        levels.speechPlaying = true;
        levels.ducking = true;
    }
    if (!levels.ducking) {
        return;
    }
    if (levels.speechPlaying) {
        // With the default step of 0.01 and floor of 0.9, about ten ticks bring a level from 1.0
        // down to the floor.
        levels.musicDuck = std::max(levels.musicDuck - levels.duckDownStep, levels.musicDuckFloor);
        levels.effectsDuck =
            std::max(levels.effectsDuck - levels.duckDownStep, levels.effectsDuckFloor);
        return;
    }
    levels.musicDuck = std::min(levels.musicDuck + levels.duckUpStep, 1.0f);
    levels.effectsDuck = std::min(levels.effectsDuck + levels.duckUpStep, 1.0f);
    // The cap gives exactly 1.0, so ducking ends once both levels are back at full.
    levels.ducking = levels.musicDuck < 1.0f || levels.effectsDuck < 1.0f;
}

void SoundSystemState::StopAll() {
    std::scoped_lock guard(lock);
    for (const std::span<CSound*> slots :
         {std::span<CSound*>(music), std::span<CSound*>(effects), std::span<CSound*>(speech)}) {
        for (CSound* sound : slots) {
            if (sound != nullptr) {
                sound->Stop();
            }
        }
    }
    // The duck levels stay as they are here and rise again in later updates.
    levels.speechPlaying = false;
}

bool InitSound() {
    SoundSystemState& state = TheSoundState();
    std::scoped_lock lock(state.lock);
    if (state.device) {
        return true;
    }
    platform::AudioOpenError error = platform::AudioOpenError::None;
    state.device = platform::AudioDevice::Open(kPrimaryFormat, error);
    for (const OpenFailure& failure : kOpenFailures) {
        if (failure.error == error) {
            FatalError("%s", failure.message);
        }
    }
    return true;
}

void ShutdownSound() {
    SoundSystemState& state = TheSoundState();
    std::scoped_lock lock(state.lock);
    // The sounds stop while their device still exists. The cache keeps its contents for the next
    // InitSound.
    state.StopAll();
    state.device.reset();
    // Master volume and duck settings return to their defaults, so they have to be set again after
    // a restart.
    state.levels = SoundMixLevels{};
}

void UpdateSounds() {
    TheSoundState().Update();
}

void StopAllSounds() {
    TheSoundState().StopAll();
}

void SetMasterVolume(float volume) {
    ChangeLevels([volume](SoundMixLevels& levels) { levels.masterVolume = volume; });
}

CSoundRef PlaySound(std::string_view name, bool loop, float volume) {
    return TheSoundState().Play(kSoundEffect | (loop ? kSoundLoop : 0), name, volume);
}

CSoundRef PlayMusic(std::string_view name, bool loop, float volume) {
    return TheSoundState().Play(kSoundMusic | (loop ? kSoundLoop : 0), name, volume);
}

CSoundRef PlaySpeech(std::string_view name, float volume) {
    return TheSoundState().Play(kSoundSpeech, name, volume);
}

void PlayRandomSound(const char* const* names, float volume) {
    uint32_t count = 0;
    while (names[count] != nullptr && names[count][0] != '\0') {
        ++count;
    }
    // An empty list would make the modulo below divide by zero.
    if (count > 0) {
        PlaySound(names[NextRandom() % count], false, volume);
    }
}

void FadeOutSounds(int ticks, int mask) {
    SoundSystemState& state = TheSoundState();
    std::scoped_lock lock(state.lock);
    for (const FadeClass& fade : kFadeClasses) {
        if ((mask & fade.maskBit) == 0) {
            continue;
        }
        for (CSound* sound : state.Slots(fade.classFlag)) {
            if (sound != nullptr) {
                // A sound already fading starts again from full level; ticks below 1 stop it at
                // once.
                sound->FadeOut(ticks, true);
            }
        }
    }
}

void SetMusicDuckFloor(float level) {
    ChangeLevels([level](SoundMixLevels& levels) { levels.musicDuckFloor = level; });
}

void SetEffectsDuckFloor(float level) {
    ChangeLevels([level](SoundMixLevels& levels) { levels.effectsDuckFloor = level; });
}

void SetDuckDownStep(float step) {
    ChangeLevels([step](SoundMixLevels& levels) { levels.duckDownStep = step; });
}

void SetDuckUpStep(float step) {
    ChangeLevels([step](SoundMixLevels& levels) { levels.duckUpStep = step; });
}

platform::AudioMixer* GetSoundMixer() {
    SoundSystemState& state = TheSoundState();
    std::scoped_lock lock(state.lock);
    return state.device ? &state.device->Mixer() : nullptr;
}
