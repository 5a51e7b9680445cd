// Case-insensitive path lookup: turns a game path ('\' or '/' separators,
// perhaps a drive letter) into the real path of this file system, whose names
// distinguish case where the game's never did.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Walks the path component by component and takes, in each folder, the entry
// whose name matches without regard to ASCII case (an exact match wins). A
// leading separator or a drive letter ("E:", "E:\") makes the path absolute:
// a drive stands for the root of this file system. Components from the first
// one that cannot be found on are kept as given, so the answer also names a
// file about to be created. Folder listings are cached; safe on any thread.
std::string FindHostPath(std::string_view path);

struct HostPathLookup {
    std::string path;
    bool found = false; // every component matched an entry
};
HostPathLookup LookUpHostPath(std::string_view path);

// Drops every cached listing, for a path that was found and then would not
// open: something changed in a folder whose listing was trusted.
void ForgetHostListings();

} // namespace platform
