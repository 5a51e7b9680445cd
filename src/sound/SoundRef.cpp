/*
 * Takes and drops counted holds on a sound under the sound lock.
 */
#include "sound/SoundRef.h"

#include "sound/SoundSystemState.h"

#include <mutex>
#include <utility>

CSoundRef::CSoundRef(CSound* sound) {
    if (sound != nullptr) {
        std::scoped_lock lock(TheSoundState().lock);
        m_ref.Reset(sound);
    }
}

CSoundRef& CSoundRef::operator=(CSoundRef other) noexcept {
    // The old hold goes to other, whose destructor drops it under the lock.
    std::swap(m_ref, other.m_ref);
    return *this;
}

void CSoundRef::Reset() {
    if (m_ref) {
        std::scoped_lock lock(TheSoundState().lock);
        m_ref.Reset();
    }
}
