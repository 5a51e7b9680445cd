// Entry point of the game program; the shell does the rest.
#include "activities/ActivityTable.h"
#include "board/GameCallbacks.h"
#include "play/PlayMode.h"
#include "shell/Shell.h"
#include "shell/TestMode.h"

int main() {
    InstallActivities();
    if (!ApplyTestModeFromEnvironment() || !ApplyPlayFromEnvironment()) {
        return 2;
    }
    const int result = TykeletMain({OnGameInit, OnGameUpdate, OnGameRender, OnGameShutdown});
    ShutdownPlay();
    return result;
}
