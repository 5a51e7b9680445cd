/*
 * Walks a folder tree depth first and inserts each file's relative path into a trie. CollectFiles
 * normalises the root and starts a Walker, whose Walk and WalkEntries call each other for every
 * level below. The first failure to read a folder ends the walk; paths inserted before it remain
 * in the trie.
 */
#include "FolderWalk.h"

#include "TrieBuilder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A missing folder counts as an empty one, also when a subfolder disappears during the walk.
WalkFailure FailureOf(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        return WalkFailure::None;
    }
    return error == std::errc::invalid_argument ? WalkFailure::InvalidName
                                                : WalkFailure::UnknownFailure;
}

class Walker {
public:
    explicit Walker(TrieBuilder& trie) : m_trie(trie) {}

    WalkFailure Walk(const fs::path& folder, const fs::path& canonical, const std::string& prefix) {
        // Folders reached through links are skipped when they lead back up.
        m_ancestors.push_back(canonical);
        const WalkFailure failure = WalkEntries(folder, prefix);
        m_ancestors.pop_back();
        return failure;
    }

private:
    WalkFailure WalkEntries(const fs::path& folder, const std::string& prefix) {
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        // Advanced by hand because the increment of a range-based for would throw, whereas this
        // one reports through error.
        for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
            const fs::directory_entry& entry = *entries;
            const std::string name = entry.path().filename().string();
            // Kept apart from error, so that trouble with one entry does not end the loop. A link
            // with no target is not a directory and is stored as a file.
            std::error_code typeError;
            if (!entry.is_directory(typeError)) {
                m_trie.Insert(prefix + name);
                continue;
            }
            // The parent's path is already canonical, so adding the name is enough for a real
            // folder; only links need resolving.
            const fs::path canonical = entry.is_symlink(typeError)
                                           ? fs::canonical(entry.path(), typeError)
                                           : m_ancestors.back() / name;
            // A link in a/b that leads to a resolves to an ancestor and would recurse forever. A
            // link to a folder elsewhere is followed, and its files are stored under the link's
            // name.
            if (typeError ||
                std::find(m_ancestors.begin(), m_ancestors.end(), canonical) != m_ancestors.end()) {
                continue;
            }
            if (const WalkFailure failure = Walk(entry.path(), canonical, prefix + name + '\\');
                failure != WalkFailure::None) {
                return failure;
            }
        }
        return error ? FailureOf(error) : WalkFailure::None;
    }

    TrieBuilder& m_trie;
    // Canonical paths from the root to the folder being read; Walk adds one and removes it again
    // on return.
    std::vector<fs::path> m_ancestors;
};

} // namespace

WalkFailure CollectFiles(std::string_view folder, TrieBuilder& trie) {
    std::string root(folder);
    std::replace(root.begin(), root.end(), '\\', '/');
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    std::error_code error;
    fs::path canonical = fs::canonical(root, error);
    // Not reported here: the walk itself meets an unreadable or missing root and FailureOf judges
    // it.
    if (error) {
        canonical = root;
    }
    return Walker(trie).Walk(root, canonical, "");
}
