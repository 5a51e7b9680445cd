// Where a data file comes from: the install folder (the current folder) when
// the installed-file trie lists it or no trie is loaded, the CD folder
// otherwise. Set once at start-up; afterwards read from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest resolved path plus its terminating zero, as the game's buffers held.
inline constexpr size_t kMaxDataPath = 260;

// Takes the CD folder ("CD Path" with a '\' appended unless it ends in a
// separator), replaces any trie with the one at triePath (a missing file means
// no trie) and opens the CD's "autorun.inf", kept open until the process ends.
void SetUpDataLocation(const char* cdPath, const char* triePath);

// The game path with '/' turned into '\', prefixed by the CD folder when a
// trie is loaded and does not list it. A path starting with a separator or
// with a drive letter ("C:") is absolute and used as it is. A result of
// kMaxDataPath characters or more is refused as the empty path, which opens
// nothing.
std::string ResolveDataPath(std::string_view path);

// The resolved path as a real path of this file system (case-insensitive
// lookup), for libraries that open files themselves. Empty when refused.
std::string DataFileHostPath(std::string_view path);
