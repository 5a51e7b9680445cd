// The trie that triegen builds in memory from file paths and lays out in the
// "trie.dat" format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TrieBuilder {
public:
    TrieBuilder();

    // Stores the path lower-cased (ASCII); a path stored before counts once.
    void Insert(std::string_view path);

    uint32_t EntryCount() const { return m_entryCount; }
    // The root and every node below it.
    size_t NodeCount() const { return m_nodes.size(); }

    // The whole file: header and nodes in depth-first pre-order. Nothing when
    // there are more nodes than the format can link.
    std::optional<std::vector<uint8_t>> Serialize() const;

private:
    // Links are indices into m_nodes; 0 (the root) means none.
    struct Node {
        char character;
        uint8_t terminal;
        uint32_t childCount;
        uint32_t firstChild;
        uint32_t nextSibling;
    };

    std::vector<Node> m_nodes;
    uint32_t m_entryCount = 0;
};
