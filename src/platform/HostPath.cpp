#include "platform/HostPath.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A folder changed this recently may change again within one tick of the file
// system's clock without its time moving on, so until it has settled its
// listing is read again on every lookup.
constexpr auto kSettleTime = std::chrono::seconds(2);

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string Fold(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), AsciiLower);
    return folded;
}

struct Listing {
    fs::file_time_type modified;
    bool settled = false;
    // Folded name -> the real names that fold to it, in byte order.
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
};

std::optional<Listing> ReadListing(const std::string& folder) {
    std::error_code error;
    Listing listing;
    // Taken before reading, so a change made meanwhile shows as a newer time.
    listing.modified = fs::last_write_time(folder, error);
    if (error) {
        return std::nullopt;
    }
    listing.settled = fs::file_time_type::clock::now() - listing.modified >= kSettleTime;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        listing.byFolded[Fold(name)].push_back(std::move(name));
    }
    if (error) {
        return std::nullopt;
    }
    for (auto& entry : listing.byFolded) {
        std::sort(entry.second.begin(), entry.second.end());
    }
    return listing;
}

const std::string* Match(const Listing& listing, std::string_view name) {
    const auto found = listing.byFolded.find(Fold(name));
    if (found == listing.byFolded.end()) {
        return nullptr;
    }
    const auto& names = found->second;
    const auto exact = std::find(names.begin(), names.end(), name);
    return exact != names.end() ? &*exact : &names.front();
}

// A settled listing is trusted without a status call: within a run the game's
// folders do not change under it, and the two ways they can are caught where
// they show. A name a trusted listing lacks (perhaps just made) checks the
// folder's time once, and a path found that will not open (perhaps just
// removed) forgets every listing (see File::Open). Listings of folders that
// changed lately are checked on every lookup.
class ListingCache {
public:
    std::optional<std::string> Find(const std::string& folder, std::string_view name) {
        std::lock_guard lock(m_mutex);
        auto cached = m_listings.find(folder);
        if (cached == m_listings.end() || !cached->second.settled) {
            cached = Reread(folder);
        }
        if (cached == m_listings.end()) {
            return std::nullopt;
        }
        const std::string* real = Match(cached->second, name);
        if (real == nullptr && cached->second.settled && !IsCurrent(folder, cached->second)) {
            cached = Reread(folder);
            real = cached == m_listings.end() ? nullptr : Match(cached->second, name);
        }
        return real ? std::optional<std::string>(*real) : std::nullopt;
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_listings.clear();
    }

private:
    using Listings = std::unordered_map<std::string, Listing>;

    static bool IsCurrent(const std::string& folder, const Listing& listing) {
        std::error_code error;
        return fs::last_write_time(folder, error) == listing.modified && !error;
    }

    // The end when the folder cannot be read.
    Listings::iterator Reread(const std::string& folder) {
        std::optional<Listing> listing = ReadListing(folder);
        if (!listing) {
            m_listings.erase(folder);
            return m_listings.end();
        }
        return m_listings.insert_or_assign(folder, std::move(*listing)).first;
    }

    std::mutex m_mutex;
    Listings m_listings;
};

ListingCache& Cache() {
    static ListingCache cache;
    return cache;
}

void AppendComponent(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
}

} // namespace

HostPathLookup LookUpHostPath(std::string_view path) {
    std::string real;
    if (path.size() >= 2 && path[1] == ':') {
        path.remove_prefix(2);
        real = "/";
    } else if (!path.empty() && IsSeparator(path.front())) {
        real = "/";
    }
    // Listings are cached by absolute folder so a change of the current folder
    // cannot mix them up.
    std::error_code error;
    const std::string base = real.empty() ? fs::current_path(error).string() : std::string();

    bool foldersExist = true;
    while (!path.empty()) {
        const size_t end = std::min(path.find_first_of("/\\"), path.size());
        const std::string_view component = path.substr(0, end);
        path.remove_prefix(std::min(end + 1, path.size()));
        if (component.empty()) {
            continue;
        }
        if (!foldersExist || component == "." || component == "..") {
            AppendComponent(real, component);
            continue;
        }
        std::string folder = base;
        AppendComponent(folder, real);
        const std::optional<std::string> match =
            Cache().Find(folder.empty() ? "." : folder, component);
        foldersExist = match.has_value();
        AppendComponent(real, match ? std::string_view(*match) : component);
    }
    return {std::move(real), foldersExist};
}

std::string FindHostPath(std::string_view path) {
    return LookUpHostPath(path).path;
}

void ForgetHostListings() {
    Cache().Clear();
}

} // namespace platform
