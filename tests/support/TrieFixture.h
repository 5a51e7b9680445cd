// Writes "trie.dat" files for tests: built from paths as triegen builds them,
// or from raw header and node fields for damaged files.
#pragma once

#include "TrieBuilder.h"
#include "core/TrieFormat.h"
#include "support/TestSupport.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

inline std::filesystem::path WriteTrieOf(const TempDir& dir, const std::filesystem::path& rel,
                                         std::initializer_list<std::string_view> paths) {
    TrieBuilder builder;
    for (const std::string_view path : paths) {
        builder.Insert(path);
    }
    const std::vector<uint8_t> bytes = builder.Serialize().value();
    return dir.Write(rel, std::string(bytes.begin(), bytes.end()));
}

inline std::string TrieBytes(const TrieHeader& header, const std::vector<TrieNode>& nodes) {
    std::string bytes(kTrieHeaderSize + nodes.size() * kTrieNodeSize, '\0');
    const std::span out(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    EncodeTrieHeader(header, out.first<kTrieHeaderSize>());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EncodeTrieNode(nodes[i],
                       out.subspan(kTrieHeaderSize + i * kTrieNodeSize).first<kTrieNodeSize>());
    }
    return bytes;
}

} // namespace test
