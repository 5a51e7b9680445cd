// tykelet-data trie: what a "trie.dat" holds, read with the game's reader.
#include "Commands.h"
#include "core/Trie.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Lookup answers like grep: 0 listed, 1 not listed, 2 trouble.
constexpr int kNotListed = 1;
constexpr int kTrouble = 2;

bool ReadTrie(const std::string& path, CTrie& trie) {
    const CTrie::ReadResult result = trie.Read(path.c_str());
    if (result != CTrie::ReadResult::Loaded) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), CTrie::Problem(result));
        return false;
    }
    return true;
}

int List(const CTrie& trie) {
    for (const std::string& path : trie.StoredPaths()) {
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

int Lookup(const CTrie& trie, std::string_view path) {
    // The game hands the trie its paths with '\' separators.
    std::string lookedUp(path);
    std::replace(lookedUp.begin(), lookedUp.end(), '/', '\\');
    const bool listed = trie.IsListed(lookedUp);
    std::printf("%s: %s\n", lookedUp.c_str(), listed ? "listed" : "not listed");
    return listed ? 0 : kNotListed;
}

} // namespace

int TrieCommand(CommandArgs args) {
    const bool list = args.size() == 2 && args[0] == "list";
    const bool lookup = args.size() == 3 && args[0] == "lookup";
    if (!list && !lookup) {
        return UsageError(kTrieUsage);
    }
    CTrie trie;
    if (!ReadTrie(std::string(args[1]), trie)) {
        return kTrouble;
    }
    return list ? List(trie) : Lookup(trie, args[2]);
}
