// tykelet-data rnc: packs a file into one RNC method 2 block with our packer,
// or unpacks a block with the game's decoder.
#include "Commands.h"
#include "Files.h"
#include "GSI/Rnc.h"
#include "RncPacker.h"

#include <cstdio>
#include <optional>

namespace {

// More than any animation frame needs by far; refuses absurd sizes of damaged headers.
constexpr uint32_t kMaxUnpacked = 256u << 20;

// The path is printed with an explicit length because a string_view need not end in a NUL.
void Report(std::string_view path, const char* text) {
    std::fprintf(stderr, "tykelet-data: %.*s: %s\n", int(path.size()), path.data(), text);
}

int Pack(std::string_view in, std::string_view out) {
    std::vector<uint8_t> input;
    if (!ReadWholeFile(in, input)) {
        return 1;
    }
    const std::vector<uint8_t> block = PackM2(input);
    // An empty block is how the packer refuses its input, so it is caught before the output file
    // is touched.
    if (block.empty()) {
        Report(in, "too large for one block (4 GiB or more)");
        return 1;
    }
    if (!WriteWholeFile(out, block)) {
        return 1;
    }
    std::printf("%zu bytes packed into %zu\n", input.size(), block.size());
    return 0;
}

int Unpack(std::string_view in, std::string_view out) {
    std::vector<uint8_t> block;
    if (!ReadWholeFile(in, block)) {
        return 1;
    }
    const std::optional<RncHeader> header = ParseRncHeader(block);
    if (!header) {
        Report(in, "not an RNC method 2 block");
        return 1;
    }
    // The size comes from the file itself, so it is bounded before the buffer is allocated: a
    // header claiming 300 MiB stops here, while exactly 256 MiB passes.
    if (header->unpackedSize > kMaxUnpacked) {
        Report(in, "unpacked size in the header is implausibly large");
        return 1;
    }
    std::vector<uint8_t> output(header->unpackedSize);
    size_t consumed = 0;
    if (const RncStatus status = UnpackM2(block, output, nullptr, &consumed);
        status != RncStatus::Ok) {
        Report(in, RncStatusText(status));
        return 1;
    }
    // consumed counts the header too, so the packed stream is what lies between the header and
    // that point. Bytes after the block stay out of the checksum.
    const std::span<const uint8_t> stream(block.data() + kRncHeaderSize, consumed - kRncHeaderSize);
    // A mismatch only warns: the output is still written, and the command can still return 0.
    if (RncCrc16(output) != header->unpackedCrc || RncCrc16(stream) != header->packedCrc) {
        Report(in, "warning: checksum mismatch (the game does not check it)");
    }
    if (!WriteWholeFile(out, output)) {
        return 1;
    }
    std::printf("%zu bytes unpacked from %zu", output.size(), consumed);
    // A 120-byte file whose block ends after 100 bytes reports 20 left alone.
    if (consumed < block.size()) {
        std::printf(" (%zu bytes after the block left alone)", block.size() - consumed);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int RncCommand(CommandArgs args) {
    if (args.size() != 3) {
        return UsageError(kRncUsage);
    }
    if (args[0] == "pack") {
        return Pack(args[1], args[2]);
    }
    if (args[0] == "unpack") {
        return Unpack(args[1], args[2]);
    }
    return UsageError(kRncUsage);
}
