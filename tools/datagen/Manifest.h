// The data set's manifest: every file to generate with what it must hold, and
// the screen places its pictures, click maps and frames are drawn from.
#pragma once

#include "platform/Rect.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// Screen pixels, right and bottom exclusive.
using Rect = platform::Rect;

constexpr bool Contains(const Rect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The key=value pairs of a line; a bare word is a key with an empty value.
class Attributes {
public:
    void Set(std::string key, std::string value) { m_values[std::move(key)] = std::move(value); }
    bool Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    int Number(std::string_view key, int fallback = 0) const;
    double Decimal(std::string_view key, double fallback = 0) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

struct Place {
    std::string name; // "screen.item"
    Rect rect;
    Attributes attributes;
};

struct Area {
    int value = 0;
    std::string place;
};

struct Sequence {
    std::string name;
    Attributes attributes;
};

struct FileRecord {
    std::string kind; // image, bitmap, map, anim, effect, music, speech, film, font, text, other
    std::string path; // relative to the data root, '/' separated, letter case as created
    Attributes attributes;
    std::vector<Area> areas;         // map
    std::vector<Sequence> sequences; // anim, in index order
    int line = 0;

    // The file name without folder and extension ("I_RC_1" for VOX/I_RC_1.wav).
    std::string Stem() const;
};

class Manifest {
public:
    // Answers the manifest, or nothing with error naming the line at fault.
    static std::optional<Manifest> Parse(std::string_view text, std::string& error);
    // Reads every "*.txt" of a folder, in name order, as one manifest.
    static std::optional<Manifest> Load(const std::filesystem::path& folder, std::string& error);

    const std::vector<FileRecord>& Files() const { return m_files; }
    const Place* FindPlace(std::string_view name) const;
    // The place's rectangle, or an empty one when there is no such place.
    const Rect& At(std::string_view name) const;
    // Every place whose name starts with prefix, in manifest order.
    std::vector<const Place*> PlacesStartingWith(std::string_view prefix) const;

private:
    bool Add(std::string_view line, int number, std::string& error);
    bool Check(std::string& error) const;

    std::vector<FileRecord> m_files;
    std::vector<Place> m_places;
    std::map<std::string, size_t, std::less<>> m_placeIndex;
};

} // namespace datagen
