#include "video/FilmClock.h"

namespace {

// The clock wraps; a time is reached when the distance to it is no longer
// negative.
bool Reached(uint32_t now, uint32_t time) {
    return static_cast<int32_t>(now - time) >= 0;
}

} // namespace

void CFilmClock::Start(platform::FilmRate rate, uint32_t now) {
    m_rate = rate;
    m_start = now;
    m_shown = 0;
}

bool CFilmClock::IsDue(uint32_t now) const {
    return Reached(now, DueTime(m_shown));
}

void CFilmClock::FrameShown(uint32_t now) {
    if (Reached(now, DueTime(m_shown + 1))) {
        m_start = now;
        m_shown = 1;
    } else {
        ++m_shown;
    }
}

uint32_t CFilmClock::DueTime(int64_t frame) const {
    // Exact in whole milliseconds: no error builds up over a long film.
    const int64_t elapsed = m_rate.num > 0 ? frame * 1000 * m_rate.den / m_rate.num : 0;
    return m_start + static_cast<uint32_t>(elapsed);
}
