/*
 * Runs a program to its end with posix_spawn and returns its exit status and both output streams.
 * The streams go to two scratch files that are read only after the wait, when the child has
 * finished writing.
 */
#include "Process.h"

#include "TestSupport.h"

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace test {

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    // Output goes to files, not pipes, so a chatty child can never block.
    const TempDir scratch;
    const std::string outPath = scratch / "out";
    const std::string errPath = scratch / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // posix_spawn wants non-const pointers. They point into the caller's strings, which
        // outlive the call.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    ProcessResult result;
    pid_t child = 0;
    // The program is taken as a path, without a search of PATH. If it cannot be started, the
    // status stays -1.
    if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int wstatus = 0;
        pid_t waited;
        // A signal can interrupt the wait before the child ends, so it is repeated.
        do {
            waited = waitpid(child, &wstatus, 0);
        } while (waited < 0 && errno == EINTR);
        // A child killed by a signal has no exit status and also leaves -1.
        if (waited == child && WIFEXITED(wstatus)) {
            result.status = WEXITSTATUS(wstatus);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFileBytes(outPath);
    result.err = ReadFileBytes(errPath);
    return result;
}

bool MakeFifo(const std::filesystem::path& path) {
    // Also false when something already exists at the path.
    return ::mkfifo(path.c_str(), 0600) == 0;
}

} // namespace test
