// Entry point of the game program; the shell does the rest.
#include "board/GameCallbacks.h"
#include "shell/Shell.h"
#include "shell/TestMode.h"

int main() {
    if (!ApplyTestModeFromEnvironment()) {
        return 2;
    }
    return TykeletMain({OnGameInit, OnGameUpdate, OnGameRender, OnGameShutdown});
}
