// When a film's next frame is due on the game clock: frames follow the
// film's own rate from the moment the count started, at most one per check.
#pragma once

#include "platform/FilmDecoder.h"

#include <cstdint>

class CFilmClock {
public:
    // The first frame is due at now.
    void Start(platform::FilmRate rate, uint32_t now);
    bool IsDue(uint32_t now) const;
    // A frame shown a whole frame or more behind its time starts the count
    // again from now, so a stall is not followed by a rush of frames.
    void FrameShown(uint32_t now);

private:
    uint32_t DueTime(int64_t frame) const;

    platform::FilmRate m_rate;
    uint32_t m_start = 0;
    int64_t m_shown = 0;
};
