/*
 * Reads the manifest's text into file records and places, then answers lookups on them. Load joins
 * a folder's parts and hands them to Parse, which strips comments and passes each remaining line
 * to Add. An indented line adds to the latest file record, so line order matters there. Check runs
 * once all lines are in, so a map may name a place that is only given further down. Places live in
 * m_places in manifest order, and m_placeIndex finds them by name.
 */
#include "Manifest.h"

#include "TextLines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace datagen {

namespace {

constexpr std::array<std::string_view, 11> kFileKinds{
    "image", "bitmap", "map", "anim", "effect", "music", "speech", "film", "font", "text", "other"};

// Splits a line into words; a word may hold key="text with spaces".
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // Quotes are dropped and do not end a word, so key="a b"c becomes the one word key=a bc,
        // and a lone "" gives an empty word.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) {
                    return false;
                }
                word.append(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                word.push_back(line[i++]);
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Accepts only text that is a number to its end. For "12x" it answers false yet has already stored
// 12 in value, so callers must not use value after a failure.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

Attributes AttributesOf(const std::vector<std::string>& words, size_t first) {
    Attributes attributes;
    for (size_t i = first; i < words.size(); ++i) {
        // Only the first '=' splits, so a value may itself hold one. A key given twice keeps its
        // last value.
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
            attributes.Set(words[i], "");
        } else {
            attributes.Set(words[i].substr(0, equals), words[i].substr(equals + 1));
        }
    }
    return attributes;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

std::string Attributes::Text(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string(fallback) : found->second;
}

int Attributes::Number(std::string_view key, int fallback) const {
    int value = fallback;
    const auto found = m_values.find(key);
    // Names the fallback again instead of returning value, which a half-read number may have
    // overwritten.
    return found != m_values.end() && ParseInt(found->second, value) ? value : fallback;
}

double Attributes::Decimal(std::string_view key, double fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    // The first test turns away text with no number, such as a bare word's empty value; the second
    // turns away trailing characters, as in "1.5s".
    return end != found->second.c_str() && *end == '\0' ? value : fallback;
}

std::string FileRecord::Stem() const {
    const size_t slash = path.rfind('/');
    // The folder goes first, so a dot in a folder's name cannot be taken for the extension's.
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool Manifest::Add(std::string_view line, int number, std::string& error) {
    // Must be read from the raw line, as SplitWords drops the leading blanks.
    const bool child = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    std::vector<std::string> words;
    if (!SplitWords(line, words)) {
        error = "unclosed quote";
        return false;
    }
    // Relies on the line holding at least one word; Parse skips blank lines before calling.
    const std::string& kind = words[0];
    if (child) {
        if (m_files.empty()) {
            error = "'" + kind + "' before any file record";
            return false;
        }
        // Place lines do not change which record is the last, so they may stand between a file and
        // its children.
        FileRecord& file = m_files.back();
        if (kind == "area" && file.kind == "map" && words.size() == 3) {
            Area area;
            area.place = words[2];
            if (!ParseInt(words[1], area.value) || area.value < 1 || area.value > 255) {
                error = "area value must be 1..255";
                return false;
            }
            file.areas.push_back(std::move(area));
            return true;
        }
        if (kind == "seq" && file.kind == "anim" && words.size() >= 2) {
            file.sequences.push_back({words[1], AttributesOf(words, 2)});
            return true;
        }
        error = "'" + kind + "' does not belong to a " + file.kind + " record";
        return false;
    }
    if (kind == "place") {
        Place place;
        // The word count is tested first, so the numbers are read only when words 2 to 5 exist.
        if (words.size() < 6 || !ParseInt(words[2], place.rect.left) ||
            !ParseInt(words[3], place.rect.top) || !ParseInt(words[4], place.rect.right) ||
            !ParseInt(words[5], place.rect.bottom)) {
            error = "place needs a name and four numbers";
            return false;
        }
        // Right and bottom are exclusive, so a place from 10 to 10 holds no pixel.
        if (place.rect.right <= place.rect.left || place.rect.bottom <= place.rect.top) {
            error = "place " + words[1] + " is empty";
            return false;
        }
        place.name = words[1];
        place.attributes = AttributesOf(words, 6);
        // The size before the push is the index the new place will get, so the two steps must stay
        // in this order. An index stays right when the vector moves its items as it grows, where a
        // pointer would not.
        if (!m_placeIndex.emplace(place.name, m_places.size()).second) {
            error = "place " + place.name + " given twice";
            return false;
        }
        m_places.push_back(std::move(place));
        return true;
    }
    if (std::find(kFileKinds.begin(), kFileKinds.end(), kind) == kFileKinds.end() ||
        words.size() < 2) {
        error = "unknown record '" + kind + "'";
        return false;
    }
    FileRecord file;
    file.kind = kind;
    file.path = words[1];
    file.attributes = AttributesOf(words, 2);
    // Kept for Check's messages. After Load it counts lines through the joined text, not within
    // one part.
    file.line = number;
    m_files.push_back(std::move(file));
    return true;
}

bool Manifest::Check(std::string& error) const {
    std::set<std::string> paths;
    for (const FileRecord& file : m_files) {
        const std::string where = "line " + std::to_string(file.line) + ": ";
        // The game matches paths without regard to case, so each must be unique that way.
        if (!paths.insert(Lower(file.path)).second) {
            error = where + file.path + " listed twice";
            return false;
        }
        for (const Area& area : file.areas) {
            if (FindPlace(area.place) == nullptr) {
                error = where + "unknown place " + area.place;
                return false;
            }
        }
        if (file.kind == "anim" && file.sequences.empty()) {
            error = where + file.path + " has no sequence";
            return false;
        }
    }
    return true;
}

std::optional<Manifest> Manifest::Parse(std::string_view text, std::string& error) {
    Manifest manifest;
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        ++number;
        // The cut comes before quotes are read, so a '#' inside quotes starts a comment too.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        // The tail is trimmed because SplitWords would take a '\r' as part of the last word. The
        // leading blanks stay, since Add tells child lines by them.
        if (!manifest.Add(line.substr(0, line.find_last_not_of(" \t\r") + 1), number, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
    }
    // Check puts the line number in its own messages, so none is added here.
    if (!manifest.Check(error)) {
        return std::nullopt;
    }
    return manifest;
}

std::optional<Manifest> Manifest::Load(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> parts;
    std::error_code failure;
    // With the error code, a folder that cannot be opened gives no entries and sets failure
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".txt") {
            parts.push_back(entry.path());
        }
    }
    if (failure || parts.empty()) {
        error = "no manifest in " + folder.string();
        return std::nullopt;
    }
    // Directories are listed in no set order; sorting keeps the record order the same on every
    // run.
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const auto& part : parts) {
        std::ifstream in(part, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        text += bytes.str();
        // Keeps a part without a final newline from running into the next one's first line.
        text += '\n';
    }
    return Parse(text, error);
}

const Place* Manifest::FindPlace(std::string_view name) const {
    const auto found = m_placeIndex.find(name);
    // The pointer leads into m_places, so it must not outlive the manifest.
    return found == m_placeIndex.end() ? nullptr : &m_places[found->second];
}

const Rect& Manifest::At(std::string_view name) const {
    // Static, so the reference returned stays valid after the call.
    static const Rect kNowhere;
    const Place* place = FindPlace(name);
    return place == nullptr ? kNowhere : place->rect;
}

std::vector<const Place*> Manifest::PlacesStartingWith(std::string_view prefix) const {
    std::vector<const Place*> found;
    for (const Place& place : m_places) {
        if (place.name.starts_with(prefix)) {
            found.push_back(&place);
        }
    }
    return found;
}

} // namespace datagen
