// Calls the display device and the backdrop make into units built on top of
// them (the render list, the animation manager). Those units set their hooks
// when they start; a hook left unset does nothing.
#pragma once

struct GSI_EngineHooks {
    void (*freeRenderLists)() = nullptr;   // both render lists emptied
    void (*restoreAnimations)() = nullptr; // every decoded frame surface rebuilt
    void (*createDirtyLists)() = nullptr;  // the backdrop's and back buffer's region lists
};

extern GSI_EngineHooks g_GSIEngineHooks;

inline void GSI_CallHook(void (*hook)()) {
    if (hook) {
        hook();
    }
}
