/*
 * Gives message targets their default behaviour. Update sends WM_TIMER through the virtual
 * SendMessage, so a derived class can do its tick's work by overriding that, and CCmdChild offers
 * commands to its parent before falling back on the tracing default.
 */
#include "core/CmdTarget.h"

#include "core/Message.h"
#include "platform/Trace.h"

CCmdTarget::~CCmdTarget() {
    g_TickQueue.RemoveTarget(this);
    g_RenderQueue.RemoveTarget(this);
}

int CCmdTarget::Update() {
    SendMessage(WM_TIMER, 0, 0);
    return 1;
}

void CCmdTarget::InitLevel() {
    m_levelFlag = 1;
}

uint8_t CCmdTarget::Exit() {
    const uint8_t wasSet = m_levelFlag;
    m_levelFlag = 0;
    return wasSet;
}

int CCmdTarget::SendMessage(uint32_t, uint32_t, uint32_t) {
    Trace("CCmdTarget::SendMessage() - Should never be called - implement in calling class");
    return 0;
}

void CCmdTarget::Broadcast(uint32_t, uint32_t, uint32_t) {
    Trace("CCmdTarget::Broadcast() - Should never be called - implement in calling class");
}

int CCmdChild::SendMessage(uint32_t message, uint32_t wParam, uint32_t lParam) {
    // A parent that answers 0 has not handled the command, so it goes on to the default below.
    if (message == WM_COMMAND && m_parent && m_parent->SendMessage(message, wParam, lParam) != 0) {
        return 1;
    }
    return CCmdTarget::SendMessage(message, wParam, lParam);
}
