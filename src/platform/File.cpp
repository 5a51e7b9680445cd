/*
 * Wraps POSIX descriptors and read-only mappings in objects that can be moved but not copied, so
 * each resource has one owner. File::Open resolves the path, opens it and keeps the descriptor
 * only for a regular file; Read and Write then repeat the system call until the whole request is
 * met. MappedView::Map needs the descriptor just while it runs: the mapping outlives the File it
 * came from.
 */
#include "platform/File.h"

#include "platform/HostPath.h"

#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The enum value is the index into these three tables, so their order must follow the enums in the
// header. FileCreation::CreateNew is 2, for example, and picks O_CREAT | O_EXCL.
constexpr std::array kAccessFlags{O_RDONLY, O_WRONLY, O_RDWR};
constexpr std::array kCreationFlags{0, O_CREAT | O_TRUNC, O_CREAT | O_EXCL, O_CREAT, O_TRUNC};
constexpr std::array kSeekOrigins{SEEK_SET, SEEK_CUR, SEEK_END};

template <typename Enum>
size_t Index(Enum value) {
    return static_cast<size_t>(value);
}

// On failure errno is left for the caller, which tells a missing file by it. A new file gets mode
// 0666 less the process's umask.
int OpenHost(const std::string& hostPath, int flags) {
    int descriptor;
    do {
        descriptor = ::open(hostPath.c_str(), flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

} // namespace

File::File(File&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        Close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

File File::Open(std::string_view path, FileAccess access, FileCreation creation) {
    // Opened without waiting, so a pipe or a device at the name cannot block;
    // only a regular file is kept, and then reads block as usual again.
    const int flags =
        kAccessFlags[Index(access)] | kCreationFlags[Index(creation)] | O_CLOEXEC | O_NONBLOCK;
    const HostPathLookup lookup = LookUpHostPath(path);
    int descriptor = OpenHost(lookup.path, flags);
    // The lookup found the name but the open did not, so the listings no longer match the disk.
    // They are dropped and the path is looked up once more; the second answer stands. A name that
    // was not found is not tried again.
    if (descriptor < 0 && errno == ENOENT && lookup.found) {
        ForgetHostListings();
        descriptor = OpenHost(LookUpHostPath(path).path, flags);
    }
    File file(descriptor);
    struct stat status;
    if (file.IsOpen() && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
                          ::fcntl(descriptor, F_SETFL, 0) != 0)) {
        file.Close();
    }
    return file;
}

bool File::Close() {
    if (!IsOpen()) {
        return false;
    }
    ::close(std::exchange(m_descriptor, -1));
    return true;
}

// With 100 bytes asked for and 60 left, the first pass takes 60, the next gets 0 and the answer is
// 60. An error gives no count even when earlier passes filled part of the buffer.
std::optional<size_t> File::Read(void* buffer, size_t size) {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_descriptor, bytes + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += size_t(got);
    }
    return done;
}

bool File::Write(const void* buffer, size_t size) {
    if (!IsOpen()) {
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(m_descriptor, bytes + done, size - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing counts as a failure, or the loop might never end. Bytes written by
        // earlier passes stay in the file.
        if (put <= 0) {
            return false;
        }
        done += size_t(put);
    }
    return true;
}

// No test for an open file is needed: lseek refuses descriptor -1, and the answer is nothing. Size
// relies on fstat in the same way.
std::optional<uint64_t> File::Seek(int64_t offset, SeekOrigin origin) {
    const off_t position = ::lseek(m_descriptor, off_t(offset), kSeekOrigins[Index(origin)]);
    return position < 0 ? std::nullopt : std::optional<uint64_t>(uint64_t(position));
}

std::optional<uint64_t> File::Size() const {
    struct stat status;
    if (::fstat(m_descriptor, &status) != 0) {
        return std::nullopt;
    }
    return uint64_t(status.st_size);
}

MappedView::MappedView(MappedView&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

MappedView& MappedView::operator=(MappedView&& other) noexcept {
    if (this != &other) {
        Reset();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::optional<MappedView> MappedView::Map(const File& file) {
    const std::optional<uint64_t> size = file.Size();
    if (!size) {
        return std::nullopt;
    }
    // mmap refuses a length of zero, so an empty file gets an empty view, which callers can tell
    // from a failure.
    if (*size == 0) {
        return MappedView();
    }
    void* data = ::mmap(nullptr, size_t(*size), PROT_READ, MAP_PRIVATE, file.m_descriptor, 0);
    if (data == MAP_FAILED) {
        return std::nullopt;
    }
    return MappedView(static_cast<const uint8_t*>(data), size_t(*size));
}

// Leaves the view empty, so calling it again, or destroying the view afterwards, unmaps nothing
// twice.
void MappedView::Reset() {
    if (m_data != nullptr) {
        ::munmap(const_cast<uint8_t*>(m_data), m_size);
    }
    m_data = nullptr;
    m_size = 0;
}

} // namespace platform
