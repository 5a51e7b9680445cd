// Start-up and the run loop: the checks made before anything is shown, the
// language, the window, either run model and the shutdown order.
#pragma once

#include "shell/ShellState.h"

// The whole program: answers its exit code.
int TykeletMain(const GameCallbacks& callbacks);

// From the shell start to the destruction of the application object.
int RunGame(const GameCallbacks& callbacks);

// The threaded model's pump: runs until the quit message, answers its code.
int GetMessagePump();
// One call of the single-thread model's pump: handles every waiting message;
// answers false (quitCode set) when the quit message came.
bool PeekMessagePump(int& quitCode);
