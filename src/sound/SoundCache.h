// The sounds played lately, kept converted so that playing one again neither
// reads nor converts its file; the least recently played go past a budget.
#pragma once

#include "platform/AudioMixer.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class CSoundCache {
public:
    // A sound bigger than a third of the budget is never kept.
    explicit CSoundCache(size_t budgetBytes) : m_budget(budgetBytes) {}

    // The sound of the file at path as converted for format; none when it
    // is not kept.
    std::shared_ptr<const platform::MixSound> Find(const std::string& path,
                                                   const platform::MixFormat& format);
    void Keep(const std::string& path, std::shared_ptr<const platform::MixSound> sound);

private:
    struct Entry {
        std::string path;
        std::shared_ptr<const platform::MixSound> sound;
    };

    static size_t Bytes(const Entry& entry) { return entry.sound->Bytes(); }

    std::mutex m_mutex;
    std::list<Entry> m_entries; // the most recently played first
    size_t m_bytes = 0;
    const size_t m_budget;
};
