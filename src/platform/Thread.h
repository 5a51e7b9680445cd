// A worker thread that can be waited for with a time-out, as the shell stops
// its game thread: wait a bounded time, then let go of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Answers false when the thread could not be created.
    bool Start(std::function<int()> body);
    // Waits at most timeoutMs for the body to return. On time-out the thread
    // is let go (it keeps running, detached) and the answer is false.
    bool Join(uint32_t timeoutMs);
    bool IsStarted() const { return m_state != nullptr; }
    int ExitCode() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace platform
