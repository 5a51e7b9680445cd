/*
 * Picks the folder for a game path by editing the string and asking the installed-file trie.
 * SetUpDataLocation must store the folder and load the trie before it opens autorun.inf, because
 * that open resolves its path through both.
 */
#include "core/DataPath.h"

#include "core/Trie.h"
#include "platform/File.h"
#include "platform/HostPath.h"

#include <algorithm>

namespace {

std::string s_cdFolder;
CTrie s_trie;
// Held open for the life of the process, as the game always kept it.
platform::File s_autorun;

bool IsAbsolute(std::string_view path) {
    // A leading '/' needs no test, as the caller has already turned it into '\'.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

} // namespace

void SetUpDataLocation(const char* cdPath, const char* triePath) {
    s_cdFolder = cdPath;
    if (s_cdFolder.empty() || (s_cdFolder.back() != '\\' && s_cdFolder.back() != '/')) {
        s_cdFolder += '\\';
    }
    s_trie.Load(triePath);
    s_autorun = platform::File::Open(ResolveDataPath("autorun.inf"), platform::FileAccess::Read,
                                     platform::FileCreation::OpenExisting);
}

std::string ResolveDataPath(std::string_view path) {
    std::string resolved(path);
    std::replace(resolved.begin(), resolved.end(), '/', '\\');
    // With a trie loaded and the CD folder "D:\", an unlisted "a/b.dat" becomes "D:\a\b.dat".
    if (!IsAbsolute(resolved) && s_trie.IsLoaded() && !s_trie.IsListed(resolved)) {
        resolved.insert(0, s_cdFolder);
    }
    // Checked after the prefix is added: 250 characters behind a 10-character folder make 260 and
    // are refused.
    if (resolved.size() >= kMaxDataPath) {
        resolved.clear();
    }
    return resolved;
}

std::string DataFileHostPath(std::string_view path) {
    const std::string resolved = ResolveDataPath(path);
    return resolved.empty() ? resolved : platform::FindHostPath(resolved);
}
