/*
 * Spawns the child with standard output and error on one pipe, then alternates between polling
 * that pipe and checking the deadline and the kill callback. The loop ends at end of file, on an
 * error or with a SIGKILL; after that the read end is closed and the child is reaped, which yields
 * the exit status.
 */
#include "platform/ChildProcess.h"

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        merged.emplace_back(*entry);
    }
    // Changes apply in order, so of two entries for one name the later wins.
    for (const auto& change : changes) {
        const std::string name = NameOf(change);
        std::erase_if(merged, [&](const std::string& entry) { return NameOf(entry) == name; });
        if (change.find('=') != std::string::npos) {
            merged.push_back(change);
        }
    }
    return merged;
}

// The pointers borrow from strings, which must stay alive and unchanged while they are used; the
// closing null ends the list as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     uint32_t timeLimitMs, const KillWhen& killWhen) {
    ChildResult result;
    int output[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 below
    // do not carry the flag and stay open there.
    if (argv.empty() || pipe2(output, O_CLOEXEC) != 0) {
        return result;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = MergedEnvironment(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                                    Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report end of file after the
    // child is gone.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return result;
    }
    constexpr int64_t kKillCheckMs = 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || (killWhen && killWhen())) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd readable{output[0], POLLIN, 0};
        // With a callback each poll lasts 1 ms at most, so that it is asked again soon; without
        // one a single poll may wait out the time left.
        const int64_t wait = killWhen ? std::min(left.count(), kKillCheckMs) : left.count();
        const int ready = poll(&readable, 1, int(wait));
        if (ready < 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (ready == 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        result.output.append(buffer, size_t(got));
    }
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal did not exit, so it reports false and -1.
    result.exited = WIFEXITED(status);
    result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace platform
