#include "sound/SoundRef.h"

#include "sound/SoundSystemState.h"

#include <mutex>
#include <utility>

CSoundRef::CSoundRef(CSound* sound) : m_sound(sound) {
    if (m_sound != nullptr) {
        std::scoped_lock lock(TheSoundState().lock);
        m_sound->AddRef();
    }
}

CSoundRef::CSoundRef(const CSoundRef& other) : CSoundRef(other.m_sound) {}

CSoundRef::CSoundRef(CSoundRef&& other) noexcept : m_sound(std::exchange(other.m_sound, nullptr)) {}

CSoundRef& CSoundRef::operator=(CSoundRef other) noexcept {
    std::swap(m_sound, other.m_sound);
    return *this;
}

CSoundRef::~CSoundRef() {
    Reset();
}

void CSoundRef::Reset() {
    if (m_sound != nullptr) {
        std::scoped_lock lock(TheSoundState().lock);
        WObject::Release(m_sound);
    }
}
