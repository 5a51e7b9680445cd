#include "Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, error)) {
        in.open(std::string(path), std::ios::binary);
    }
    if (in.is_open()) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "tykelet-data: cannot read %.*s\n", int(path.size()), path.data());
        return false;
    }
    return true;
}

bool WriteWholeFile(std::string_view path, std::span<const uint8_t> bytes) {
    std::ofstream out{std::string(path), std::ios::binary | std::ios::trunc};
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "tykelet-data: cannot write %.*s\n", int(path.size()), path.data());
        return false;
    }
    return true;
}
