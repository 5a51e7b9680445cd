/*
 * Plays one sound from its mixer buffer and moves its volume and fade on with each service. Load
 * fills the buffer and must succeed before Start, which puts the sound in a slot that holds a
 * reference. Service then runs once per tick until Stop or the end of the data empties the slot
 * through LeaveSlot. Start and Service rely on a caller that holds the sound lock, which has to be
 * re-entrant because FadeOut calls Stop while holding it.
 */
#include "sound/Sound.h"

#include "sound/SoundSystemState.h"
#include "sound/WaveFile.h"

#include <algorithm>
#include <mutex>

namespace {

// The attenuation of a linear volume of 0 (the game's quietest).
constexpr float kVolumeRange = 6000.0f;

} // namespace

CSound::CSound(std::string path, uint32_t flags) : m_path(std::move(path)), m_flags(flags) {}

CSound::~CSound() = default;

// Also true for a sound that was never started.
bool CSound::IsStopped(bool /*release*/) const {
    std::scoped_lock lock(TheSoundState().lock);
    return !m_playing;
}

void CSound::SetVolume(float volume) {
    std::scoped_lock lock(TheSoundState().lock);
    m_volume = volume;
}

void CSound::Stop() {
    std::scoped_lock lock(TheSoundState().lock);
    if (!m_playing) {
        return;
    }
    m_buffer->Stop();
    // Done before LeaveSlot, which may destroy the sound.
    m_flags &= ~kSoundFading;
    LeaveSlot();
}

void CSound::FadeOut(int ticks, bool stopAtEnd) {
    std::scoped_lock lock(TheSoundState().lock);
    if (ticks < 1) {
        Stop();
        return;
    }
    m_fadeLevel = 1.0f;
    // With 4 ticks the step is 0.25: four services take the level from 1 to 0, and the fifth takes
    // it below 0, where ProcessFade ends the fade.
    m_fadeStep = 1.0f / static_cast<float>(ticks);
    m_flags |= kSoundFading;
    m_stopAtFadeEnd = stopAtEnd;
}

void CSound::FadeIn(int ticks) {
    std::scoped_lock lock(TheSoundState().lock);
    if (ticks <= 0) {
        Stop();
        return;
    }
    m_fadeLevel = 0.0f;
    // ComputeVolume subtracts the step, so a negative one raises the level.
    m_fadeStep = -1.0f / static_cast<float>(ticks);
    m_flags |= kSoundFading;
}

bool CSound::Load(platform::AudioMixer& mixer) {
    CSoundCache& cache = TheSoundState().cache;
    if (std::shared_ptr<const platform::MixSound> kept = cache.Find(m_path, mixer.Format())) {
        m_buffer = mixer.CreateBuffer(std::move(kept));
        return m_buffer != nullptr;
    }
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormatRecord> format;
    RiffChunk riff;
    RiffChunk data;
    if (WaveOpenFile(m_path, file, format, riff) != kWaveOk) {
        return false;
    }
    if (WaveStartDataRead(*file, riff, data) == kWaveOk) {
        std::span<const uint8_t> bytes;
        // A file cut short still plays what it holds.
        WaveDataView(*file, data, bytes);
        // bytes points into file, so the conversion has to come before WaveCloseReadFile.
        std::shared_ptr<const platform::MixSound> sound = mixer.Convert(format->format, bytes);
        m_buffer = mixer.CreateBuffer(sound);
        if (m_buffer) {
            cache.Keep(m_path, std::move(sound));
        }
    }
    WaveCloseReadFile(file, format);
    return m_buffer != nullptr;
}

void CSound::Start(uint32_t slot) {
    m_lastVolume = ComputeVolume();
    m_buffer->SetVolume(m_lastVolume);
    m_buffer->Play((m_flags & kSoundLoop) != 0);
    m_slot = slot;
    TheSoundState().Slots(m_flags)[slot] = this;
    AddRef();
    m_playing = true;
}

void CSound::Service() {
    // ComputeVolume also advances a fade, so it must run just once per service.
    if (const int32_t volume = ComputeVolume(); volume != m_lastVolume) {
        m_buffer->SetVolume(volume);
        m_lastVolume = volume;
    }
    if (!m_buffer->TakeEndPassed() || (m_flags & kSoundLoop) != 0) {
        ProcessFade();
    } else {
        LeaveSlot();
    }
}

int32_t CSound::ComputeVolume() {
    const SoundMixLevels& levels = TheSoundState().levels;
    float volume = m_volume * m_fadeLevel * levels.masterVolume;
    if (levels.ducking) {
        if ((m_flags & kSoundMusic) != 0) {
            volume *= levels.musicDuck;
        } else if ((m_flags & kSoundEffect) != 0) {
            volume *= levels.effectsDuck;
        }
    }
    // The volume above used the level before this step, so a fade's first service still plays its
    // starting level.
    if ((m_flags & kSoundFading) != 0) {
        m_fadeLevel -= m_fadeStep;
    }
    // A volume of 0.5 gives -3000, full volume 0 and silence -6000, before the clamp.
    const float attenuation = -(kVolumeRange - volume * kVolumeRange);
    return static_cast<int32_t>(
        std::clamp(attenuation, float(platform::kVolumeSilent), float(platform::kVolumeFull)));
}

void CSound::ProcessFade() {
    if ((m_flags & kSoundFading) == 0) {
        return;
    }
    if (m_fadeStep > 0.0f && m_fadeLevel < 0.0f) {
        if (m_stopAtFadeEnd) {
            Stop();
            return;
        }
        m_fadeLevel = 0.0f;
        m_flags &= ~kSoundFading;
    } else if (m_fadeStep < 0.0f && m_fadeLevel > 1.0f) {
        m_fadeLevel = 1.0f;
        m_flags &= ~kSoundFading;
    }
}

void CSound::LeaveSlot() {
    m_playing = false;
    // The slot is emptied before the release, which may destroy this sound, so no later service
    // finds it there.
    TheSoundState().Slots(m_flags)[m_slot] = nullptr;
    CSound* self = this;
    WObject::Release(self);
}
