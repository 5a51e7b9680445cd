// Files and read-only mappings in place of the system's file handles: an
// owned descriptor opened through the case-insensitive lookup, and a view of a
// whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class FileAccess : uint8_t { Read, Write, ReadWrite };

// What opening does about a file that exists or not, as the game asks for it.
enum class FileCreation : uint8_t {
    OpenExisting,     // fails when missing
    CreateAlways,     // creates or truncates
    CreateNew,        // fails when present
    OpenAlways,       // creates when missing, keeps the contents
    TruncateExisting, // fails when missing, else truncates
};

enum class SeekOrigin : uint8_t { Begin, Current, End };

class File {
public:
    File() = default;
    ~File() { Close(); }
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The path goes through FindHostPath. Only regular files open: folders,
    // pipes and devices are refused, and the open never waits. Check
    // IsOpen() on the answer.
    static File Open(std::string_view path, FileAccess access, FileCreation creation);

    bool IsOpen() const { return m_descriptor >= 0; }
    // Answers whether a file was open.
    bool Close();

    // Reads until size bytes or the end of the file; answers the count, or
    // nothing on an error.
    std::optional<size_t> Read(void* buffer, size_t size);
    // Writes every byte or answers false.
    bool Write(const void* buffer, size_t size);
    // Answers the new position.
    std::optional<uint64_t> Seek(int64_t offset, SeekOrigin origin);
    std::optional<uint64_t> Size() const;

private:
    explicit File(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
    friend class MappedView;
};

// A read-only, private view of a whole file, unmapped when it goes. An empty
// file gives an empty view.
class MappedView {
public:
    MappedView() = default;
    ~MappedView() { Reset(); }
    MappedView(MappedView&& other) noexcept;
    MappedView& operator=(MappedView&& other) noexcept;
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;

    // Answers nothing when the file cannot be mapped.
    static std::optional<MappedView> Map(const File& file);

    std::span<const uint8_t> Bytes() const { return {m_data, m_size}; }
    void Reset();

private:
    MappedView(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace platform
