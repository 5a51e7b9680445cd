// A counted hold on a CSound: the sound stays valid to query, even after it
// ended and left its slot, until the last CSoundRef on it lets go. Counts
// change under the sound lock, so the sound service may drop the slot's
// reference on its own thread at any time.
#pragma once

#include "sound/Sound.h"

class CSoundRef {
public:
    CSoundRef() = default;
    explicit CSoundRef(CSound* sound);
    CSoundRef(const CSoundRef& other);
    CSoundRef(CSoundRef&& other) noexcept;
    CSoundRef& operator=(CSoundRef other) noexcept;
    ~CSoundRef();

    void Reset();
    CSound* Get() const { return m_sound; }
    CSound* operator->() const { return m_sound; }
    CSound& operator*() const { return *m_sound; }
    explicit operator bool() const { return m_sound != nullptr; }

private:
    CSound* m_sound = nullptr;
};
