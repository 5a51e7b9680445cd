/*
 * Plays one film at a time into the backdrop's surface. After Open, the caller ticks either Step,
 * which closes the film when it is over, or Advance, which leaves that to a later Close. With no
 * film open, both report it as over and Close does nothing.
 */
#include "board/FilmScreen.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "core/FatalError.h"
#include "input/InputDevices.h"
#include "platform/Rect.h"

#include <string>

void CFilmScreen::Open(std::string_view path, uint32_t flags) {
    platform::Surface* const backdrop = GSI_BackdropSurface();
    const platform::Rect screen{0, 0, 640, 480};
    if (backdrop == nullptr || m_player.Open(path, *backdrop, screen, flags) != 1) {
        FatalError("Avi/Bink ( %s ) failed to open", std::string(path).c_str());
    }
    m_open = true;
    m_player.Play(false);
}

bool CFilmScreen::Step(bool skippable) {
    if (!Advance(skippable)) {
        return false;
    }
    Close();
    return true;
}

bool CFilmScreen::Advance(bool skippable) {
    if (!m_open) {
        return true;
    }
    if (m_player.Update() == 1) {
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    }
    // Tests whether the button is down, not newly pressed, so a button still held ends the next
    // film too.
    return !m_player.IsPlaying() || (skippable && IsButtonDown(0));
}

void CFilmScreen::Close() {
    if (!m_open) {
        return;
    }
    m_player.Close();
    m_open = false;
    GSI_ReloadBackdrop();
}
