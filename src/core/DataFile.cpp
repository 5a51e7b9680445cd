/*
 * Data-file access on top of platform::File, with failures turned into bools, 32-bit sentinel
 * values or, for mapping, a fatal error. CMappedFile and ReadDataFile both go through
 * CDataFile::Open, so they share its path resolution and its second attempt. A mapping keeps the
 * file open beside its view until Unmap.
 */
#include "core/DataFile.h"

#include "core/DataPath.h"
#include "core/FatalError.h"

#include <string>

bool CDataFile::Open(std::string_view path, FileAccess access, FileCreation creation) {
    Close();
    const std::string resolved = ResolveDataPath(path);
    m_file = platform::File::Open(resolved, access, creation);
    if (!m_file.IsOpen()) {
        m_file = platform::File::Open(resolved, access, creation);
    }
    return m_file.IsOpen();
}

bool CDataFile::ReadFile(void* buffer, uint32_t size, uint32_t* bytesRead) {
    // An empty optional is the error case; a count of 0 is still a success. On an error *bytesRead
    // becomes 0, so the caller never sees a stale count.
    const std::optional<size_t> got = m_file.Read(buffer, size);
    if (bytesRead != nullptr) {
        *bytesRead = uint32_t(got.value_or(0));
    }
    return got.has_value();
}

bool CDataFile::ReadExactly(void* buffer, uint32_t size) {
    uint32_t got = 0;
    return ReadFile(buffer, size, &got) && got == size;
}

bool CDataFile::WriteFile(const void* buffer, uint32_t size) {
    return m_file.Write(buffer, size);
}

uint32_t CDataFile::SetFilePointer(int32_t distance, SeekOrigin origin) {
    const std::optional<uint64_t> position = m_file.Seek(distance, origin);
    // A position of 0xFFFFFFFF or more counts as a failure, because it would equal the sentinel or
    // lose its upper bits; 0xFFFFFFFE is the largest one returned.
    return position && *position < kInvalidSetFilePointer ? uint32_t(*position)
                                                          : kInvalidSetFilePointer;
}

uint32_t CDataFile::GetFileSize() const {
    const std::optional<uint64_t> size = m_file.Size();
    return size && *size < kInvalidFileSize ? uint32_t(*size) : kInvalidFileSize;
}

void CMappedFile::MapForReading(std::string_view path) {
    Unmap();
    std::optional<platform::MappedView> view;
    if (Open(path)) {
        view = platform::MappedView::Map(Handle());
    }
    if (!view) {
        // The path need not end in a zero, so its length goes along with it. FatalError does not
        // return, which is why view can be dereferenced below.
        FatalError("Unable to open file for mapping\n%.*s", int(path.size()), path.data());
    }
    m_view = std::move(*view);
}

void CMappedFile::Unmap() {
    m_view.Reset();
    Close();
}

std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view path) {
    CDataFile file;
    if (!file.Open(path)) {
        return std::nullopt;
    }
    const uint32_t size = file.GetFileSize();
    if (size == kInvalidFileSize) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    // A file that yields fewer bytes than its reported size gives nothing rather than a partly
    // filled vector.
    if (!file.ReadExactly(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}
