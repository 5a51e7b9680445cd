// The installed-file trie: which data files the installation put on the hard
// disk, read once from "trie.dat" and asked for every data file opened.
#pragma once

#include "core/TrieFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTrie {
public:
    enum class ReadResult : uint8_t {
        Loaded,
        Missing,      // cannot be opened (or not a regular file)
        Short,        // shorter than its header says, or no root
        LinksOutside, // links past the node array
        NotATree,     // nodes shared, looped, out of order, or deeper than a data path
        WrongCount,   // stored paths other than the header's entry count
        WrongVersion, // a version other than kTrieVersion
    };

    // Drops what was loaded and reads the file; anything but Loaded leaves no
    // trie loaded.
    ReadResult Read(const char* path);
    // The game's load: a wrong version is fatal ("trie file version numbers
    // are incompatible", then the path); a missing or damaged file answers
    // false with a trace line naming it and why.
    bool Load(const char* path);
    // What a result says of the file, for messages after its path.
    static const char* Problem(ReadResult result);
    void Unload();

    bool IsLoaded() const { return !m_nodes.empty(); }
    uint32_t EntryCount() const { return m_entryCount; }

    // path uses '\' separators; letters are compared without regard to ASCII
    // case. An empty path, a folder or any prefix of a stored path is not
    // listed, and nothing is listed while no trie is loaded.
    bool IsListed(std::string_view path) const;

    // Every stored path, in the trie's order.
    std::vector<std::string> StoredPaths() const;

private:
    std::vector<TrieNode> m_nodes;
    uint32_t m_entryCount = 0;
};
