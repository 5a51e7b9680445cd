// A counted hold on a CSound: the sound stays valid to query, even after it
// ended and left its slot, until the last CSoundRef on it lets go. Counts
// change under the sound lock, because the sound service drops the slot's
// reference on its own thread at any time.
#pragma once

#include "core/WObject.h"
#include "sound/Sound.h"

class CSoundRef {
public:
    CSoundRef() = default;
    explicit CSoundRef(CSound* sound);
    CSoundRef(const CSoundRef& other) : CSoundRef(other.Get()) {}
    CSoundRef(CSoundRef&& other) noexcept = default;
    CSoundRef& operator=(CSoundRef other) noexcept;
    ~CSoundRef() { Reset(); }

    void Reset();
    CSound* Get() const { return m_ref.Get(); }
    CSound* operator->() const { return m_ref.Get(); }
    CSound& operator*() const { return *m_ref; }
    explicit operator bool() const { return bool(m_ref); }

private:
    WRef<CSound> m_ref;
};
