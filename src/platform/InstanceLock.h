// One running game per user: an advisory lock file in the user's runtime
// folder, and a socket beside it on which the running game hears a later
// start ask for its window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// $XDG_RUNTIME_DIR, else /tmp/tykelet-<uid> (made private to the user).
// Empty when neither is usable: another user's or a shared folder is refused.
std::string RuntimeFolder();

class InstanceLock {
public:
    // Null when another process holds the lock or none could be made. While
    // the lock lives, onRaise runs (on a thread of its own) whenever a later
    // start asks for the window.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& name,
                                                 std::function<void()> onRaise);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    InstanceLock() = default;
    void Listen();

    int m_lockFd = -1;
    int m_socketFd = -1;
    int m_stopPipe[2] = {-1, -1};
    std::string m_socketPath;
    std::function<void()> m_onRaise;
    std::thread m_listener;
};

// Asks the holder of the lock to restore and raise its window. Answers
// whether it was reached.
bool AskRunningInstanceToRaise(const std::string& name);

} // namespace platform
