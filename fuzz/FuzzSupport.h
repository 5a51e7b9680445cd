// What the fuzz targets share: a scratch file for readers that open files by
// name, and fatal errors turned into a return to the fuzz entry point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace fuzz {

// A file of this process's own in the temporary folder ($TMPDIR), rewritten
// with each input and removed when the object goes. The name ends in suffix.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view suffix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Write(std::span<const uint8_t> bytes) const;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs body with FatalError diverted; answers whether it was raised.
bool RaisesFatal(const std::function<void()>& body);

inline std::span<const uint8_t> Input(const uint8_t* data, size_t size) {
    return {data, size};
}

} // namespace fuzz
