// The front end's spoken lines: speech samples played by name, whether the
// last one still plays (its screens wait for that before saying more), and
// the naming of what the mouse is over.
#pragma once

#include "sound/SoundRef.h"
#include "sound/SoundSystem.h"

#include <string_view>

class CSpeechLine {
public:
    // Stops whatever line plays.
    void Say(std::string_view name) { m_line = PlaySpeech(name, 1.0f); }
    bool Playing() const { return m_line && !m_line->IsStopped(); }

private:
    CSoundRef m_line;
};

// What the mouse is over, named once per change of area as soon as nothing
// is being said.
class CHoverName {
public:
    // True when the area differs from the last tick's.
    bool Track(int area) {
        if (area == m_area) {
            return false;
        }
        m_area = area;
        m_named = false;
        return true;
    }
    // True the first time it is asked while idle over this area; the caller
    // then speaks.
    bool Due(bool idle) {
        if (m_named || !idle) {
            return false;
        }
        m_named = true;
        return true;
    }
    // The next Track reports a change, whatever the area.
    void Forget() { m_area = -1; }
    int Area() const { return m_area; }

private:
    int m_area = -1;
    bool m_named = false;
};
