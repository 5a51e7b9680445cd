// The installed-file trie: lookups as the game makes them for every data file
// it opens, and triegen's walk of an installed tree, each beside an anchor.
#include "TrieBuilder.h"
#include "core/Trie.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

// Paths shaped like the game's data: folders per activity and language,
// numbered frames, sounds and speech lines.
std::vector<std::string> RealisticPaths(size_t count) {
    constexpr std::array kFolders{
        "data\\gfx\\activities\\bumper\\",
        "data\\gfx\\activities\\ferris\\",
        "data\\gfx\\activities\\golf\\",
        "data\\gfx\\activities\\heli\\",
        "data\\gfx\\boardgfx\\",
        "data\\gfx\\hotspot\\",
        "sfx\\activities\\coaster\\",
        "sfx\\activities\\slide\\",
        "vox\\usenglish\\",
        "vox\\german\\",
        "music\\",
        "data\\gfx\\localisation\\",
    };
    constexpr std::array kStems{"car", "wheel", "ball", "token", "r_play_", "bounce", "splash"};
    constexpr std::array kExtensions{".gas", ".png", ".wav", ".fnt"};
    std::vector<std::string> paths;
    for (size_t i = 0; i < count; ++i) {
        // The stem moves on after each round of the twelve folders, the number after every seven
        // files: i = 100 gives folder 4, stem 8 % 7 = 1 and number 14, so
        // data\gfx\boardgfx\wheel14.gas. Files that share a number are at most six apart and so
        // lie in different folders, which keeps the paths distinct.
        paths.push_back(std::string(kFolders[i % kFolders.size()]) +
                        kStems[i / kFolders.size() % kStems.size()] + std::to_string(i / 7) +
                        kExtensions[i % kExtensions.size()]);
    }
    return paths;
}

// Three in four are installed files asked for in another case; the rest are
// not installed.
std::vector<std::string> Queries(const std::vector<std::string>& paths) {
    // The fixed seed gives both lookup benchmarks the same 1024 queries.
    std::mt19937 random(4);
    std::vector<std::string> queries;
    for (size_t i = 0; i < 1024; ++i) {
        std::string query = paths[random() % paths.size()];
        // No extension above ends in x, so the changed path is certain to be missing, though it
        // differs from a listed one only in its last letter and in case.
        if (i % 4 == 3) {
            query.back() = 'x';
        }
        // Turns data\gfx into DATA\GFX; the shortest path that can be made has 14 characters, so
        // eight are there to change.
        std::transform(query.begin(), query.begin() + 8, query.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        queries.push_back(query);
    }
    return queries;
}

// Set keys and queries must go through the same folding, or paths that differ only in case would
// not match.
std::string Lowered(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(), ToTrieCharacter);
    return path;
}

constexpr size_t kListedPaths = 5000;

void IsListedEngine(benchmark::State& state) {
    const std::vector<std::string> paths = RealisticPaths(kListedPaths);
    TrieBuilder builder;
    for (const std::string& path : paths) {
        builder.Insert(path);
    }
    const fs::path file = fs::temp_directory_path() / "tykelet-bench-trie.dat";
    const std::vector<uint8_t> bytes = builder.Serialize().value();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    CTrie trie;
    const bool loaded = trie.Load(file.c_str());
    // Removed before the result is looked at, so a failed load leaves no file behind either.
    fs::remove(file);
    if (!loaded) {
        state.SkipWithError("trie not loaded");
        return;
    }
    const std::vector<std::string> queries = Queries(paths);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trie.IsListed(queries[next++ % queries.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IsListedEngine)->Name("islisted/engine");

void IsListedUnorderedSet(benchmark::State& state) {
    const std::vector<std::string> paths = RealisticPaths(kListedPaths);
    std::unordered_set<std::string> listed;
    for (const std::string& path : paths) {
        listed.insert(Lowered(path));
    }
    const std::vector<std::string> queries = Queries(paths);
    size_t next = 0;
    std::string key;
    for (auto _ : state) {
        const std::string& query = queries[next++ % queries.size()];
        // Folding is timed here because the engine is handed the same unfolded queries; key lives
        // outside the loop so its buffer can be reused.
        key.assign(query);
        std::transform(key.begin(), key.end(), key.begin(), ToTrieCharacter);
        benchmark::DoNotOptimize(listed.contains(key));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IsListedUnorderedSet)->Name("islisted/unordered_set");

// 20,000 files in 40 folders, made once. Names are short enough for the whole
// tree to fit the trie's 65535 nodes, so triegen's runs write their file.
class InstalledTree {
public:
    static constexpr size_t kFiles = 20000;

    InstalledTree() : m_root(fs::temp_directory_path() / "tykelet-bench-tree") {
        // Clears what an interrupted run may have left, which would add files to the count.
        fs::remove_all(m_root);
        for (size_t i = 0; i < kFiles; ++i) {
            const fs::path folder = m_root / "data" / ("f" + std::to_string(i % 40));
            // The first 40 files fall in 40 different folders, so each folder exists before its
            // first file is written. File 83 becomes data/f3/1002, and every folder ends up with
            // 500 files, 1000 to 1499.
            if (i < 40) {
                fs::create_directories(folder);
            }
            std::ofstream(folder / std::to_string(1000 + i / 40));
        }
    }
    ~InstalledTree() { fs::remove_all(m_root); }

    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

// Both callers name the tree while building their command, so its creation on first use falls
// before the timed loop in RunCommand.
const InstalledTree& Tree() {
    static const InstalledTree tree;
    return tree;
}

void RunCommand(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(command.c_str());
            return;
        }
    }
    // One run handles the whole tree, so the items are files, not commands.
    state.SetItemsProcessed(state.iterations() * int64_t(InstalledTree::kFiles));
}

void TriegenEngine(benchmark::State& state) {
    // Lies beside the tree, not in it, so neither triegen's walk nor find meets it.
    const fs::path output = Tree().Root().parent_path() / "tykelet-bench-tree.dat";
    RunCommand(state, "'" TRIEGEN_PATH "' '" + Tree().Root().string() + "' '" + output.string() +
                          "' >/dev/null");
    fs::remove(output);
}
BENCHMARK(TriegenEngine)->Name("triegen/engine")->Unit(benchmark::kMillisecond)->UseRealTime();

void TriegenFind(benchmark::State& state) {
    RunCommand(state, "find '" + Tree().Root().string() + "' -type f >/dev/null");
}
BENCHMARK(TriegenFind)->Name("triegen/find")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
