// The folder walk of triegen: every file below a folder, hidden ones
// included, stored by its path relative to that folder with '\' separators.
#pragma once

#include <cstdint>
#include <string_view>

class TrieBuilder;

enum class WalkFailure : uint8_t {
    None,
    InvalidName,    // the folder name itself is not acceptable
    UnknownFailure, // any other failure to read a folder
};

// A folder that does not exist (or is not a folder) contributes nothing. The
// argument may use '/' or '\' and may end in either or neither.
WalkFailure CollectFiles(std::string_view folder, TrieBuilder& trie);
