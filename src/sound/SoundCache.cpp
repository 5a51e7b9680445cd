/*
 * Keeps converted sounds in a list ordered by last use, under its own mutex, and drops them from
 * the back once their bytes pass the budget. Find moves a hit to the front, and Keep adds new
 * sounds there.
 */
#include "sound/SoundCache.h"

#include <algorithm>

std::shared_ptr<const platform::MixSound> CSoundCache::Find(const std::string& path,
                                                            const platform::MixFormat& format) {
    std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.path == path && entry.sound->Format() == format;
    });
    if (found == m_entries.end()) {
        return nullptr;
    }
    // Splicing relinks the node without copying it, and found stays valid for the return.
    m_entries.splice(m_entries.begin(), m_entries, found);
    return found->sound;
}

void CSoundCache::Keep(const std::string& path, std::shared_ptr<const platform::MixSound> sound) {
    Entry entry{path, std::move(sound)};
    if (!entry.sound || Bytes(entry) > m_budget / 3) {
        return;
    }
    std::lock_guard lock(m_mutex);
    // Kept for one format at a time: a new one replaces the old.
    if (const auto old = std::ranges::find(m_entries, path, &Entry::path); old != m_entries.end()) {
        m_bytes -= Bytes(*old);
        m_entries.erase(old);
    }
    m_bytes += Bytes(entry);
    m_entries.push_front(std::move(entry));
    // The new entry fills at most a third of the budget, so the loop ends before reaching it.
    while (m_bytes > m_budget) {
        m_bytes -= Bytes(m_entries.back());
        m_entries.pop_back();
    }
}
