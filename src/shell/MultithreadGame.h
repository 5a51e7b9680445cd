// The application object: it starts and ends the game through the callbacks,
// counts pauses, runs one tick and one frame, and turns the quit flag into
// the end of the message pump.
#pragma once

#include "core/WObject.h"

class MultithreadGame : public WObject {
public:
    // Releases the input devices and every sound.
    ~MultithreadGame() override;

    // OnGameInit, on the main thread, with the game paused.
    virtual void Initialise();
    // OnGameShutdown, after the last tick.
    virtual void Shutdown();

    static void Pause();
    // Never takes the pause count below 0.
    static void Resume();
    // With the quit flag set: posts the quit to the calling thread, wakes the
    // main thread's pump and answers true.
    static bool GameOver();

    // One tick and one frame; each does nothing once an exception stopped
    // the game.
    static void Tick();
    static void Frame();
};
