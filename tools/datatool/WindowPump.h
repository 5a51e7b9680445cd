// The message pump of the commands that show something in a window.
#pragma once

// Takes every waiting message; false once the window was closed.
bool PumpWindow();
