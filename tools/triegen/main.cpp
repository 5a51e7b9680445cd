// triegen FOLDER OUTPUT: lists every file below FOLDER in OUTPUT ("trie.dat"),
// which tells the game which data files are installed on the hard disk.
//
// The failures the tool has always had end with status 0, as installers that
// run it expect; a successful run ends with 0 too. Only an output file that
// cannot be written, which it used to pass over in silence, ends with 1.
#include "FolderWalk.h"
#include "TrieBuilder.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<const char*, 3> kWalkMessages{
    nullptr,
    "Invalid filename specification Parameters",
    "Do not understand _findfirst return code",
};

bool WriteWholeFile(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("not enough parameters\n", stderr);
        return 0;
    }
    const char* folder = argv[1];
    const char* output = argv[2];

    std::printf("Generating Data: %s\n", folder);
    TrieBuilder trie;
    if (const WalkFailure failure = CollectFiles(folder, trie); failure != WalkFailure::None) {
        std::fprintf(stderr, "%s\n", kWalkMessages[size_t(failure)]);
        return 0;
    }

    std::printf("Saving Data File: %s\n", output);
    const std::optional<std::vector<uint8_t>> bytes = trie.Serialize();
    if (!bytes) {
        std::fputs("Too many nodes\n", stderr);
        return 0;
    }
    if (!WriteWholeFile(output, *bytes)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", output, std::strerror(errno));
        return 1;
    }
    return 0;
}
