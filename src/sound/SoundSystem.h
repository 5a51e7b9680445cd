// The sound device and the per-tick sound service, as the shell drives them.
#pragma once

bool InitSound();
void SetMasterVolume(float volume);
void UpdateSounds();
void StopAllSounds();
