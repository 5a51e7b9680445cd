/*
 * Turns SDL events into the window messages a main loop takes one at a time, and lets other
 * threads send it messages and wait for them. Posted and sent messages travel through SDL's own
 * queue as one registered user event type; Translate sorts events as they are taken, and the
 * resulting messages go to s_pending, from which GetMessage hands them out. A sent message carries
 * a serial and counts as done when the main thread next enters GetMessage or PeekMessage.
 * RegisterUserEvents must run on the main thread first, as pushes fail until then.
 */
#include "platform/EventPump.h"

#include "platform/SdlEvents.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr Uint32 kNoUserEvent = Uint32(-1);

struct Pending {
    Message message;
    intptr_t serial; // of a sent message, 0 when posted
};

std::atomic<Uint32> s_userEvent{kNoUserEvent};
std::atomic<std::thread::id> s_mainThread{};

std::mutex s_listenersMutex;
std::vector<EventListener> s_listeners;

// Main thread only: messages taken from SDL and not yet handed out, and the
// sent message the shell is handling now.
std::deque<Pending> s_pending;
intptr_t s_handling = 0;

// Senders wait here until the pump is back for the next message.
std::mutex s_sendMutex;
std::condition_variable s_sendDone;
intptr_t s_lastSerial = 0;
// The highest serial finished so far. Serials start at 1, which leaves 0 for messages nobody waits
// on.
intptr_t s_doneSerial = 0;

void Queue(WindowMessage kind, intptr_t serial = 0) {
    s_pending.push_back({{kind, 0, false}, serial});
}

void QueueFromWindowSystem(WindowMessage kind) {
    s_pending.push_back({{kind, 0, true}, 0});
}

// The main thread coming back for more is the sign that it has dealt with the message it held.
void FinishSent() {
    if (s_handling == 0) {
        return;
    }
    {
        std::lock_guard lock(s_sendMutex);
        s_doneSerial = std::max(s_doneSerial, s_handling);
    }
    s_handling = 0;
    s_sendDone.notify_all();
}

// Works on a copy, so the mutex is free while listeners run and one of them may call
// AddEventListener without deadlocking; a listener added that way first hears the next event.
void Notify(const SDL_Event& event) {
    std::vector<EventListener> listeners;
    {
        std::lock_guard lock(s_listenersMutex);
        listeners = s_listeners;
    }
    for (const auto& listener : listeners) {
        listener(event);
    }
}

void TranslateUserEvent(const SDL_UserEvent& event) {
    switch (static_cast<detail::UserCode>(event.code)) {
    case detail::UserCode::WakeUp:
        Queue(WindowMessage::WakeUp);
        break;
    case detail::UserCode::Quit:
        s_pending.push_back({{WindowMessage::Quit, int(intptr_t(event.data1)), false}, 0});
        break;
    case detail::UserCode::WindowMessage:
        Queue(static_cast<WindowMessage>(intptr_t(event.data1)), intptr_t(event.data2));
        break;
    case detail::UserCode::FrameReady:
        detail::OfferLatestFrame();
        break;
    case detail::UserCode::Raise:
        RestoreWindow();
        break;
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        QueueFromWindowSystem(WindowMessage::Close);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // One event becomes two messages; the second stays in s_pending for a later GetMessage.
        QueueFromWindowSystem(WindowMessage::ActivateApp);
        QueueFromWindowSystem(WindowMessage::SetFocus);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        QueueFromWindowSystem(WindowMessage::DeactivateApp);
        QueueFromWindowSystem(WindowMessage::KillFocus);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        detail::ShowLatestFrame();
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& event) {
    if (detail::IsUserEvent(event)) {
        TranslateUserEvent(event.user);
        return;
    }
    // This key press is taken here and does not reach the listeners, which would otherwise see a
    // Return.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN &&
        (event.key.keysym.mod & KMOD_ALT) != 0) {
        QueueFromWindowSystem(WindowMessage::AltEnter);
        return;
    }
    Notify(event);
    if (event.type == SDL_WINDOWEVENT) {
        TranslateWindowEvent(event.window);
    } else if (event.type == SDL_QUIT) {
        QueueFromWindowSystem(WindowMessage::Close);
    }
}

bool IsMainThread() {
    return s_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

} // namespace

bool GetMessage(Message& out) {
    FinishSent();
    // Loops because an event may yield no message at all. Events already waiting in SDL go first;
    // virtual timers are stepped when there are none, and the thread blocks in SDL_WaitEvent only
    // if StepVirtualTimers returns false.
    while (s_pending.empty()) {
        SDL_Event event;
        if (SDL_PollEvent(&event) || (!detail::StepVirtualTimers() && SDL_WaitEvent(&event))) {
            Translate(event);
        }
    }
    const Pending next = s_pending.front();
    s_pending.pop_front();
    s_handling = next.serial;
    out = next.message;
    return out.kind != WindowMessage::Quit;
}

// Reports whether a message waits without removing it. Like GetMessage, it first releases the
// sender of the last one.
bool PeekMessage() {
    FinishSent();
    SDL_Event event;
    while (s_pending.empty() && SDL_PollEvent(&event)) {
        Translate(event);
    }
    return !s_pending.empty();
}

void PostQuitMessage(int code) {
    // Only the main thread has a queue; a quit posted elsewhere reaches nobody.
    if (IsMainThread()) {
        detail::PushUserEvent(detail::UserCode::Quit, code);
    }
}

void PostWakeUp() {
    detail::PushUserEvent(detail::UserCode::WakeUp);
}

void SendWindowMessage(WindowMessage kind, uint32_t timeoutMs) {
    // The main thread cannot wait for itself, since only its own next pump call would finish the
    // message, so here it is merely posted.
    if (IsMainThread()) {
        detail::PushUserEvent(detail::UserCode::WindowMessage, intptr_t(kind));
        return;
    }
    // Numbering and pushing happen under one lock, so sent messages enter SDL's queue in serial
    // order. The comparison below relies on that: once 7 is done, the senders of 5, 6 and 7 may
    // all go on.
    std::unique_lock lock(s_sendMutex);
    const intptr_t serial = ++s_lastSerial;
    if (!detail::PushUserEvent(detail::UserCode::WindowMessage, intptr_t(kind), serial)) {
        return;
    }
    // Waiting releases the lock, which FinishSent needs. After a timeout the sender goes on, but
    // its message stays queued and can still be handled later.
    s_sendDone.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [serial] { return s_doneSerial >= serial; });
}

void AddEventListener(EventListener listener) {
    std::lock_guard lock(s_listenersMutex);
    s_listeners.push_back(std::move(listener));
}

namespace detail {

bool RegisterUserEvents() {
    s_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
    if (s_userEvent.load() == kNoUserEvent) {
        // SDL answers Uint32(-1) when it has no event types left, the same value as kNoUserEvent,
        // so after a failure a later call tries again.
        s_userEvent.store(SDL_RegisterEvents(1));
    }
    return s_userEvent.load() != kNoUserEvent;
}

bool PushUserEvent(UserCode code, intptr_t data1, intptr_t data2) {
    const Uint32 type = s_userEvent.load();
    if (type == kNoUserEvent) {
        return false;
    }
    SDL_Event event{};
    event.user.type = type;
    event.user.code = static_cast<Sint32>(code);
    event.user.data1 = reinterpret_cast<void*>(data1);
    event.user.data2 = reinterpret_cast<void*>(data2);
    // SDL_PushEvent gives 0 for an event dropped by a filter and a negative number on an error;
    // both count as not sent.
    return SDL_PushEvent(&event) == 1;
}

bool IsUserEvent(const SDL_Event& event) {
    return event.type == s_userEvent.load();
}

} // namespace detail

} // namespace platform
