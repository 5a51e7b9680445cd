// Generates the files of a manifest into the two data trees: OUT/cd (every
// file) and OUT/install (everything but films and speech), in parallel.
#pragma once

#include "Manifest.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace datagen {

// What a maker may read: the manifest (for places) and the data set's text
// sources (the folder holding speech/ and credits/).
struct Context {
    const Manifest& manifest;
    std::filesystem::path sources;
};

// Writes one file at target; answers an empty text or what went wrong.
using Maker = std::string (*)(const FileRecord& file, const Context& context,
                              const std::filesystem::path& target);

// Whether a record belongs to the CD tree and to the install tree.
bool InCdTree(const FileRecord& file);
bool InInstallTree(const FileRecord& file);
// Whether a record's file is made by this generator or, with by=TOOL, by
// another tool of the build; the rest wait for a writer of their kind.
bool IsGenerated(const FileRecord& file);

struct Options {
    std::filesystem::path sources;
    std::filesystem::path output;
    // Only records whose path contains this text; empty for all (then the two
    // trees are emptied first, so no stale file survives a change).
    std::string only;
    unsigned threads = 0; // 0: one per processor
};

// Answers true when every record that has a maker was written.
bool Generate(const Manifest& manifest, const Options& options);

// Helper of the makers: writes bytes, creating the folders.
std::string WriteFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);

} // namespace datagen
