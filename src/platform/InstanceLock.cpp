/*
 * Holds an flock on a file for as long as the instance lives and serves a Unix socket beside it.
 * Acquire takes the lock first, then binds the socket and starts a thread in Listen, which runs
 * the callback when a raise request arrives. A start that is refused the lock can call
 * AskRunningInstanceToRaise with the same name, which leads to the same socket path.
 */
#include "platform/InstanceLock.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kRaiseRequest[] = "raise\n";

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path is no directory and is refused.
    // A single group or other bit refuses too: 0750 & 077 leaves 050.
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

std::string BesideLock(const std::string& name, const char* suffix) {
    const std::string folder = RuntimeFolder();
    return folder.empty() ? std::string() : folder + "/" + name + suffix;
}

// Answers false when the path does not fit a socket address.
bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The size must stay below the array's so that the terminating null fits. An empty path is
    // what BesideLock answers without a usable folder.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

std::string RuntimeFolder() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
        return xdg;
    }
    const std::string folder = "/tmp/tykelet-" + std::to_string(getuid());
    // The result is not looked at, since the folder may exist already; the check below decides
    // either way.
    mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name,
                                                    std::function<void()> onRaise) {
    const std::string lockPath = BesideLock(name, ".lock");
    if (lockPath.empty()) {
        return nullptr;
    }
    std::unique_ptr<InstanceLock> lock(new InstanceLock);
    lock->m_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock->m_lockFd < 0 || flock(lock->m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        return nullptr;
    }
    // The lock is ours, so a socket left by an earlier run is stale.
    sockaddr_un address;
    lock->m_socketPath = BesideLock(name, ".sock");
    // From here on a failure still answers the lock: the instance stays the only one, but cannot
    // be asked for its window.
    if (!MakeAddress(lock->m_socketPath, address) || pipe2(lock->m_stopPipe, O_CLOEXEC) != 0) {
        return lock;
    }
    unlink(lock->m_socketPath.c_str());
    lock->m_socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lock->m_socketFd < 0 ||
        bind(lock->m_socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(lock->m_socketFd, 4) != 0) {
        return lock;
    }
    // Set before the thread starts, because Listen reads it without a lock.
    lock->m_onRaise = std::move(onRaise);
    lock->m_listener = std::thread([raw = lock.get()] { raw->Listen(); });
    return lock;
}

void InstanceLock::Listen() {
    pollfd watched[2] = {{m_socketFd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    while (poll(watched, 2, -1) >= 0 && (watched[1].revents & POLLIN) == 0) {
        if ((watched[0].revents & POLLIN) == 0) {
            continue;
        }
        const int peer = accept4(m_socketFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            continue;
        }
        // Zero-filled and one byte longer than the read below, so strcmp finds an end: at most 6
        // of the 7 bytes are filled.
        char request[sizeof kRaiseRequest] = {};
        const ssize_t got = read(peer, request, sizeof request - 1);
        close(peer);
        if (got > 0 && std::strcmp(request, kRaiseRequest) == 0 && m_onRaise) {
            m_onRaise();
        }
    }
}

InstanceLock::~InstanceLock() {
    if (m_listener.joinable()) {
        const char stop = 1;
        (void)!write(m_stopPipe[1], &stop, 1);
        // Joined before the descriptors close, as Listen still polls them. This also waits for a
        // running callback, so the destroying thread must not hold anything the callback needs.
        m_listener.join();
    }
    if (m_socketFd >= 0) {
        close(m_socketFd);
        // Removed while the lock is still held: once that is free, a new instance may bind its own
        // socket here, and a later unlink would take that one away.
        unlink(m_socketPath.c_str());
    }
    for (const int fd : {m_stopPipe[0], m_stopPipe[1], m_lockFd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool AskRunningInstanceToRaise(const std::string& name) {
    sockaddr_un address;
    if (!MakeAddress(BesideLock(name, ".sock"), address)) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool reached =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        write(fd, kRaiseRequest, sizeof kRaiseRequest - 1) ==
            static_cast<ssize_t>(sizeof kRaiseRequest - 1);
    close(fd);
    return reached;
}

} // namespace platform
