// A film shown full screen in place of the board or the front end: drawn
// into the backdrop, so the render step puts each frame on the screen and
// whatever the game draws lands on top of it, and skipped with the left
// mouse button. Closing brings the backdrop's picture back.
#pragma once

#include "video/VideoPlayer.h"

#include <string_view>

class CFilmScreen {
public:
    // Opens and starts the data file path; one that cannot be opened is
    // fatal ("Avi/Bink ( path ) failed to open").
    void Open(std::string_view path, uint32_t flags = kVideoFlagSound);
    // One tick: the next frame when its time has come. True once the film is
    // over (it ended, or skippable and the left mouse button is down); the
    // film is then closed.
    bool Step(bool skippable = true);
    // Step without closing: the last frame stays until Close.
    bool Advance(bool skippable = true);
    // Lets the film go and reloads the backdrop's picture; nothing when no
    // film is open.
    void Close();

    bool IsOpen() const { return m_open; }
    CVideoPlayer& Player() { return m_player; }

private:
    CVideoPlayer m_player;
    bool m_open = false;
};
