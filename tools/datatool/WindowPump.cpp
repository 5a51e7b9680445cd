/*
 * Polls the event queue until it is empty, leaving later messages unread once a close arrives.
 */
#include "WindowPump.h"

#include "platform/EventPump.h"

bool PumpWindow() {
    platform::Message message;
    while (platform::PeekMessage()) {
        if (!platform::GetMessage(message) || message.kind == platform::WindowMessage::Close) {
            return false;
        }
    }
    return true;
}
