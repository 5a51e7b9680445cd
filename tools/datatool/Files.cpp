/*
 * Moves whole files between disk and memory, turning a failure at any step into one message on
 * standard error and a false result.
 */
#include "Files.h"

#include "platform/File.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& bytes) {
    // Through the platform's open, which takes regular files only and never
    // waits on a pipe.
    platform::File in = platform::File::Open(path, platform::FileAccess::Read,
                                             platform::FileCreation::OpenExisting);
    const std::optional<uint64_t> size = in.Size();
    // The size is dereferenced only once it is known to exist; the SIZE_MAX bound matters where
    // size_t is narrower than 64 bits.
    bool ok = in.IsOpen() && size && *size <= SIZE_MAX;
    if (ok) {
        bytes.resize(size_t(*size));
        ok = in.Read(bytes.data(), bytes.size()) == bytes.size();
    }
    if (!ok) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "tykelet-data: cannot read %.*s\n", int(path.size()), path.data());
    }
    return ok;
}

bool WriteWholeFile(std::string_view path, std::span<const uint8_t> bytes) {
    std::ofstream out{std::string(path), std::ios::binary | std::ios::trunc};
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at that point.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tykelet-data: cannot write %.*s\n", int(path.size()), path.data());
        return false;
    }
    return true;
}
