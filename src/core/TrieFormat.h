// The layout of "trie.dat", shared by the game's reader and the triegen tool:
// a 12-byte header and an array of 8-byte nodes in depth-first pre-order, all
// little-endian. Depends on nothing but the standard library and the byte
// order helpers.
#pragma once

#include "core/ByteOrder.h"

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

inline TrieHeader DecodeTrieHeader(std::span<const uint8_t, kTrieHeaderSize> bytes) {
    return {LoadLe32(&bytes[0]), LoadLe32(&bytes[4]), LoadLe32(&bytes[8])};
}

inline void EncodeTrieHeader(const TrieHeader& header, std::span<uint8_t, kTrieHeaderSize> bytes) {
    StoreLe32(&bytes[0], header.version);
    StoreLe32(&bytes[4], header.nodeCount);
    StoreLe32(&bytes[8], header.entryCount);
}

inline TrieNode DecodeTrieNode(std::span<const uint8_t, kTrieNodeSize> bytes) {
    return {LoadLe16(&bytes[0]), LoadLe16(&bytes[2]), LoadLe16(&bytes[4]),
            static_cast<char>(bytes[6]), bytes[7]};
}

inline void EncodeTrieNode(const TrieNode& node, std::span<uint8_t, kTrieNodeSize> bytes) {
    StoreLe16(&bytes[0], node.firstChild);
    StoreLe16(&bytes[2], node.nextSibling);
    StoreLe16(&bytes[4], node.childCount);
    bytes[6] = static_cast<uint8_t>(node.character);
    bytes[7] = node.terminal;
}
