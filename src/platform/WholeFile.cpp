/*
 * Reads files whole, and replaces them by writing a temporary neighbour and renaming it into
 * place. A write keeps a strict order: data, flush, close, backup if asked, rename, folder flush.
 * A failure before the final rename removes the temporary file, and the target keeps its contents.
 * The backup starts as a hard link, so the target never loses its name meanwhile.
 */
#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::string TemporaryPathOf(const std::filesystem::path& file) {
    // The process id keeps two processes that write the same file off each other's temporary.
    return file.string() + ".tmp." + std::to_string(::getpid());
}

bool WriteAll(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write of nothing counts as failure, or the loop might never end.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The renames are durable only once the folder's entries are on the disk.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A second name for the current file, renamed over the backup: the backup is
// the old one or this one at every moment. Nothing to keep is no failure.
bool KeepBackup(const std::filesystem::path& file) {
    const std::string link = TemporaryPathOf(BackupPathOf(file));
    ::unlink(link.c_str());
    if (::link(file.c_str(), link.c_str()) != 0) {
        return errno == ENOENT;
    }
    if (::rename(link.c_str(), BackupPathOf(file).c_str()) != 0) {
        ::unlink(link.c_str());
        return false;
    }
    return true;
}

} // namespace

ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes, size_t limit) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    }
    char chunk[4096];
    ssize_t n = 0;
    // With a limit of 5000, a first read of 4096 leaves 904 to ask for; a limit of 0 reads nothing
    // and is Ok.
    while (bytes.size() < limit &&
           (n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()))) > 0) {
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return n < 0 ? ReadStatus::Failed : ReadStatus::Ok;
}

std::filesystem::path BackupPathOf(const std::filesystem::path& file) {
    return file.string() + ".bak";
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         PreviousContents previous) {
    if (file.empty()) {
        return false;
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const std::string temp = TemporaryPathOf(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Flushed before the rename, or a power cut could leave the file's name on incomplete data.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // The close stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && (previous == PreviousContents::Drop || KeepBackup(file));
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file);
    return true;
}

} // namespace platform
