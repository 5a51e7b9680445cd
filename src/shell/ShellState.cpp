/*
 * Defines the one ShellState object that the shell's threads share.
 */
#include "shell/ShellState.h"

ShellState g_Shell;
