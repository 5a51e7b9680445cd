#include "input/SystemCursor.h"

#include "platform/Cursor.h"

// Stops at -1, so one show at shutdown makes it visible again however many
// frames hid it.
void HideSystemCursor() {
    while (platform::CursorDisplayCount() >= 0) {
        platform::ShowCursor(false);
    }
}

void ShowSystemCursor() {
    platform::ShowCursor(true);
}
