/*
 * Runs a body on a std::thread and lets its owner wait a bounded time for it. The thread holds its
 * own reference to the state; the body's end is recorded there under the mutex, and Join waits for
 * that record, then joins or detaches.
 */
#include "platform/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// Shared with the running body so a detached thread never touches freed memory.
struct Thread::State {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int exitCode = 0;
};

Thread::~Thread() {
    // Destroying a std::thread that is still joinable would end the program.
    if (m_state && m_state->thread.joinable()) {
        m_state->thread.detach();
    }
}

bool Thread::Start(std::function<int()> body) {
    auto state = std::make_shared<State>();
    try {
        state->thread = std::thread([state, body = std::move(body)] {
            const int code = body();
            // Taken only after the body returns, so Join can time out while it runs.
            std::lock_guard lock(state->mutex);
            state->exitCode = code;
            state->done = true;
            state->finished.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_state = std::move(state);
    return true;
}

bool Thread::Join(uint32_t timeoutMs) {
    if (!m_state) {
        return true;
    }
    bool done;
    {
        std::unique_lock lock(m_state->mutex);
        done = m_state->finished.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [this] { return m_state->done; });
    }
    if (done) {
        m_state->thread.join();
    } else {
        m_state->thread.detach();
    }
    return done;
}

int Thread::ExitCode() const {
    if (!m_state) {
        return 0;
    }
    std::lock_guard lock(m_state->mutex);
    // Still 0 while the body runs.
    return m_state->exitCode;
}

} // namespace platform
