// The layout of "trie.dat", shared by the game's reader and the triegen tool:
// a 12-byte header and an array of 8-byte nodes in depth-first pre-order, all
// little-endian. Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr uint32_t kTrieVersion = 1;
inline constexpr size_t kTrieHeaderSize = 12;
inline constexpr size_t kTrieNodeSize = 8;
// Node links are 16-bit indices, so the root and everything below it must fit.
inline constexpr uint32_t kTrieMaxNodes = 65535;
inline constexpr char kTrieRootCharacter = '*';
inline constexpr char kTrieSeparator = '\\';

struct TrieHeader {
    uint32_t version = kTrieVersion;
    uint32_t nodeCount = 0;
    // Distinct stored paths; written by the builder, informative only.
    uint32_t entryCount = 0;
};

// Links of 0 point nowhere: node 0 is the root, never anyone's child or sibling.
struct TrieNode {
    uint16_t firstChild = 0;
    uint16_t nextSibling = 0;
    uint16_t childCount = 0;
    char character = 0;
    uint8_t terminal = 0;
};

// Stored paths are lower-cased in ASCII only, whatever the locale.
constexpr char ToTrieCharacter(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Children are kept in ascending order of their character as a signed byte.
constexpr bool TrieCharacterBefore(char a, char b) {
    return static_cast<int8_t>(a) < static_cast<int8_t>(b);
}

namespace trie_format {

inline uint16_t Load16(std::span<const uint8_t, 2> bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}
inline uint32_t Load32(std::span<const uint8_t, 4> bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}
inline void Store16(std::span<uint8_t, 2> bytes, uint16_t value) {
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}
inline void Store32(std::span<uint8_t, 4> bytes, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(value >> (8 * i));
    }
}

} // namespace trie_format

inline TrieHeader DecodeTrieHeader(std::span<const uint8_t, kTrieHeaderSize> bytes) {
    using namespace trie_format;
    return {Load32(bytes.subspan<0, 4>()), Load32(bytes.subspan<4, 4>()),
            Load32(bytes.subspan<8, 4>())};
}

inline void EncodeTrieHeader(const TrieHeader& header, std::span<uint8_t, kTrieHeaderSize> bytes) {
    using namespace trie_format;
    Store32(bytes.subspan<0, 4>(), header.version);
    Store32(bytes.subspan<4, 4>(), header.nodeCount);
    Store32(bytes.subspan<8, 4>(), header.entryCount);
}

inline TrieNode DecodeTrieNode(std::span<const uint8_t, kTrieNodeSize> bytes) {
    using namespace trie_format;
    return {Load16(bytes.subspan<0, 2>()), Load16(bytes.subspan<2, 2>()),
            Load16(bytes.subspan<4, 2>()), static_cast<char>(bytes[6]), bytes[7]};
}

inline void EncodeTrieNode(const TrieNode& node, std::span<uint8_t, kTrieNodeSize> bytes) {
    using namespace trie_format;
    Store16(bytes.subspan<0, 2>(), node.firstChild);
    Store16(bytes.subspan<2, 2>(), node.nextSibling);
    Store16(bytes.subspan<4, 2>(), node.childCount);
    bytes[6] = static_cast<uint8_t>(node.character);
    bytes[7] = node.terminal;
}
