#include "sound/SoundSystem.h"

// Silent until the mixer is in: every call succeeds and plays nothing.
bool InitSound() {
    return true;
}
void SetMasterVolume(float) {}
void UpdateSounds() {}
void StopAllSounds() {}
