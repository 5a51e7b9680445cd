/*
 * Collects paths in a character trie and writes it as a flat table of nodes. Insert links nodes by
 * their position in m_nodes, in order of arrival, with each list of siblings kept sorted.
 * Serialize renumbers them in pre-order and translates every link, leaving the builder unchanged.
 */
#include "TrieBuilder.h"

#include "core/TrieFormat.h"

// The root is node 0. It is nobody's child or sibling, so 0 can stand for "none" in every link.
TrieBuilder::TrieBuilder() : m_nodes{{kTrieRootCharacter, 0, 0, 0, 0}} {}

void TrieBuilder::Insert(std::string_view path) {
    if (path.empty()) {
        return;
    }
    uint32_t current = 0;
    for (const char c : path) {
        const char character = ToTrieCharacter(c);
        // Find the child, or the place that keeps the list sorted.
        uint32_t before = 0;
        uint32_t child = m_nodes[current].firstChild;
        while (child != 0 && TrieCharacterBefore(m_nodes[child].character, character)) {
            before = child;
            child = m_nodes[child].nextSibling;
        }
        if (child != 0 && m_nodes[child].character == character) {
            current = child;
            continue;
        }
        const auto added = uint32_t(m_nodes.size());
        // Takes over child as its next sibling, which inserts it before that node. Growing the
        // vector may move the nodes, so they are addressed by index and no reference is kept.
        m_nodes.push_back({character, 0, 0, 0, child});
        (before != 0 ? m_nodes[before].nextSibling : m_nodes[current].firstChild) = added;
        ++m_nodes[current].childCount;
        current = added;
    }
    // The last character's node marks a full path, even if longer paths run through it. Inserting
    // a path twice counts it once.
    if (m_nodes[current].terminal == 0) {
        m_nodes[current].terminal = 1;
        ++m_entryCount;
    }
}

std::optional<std::vector<uint8_t>> TrieBuilder::Serialize() const {
    // Positions are numbered in 16 bits below, so a larger trie cannot be written.
    if (m_nodes.size() > kTrieMaxNodes) {
        return std::nullopt;
    }
    // Pre-order numbering: a node, then its children's subtrees, then its
    // next sibling. Stacking the sibling under the first child gives exactly
    // that order without recursion.
    std::vector<uint16_t> index(m_nodes.size());
    std::vector<uint32_t> pending{0};
    uint16_t next = 0;
    while (!pending.empty()) {
        const uint32_t node = pending.back();
        pending.pop_back();
        // If "b" and then "ab" were inserted and a sorts before b, the nodes stored as root, b, a,
        // b are numbered 0, 3, 1, 2.
        index[node] = next++;
        if (m_nodes[node].nextSibling != 0) {
            pending.push_back(m_nodes[node].nextSibling);
        }
        if (m_nodes[node].firstChild != 0) {
            pending.push_back(m_nodes[node].firstChild);
        }
    }

    std::vector<uint8_t> bytes(kTrieHeaderSize + m_nodes.size() * kTrieNodeSize);
    const std::span out(bytes);
    EncodeTrieHeader({kTrieVersion, uint32_t(m_nodes.size()), m_entryCount},
                     out.first<kTrieHeaderSize>());
    for (size_t node = 0; node < m_nodes.size(); ++node) {
        const Node& from = m_nodes[node];
        // The root keeps number 0, so a link of 0 still means "none" after translation.
        const TrieNode written{index[from.firstChild], index[from.nextSibling],
                               uint16_t(from.childCount), from.character, from.terminal};
        EncodeTrieNode(
            written,
            out.subspan(kTrieHeaderSize + index[node] * kTrieNodeSize).first<kTrieNodeSize>());
    }
    return bytes;
}
