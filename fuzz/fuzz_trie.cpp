// Fuzzes the installed-file trie: any bytes loaded as "trie.dat" the way the
// game loads it, then asked for the paths it holds and for paths beside them.
#include "FuzzSupport.h"
#include "core/Trie.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Enough to reach every node of a small trie while a damaged one, whose
// lookups scan up to 65535 siblings per character, stays quick.
constexpr size_t kLookedUpPaths = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFile file("-trie.dat");
    const std::string path = file.Write(fuzz::Input(data, size)).string();
    CTrie trie;
    bool loaded = false;
    if (fuzz::RaisesFatal([&] { loaded = trie.Load(path.c_str()); }) || !loaded) {
        return 0;
    }
    const std::vector<std::string> stored = trie.StoredPaths();
    for (size_t i = 0; i < stored.size() && i < kLookedUpPaths; ++i) {
        const std::string& listed = stored[i];
        trie.IsListed(listed);
        trie.IsListed(listed.substr(0, listed.size() / 2));
        trie.IsListed(listed + "\\x");
    }
    trie.IsListed("data\\gfx\\hotspot\\hsboard.png");
    return 0;
}
