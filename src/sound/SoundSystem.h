// The game's sound: effects, music and speech played by name in three
// classes of slots, serviced once per tick (ends, volumes, fades, and music
// and effects ducked under speech).
#pragma once

#include "platform/AudioMixer.h"
#include "sound/SoundRef.h"

#include <string_view>

// Opens the sound device; failures are fatal. True once the device is open.
bool InitSound();
// Stops every sound and closes the device (the next InitSound opens it again).
void ShutdownSound();
// The per-tick service; does nothing before InitSound.
void UpdateSounds();
// Every slot lets go of its sound; speech is no longer playing.
void StopAllSounds();
// Linear 0.0 to 1.0 over every sound, from the next service on.
void SetMasterVolume(float volume);

// name is relative to the sound folders ("activities/bumper/bounce",
// "music\board1S", "R_PLAY_1"); volume is linear 0.0 to 1.0. None when the
// file is no playable wave or the class has no free slot; a name that finds
// no file is fatal.
CSoundRef PlaySound(std::string_view name, bool loop, float volume);
CSoundRef PlayMusic(std::string_view name, bool loop, float volume);
// Stops the speech that plays, if any.
CSoundRef PlaySpeech(std::string_view name, float volume);
// One of names (ended by an empty entry or none), chosen by one value of the
// game's random numbers, played as an effect without loop. An empty list
// plays nothing and draws nothing.
void PlayRandomSound(const char* const* names, float volume);

// Fades every playing sound of the classes in mask out over ticks, stopping
// each at the end: mask bit 1 music, bit 2 speech, bit 4 effects.
inline constexpr int kFadeMusic = 1;
inline constexpr int kFadeSpeech = 2;
inline constexpr int kFadeEffects = 4;
// The fade game code uses when a sound is to go quietly rather than stop.
inline constexpr int kStandardFadeTicks = 32;
void FadeOutSounds(int ticks, int mask);

// While speech plays, music and effects fall by the down step per tick to
// their floors; afterwards they rise by the up step back to full.
void SetMusicDuckFloor(float level);
void SetEffectsDuckFloor(float level);
void SetDuckDownStep(float step);
void SetDuckUpStep(float step);

// The mixer the device plays, for film sound and for rendering the mix in
// tests; none before InitSound.
platform::AudioMixer* GetSoundMixer();
