// Opening the game's data files: every path goes through ResolveDataPath (the
// install folder or the CD folder) and the case-insensitive lookup. CDataFile
// is the plain file, CMappedFile a read-only view of a whole file, and
// ReadDataFile the one-call read of a small file.
#pragma once

#include "platform/File.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

using FileAccess = platform::FileAccess;
using FileCreation = platform::FileCreation;
using SeekOrigin = platform::SeekOrigin;

// What GetFileSize and SetFilePointer answer on failure.
inline constexpr uint32_t kInvalidFileSize = 0xFFFFFFFF;
inline constexpr uint32_t kInvalidSetFilePointer = 0xFFFFFFFF;

class CDataFile {
public:
    CDataFile() = default;
    virtual ~CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // Resolves the path and opens it, trying a second time when the first
    // attempt fails; a file open before is closed first. Answers IsOpen().
    bool Open(std::string_view path, FileAccess access = FileAccess::Read,
              FileCreation creation = FileCreation::OpenExisting);
    bool IsOpen() const { return m_file.IsOpen(); }
    // Answers whether a file was open.
    bool Close() { return m_file.Close(); }

    // Reads up to size bytes; fewer at the end of the file. False on an error
    // or when not open. bytesRead, when given, receives the count.
    bool ReadFile(void* buffer, uint32_t size, uint32_t* bytesRead = nullptr);
    // True only when exactly size bytes were read.
    bool ReadExactly(void* buffer, uint32_t size);
    // Writes all size bytes or answers false.
    bool WriteFile(const void* buffer, uint32_t size);
    // Answers the new position from the start, or kInvalidSetFilePointer.
    uint32_t SetFilePointer(int32_t distance, SeekOrigin origin = SeekOrigin::Begin);
    // kInvalidFileSize when not open (or not representable in 32 bits).
    uint32_t GetFileSize() const;

protected:
    const platform::File& Handle() const { return m_file; }

private:
    platform::File m_file;
};

// The view goes before the file when the object does.
class CMappedFile : public CDataFile {
public:
    // Maps the whole data file for reading; a file that cannot be opened or
    // mapped is fatal ("Unable to open file for mapping", then the path). A mapping held
    // before is dropped first.
    void MapForReading(std::string_view path);
    // Drops the view and closes the file.
    void Unmap();

    std::span<const uint8_t> View() const { return m_view.Bytes(); }
    const uint8_t* Data() const { return m_view.Bytes().data(); }
    size_t Size() const { return m_view.Bytes().size(); }

private:
    platform::MappedView m_view;
};

// The whole data file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view path);
