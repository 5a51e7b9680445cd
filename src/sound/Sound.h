// One loaded sound: its whole sample data in a mixer buffer, its class and
// slot, its volume and fade. Owned by its class slot while it plays.
#pragma once

#include "core/WObject.h"
#include "platform/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr uint32_t kSoundMusic = 0x1;
inline constexpr uint32_t kSoundEffect = 0x2;
inline constexpr uint32_t kSoundSpeech = 0x4;
inline constexpr uint32_t kSoundFading = 0x800;
inline constexpr uint32_t kSoundLoop = 0x1000;

// Attenuation before the first volume is given.
inline constexpr int32_t kSoundNoVolume = -10000;

class CSound : public WObject {
public:
    CSound(std::string path, uint32_t flags);
    ~CSound() override;

    // A sound leaves its slot the moment it stops, so release has nothing
    // left to let go; it is kept for the callers that pass it.
    bool IsStopped(bool release = false) const;
    // Linear 0.0 to 1.0; heard from the next service on.
    void SetVolume(float volume);
    // The slot lets go of the sound (destroying it unless a CSoundRef holds it).
    void Stop();
    // Fades to silence over ticks services; stopAtEnd stops it there.
    void FadeOut(int ticks, bool stopAtEnd);
    // Fades up from silence over ticks services.
    void FadeIn(int ticks);

    const std::string& Path() const { return m_path; }
    uint32_t Flags() const { return m_flags; }

private:
    friend struct SoundSystemState;

    // Reads the file into a new mixer buffer; false when it is not a wave
    // file the mixer can play.
    bool Load(platform::AudioMixer& mixer);
    // Starts playing in slot, which takes its reference.
    void Start(uint32_t slot);
    // One tick: volume, end and fade. May leave the slot (and so be gone).
    void Service();
    // The attenuation now; a running fade moves on one step.
    int32_t ComputeVolume();
    void ProcessFade();
    // Clears playing, empties the slot and drops its reference: must be the
    // last thing a member does.
    void LeaveSlot();

    std::string m_path;
    uint32_t m_flags;
    std::unique_ptr<platform::AudioBuffer> m_buffer;
    bool m_playing = false;
    uint32_t m_slot = 0;
    int32_t m_lastVolume = kSoundNoVolume;
    float m_volume = 1.0f;
    float m_fadeLevel = 1.0f;
    float m_fadeStep = 0.0f;
    bool m_stopAtFadeEnd = false;
};
