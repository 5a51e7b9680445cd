/*
 * Keeps registry-like keys and values in memory and mirrors them to a .reg text file. The
 * constructor decodes and parses the file into sections of values; a SettingsKey then looks values
 * up by path and name, and Set changes one in memory and, unless writes stay there, rewrites the
 * whole file from Text(). A key holds just a store pointer and a path, so the store must outlive
 * it, while sections may move between calls. m_readable gates opening, creating and setting, and
 * m_form, taken from the file, decides how it is written.
 */
#include "platform/SettingsStore.h"

#include "platform/RegText.h"
#include "platform/TextCompare.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE\\";
constexpr std::string_view kDwordPrefix = "dword:";

// The item of range whose field equals name without regard to case, or none.
template <typename Range, typename Field>
auto FindNoCase(Range& range, std::string_view name, Field field) {
    // The first match wins. The pointer leads into the range itself, so it is good only until the
    // container grows; callers use it at once.
    const auto found = std::ranges::find_if(
        range, [&](const auto& item) { return EqualsIgnoringCase(item.*field, name); });
    return found != std::ranges::end(range) ? &*found : nullptr;
}

std::string_view Trim(std::string_view text) {
    // CR counts as blank because REGEDIT4 text arrives with its CR LF line ends intact.
    const auto first = text.find_first_not_of(" \t\r");
    // Without this a line of blanks would pass npos to substr, which throws.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Reads a quoted text with the format's two escapes (\\ and \") from the
// front of text and moves text past the closing quote.
bool TakeQuoted(std::string_view& text, std::string& out) {
    // On failure text has not moved, but out may hold a part of the value, so callers throw it
    // away.
    if (text.empty() || text.front() != '"') {
        return false;
    }
    out.clear();
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\') {
            // A backslash at the end or before any other character makes the whole text invalid:
            // "a\\b" reads as a\b, while "a\b" is refused.
            if (++i == text.size() || (text[i] != '\\' && text[i] != '"')) {
                return false;
            }
            c = text[i];
        }
        out += c;
    }
    return false;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// The eight hex digits of "dword:" are written in full but read from one up.
bool ParseDword(std::string_view digits, uint32_t& value) {
    // More than eight digits would not fit in 32 bits; fewer are fine, so "ff" reads as 255.
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The end must be reached too, or "12zz" would pass as 0x12.
    return error == std::errc{} && end == digits.data() + digits.size();
}

// The one place that lays out a value as bytes, so the size QueryValue tells and the bytes
// ReadValue copies agree. A DWORD of 0x12345678 becomes 78 56 34 12, whatever the byte order of
// the machine.
std::string BytesOf(SettingsType type, uint32_t dword, const std::string& text) {
    if (type == SettingsType::String) {
        return text + '\0';
    }
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>(dword >> (8 * i));
    }
    return bytes;
}

} // namespace

SettingsResult SettingsKey::QueryValue(std::string_view name, SettingsType& type,
                                       uint32_t& size) const {
    const auto* value = m_store ? m_store->FindValue(m_path, name) : nullptr;
    if (value == nullptr) {
        // A key that was never opened has no store and answers Failed; NotFound means the store
        // was searched.
        return m_store ? SettingsResult::NotFound : SettingsResult::Failed;
    }
    type = value->type;
    size = static_cast<uint32_t>(BytesOf(value->type, value->dword, value->text).size());
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::ReadValue(std::string_view name, std::span<char> buffer,
                                      uint32_t& copied) const {
    const auto* value = m_store ? m_store->FindValue(m_path, name) : nullptr;
    if (value == nullptr) {
        return m_store ? SettingsResult::NotFound : SettingsResult::Failed;
    }
    const std::string bytes = BytesOf(value->type, value->dword, value->text);
    // A cut value still answers Ok, and a cut string has lost its terminating zero: "abc" takes 4
    // bytes, so a buffer of 2 gets "ab" and copied is 2. QueryValue tells the full size
    // beforehand.
    copied = static_cast<uint32_t>(std::min(bytes.size(), buffer.size()));
    std::copy_n(bytes.begin(), copied, buffer.begin());
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::SetDword(std::string_view name, uint32_t value) const {
    return m_store ? m_store->Set(m_path, {std::string(name), SettingsType::Dword, value, {}})
                   : SettingsResult::Failed;
}

SettingsResult SettingsKey::SetString(std::string_view name, std::string_view text) const {
    return m_store ? m_store->Set(m_path,
                                  {std::string(name), SettingsType::String, 0, std::string(text)})
                   : SettingsResult::Failed;
}

SettingsStore::SettingsStore(std::filesystem::path file, SettingsWrites writes)
    : m_file(std::move(file)), m_writes(writes) {
    std::error_code error;
    const auto type = std::filesystem::status(m_file, error).type();
    // Returning here leaves m_readable true and the form REGEDIT4, so the first value set can
    // create the file.
    if (type == std::filesystem::file_type::not_found) {
        return;
    }
    std::string bytes;
    // A folder, a status that could not be told or a failed read all clear m_readable, which keeps
    // Set from replacing a file whose content is not known.
    m_readable = type == std::filesystem::file_type::regular &&
                 ReadWholeFile(m_file, bytes) == ReadStatus::Ok;
    if (m_readable) {
        RegText decoded = DecodeRegText(bytes);
        m_form = decoded.form;
        Parse(decoded.text);
    }
}

SettingsResult SettingsStore::OpenKey(std::string_view path, SettingsKey& key) {
    if (!m_readable) {
        return SettingsResult::Failed;
    }
    const bool exists = std::ranges::any_of(m_sections, [path](const Section& section) {
        // The match must end at a whole path part: with a section A\Bc, opening A succeeds but A\B
        // does not, as the next character is c and not a backslash. Equal lengths are tested
        // first, since there is no next character then.
        return StartsWithIgnoringCase(section.path, path) &&
               (section.path.size() == path.size() || section.path[path.size()] == '\\');
    });
    if (!exists) {
        return SettingsResult::NotFound;
    }
    key = SettingsKey(this, std::string(path));
    return SettingsResult::Ok;
}

SettingsResult SettingsStore::CreateKey(std::string_view path, SettingsKey& key) {
    if (!m_readable) {
        return SettingsResult::Failed;
    }
    // The new section is in memory only; it reaches the file with the next value that is written
    // through. The test for an exact section, unlike OpenKey's, also adds one for a key known only
    // from the keys below it.
    if (FindSection(path) == nullptr) {
        m_sections.push_back({std::string(path), {}});
    }
    key = SettingsKey(this, std::string(path));
    return SettingsResult::Ok;
}

SettingsStore::Section* SettingsStore::FindSection(std::string_view path) {
    return FindNoCase(m_sections, path, &Section::path);
}

const SettingsStore::Value* SettingsStore::FindValue(std::string_view path,
                                                     std::string_view name) const {
    const Section* section = FindNoCase(m_sections, path, &Section::path);
    return section != nullptr ? FindNoCase(section->values, name, &Value::name) : nullptr;
}

void SettingsStore::Put(Section& section, Value value) {
    // Looking for the name first keeps names unique within a section, so FindValue's first match
    // is the only one.
    Value* stored = FindNoCase(section.values, value.name, &Value::name);
    if (stored == nullptr) {
        section.values.push_back(std::move(value));
        return;
    }
    // The stored name keeps its spelling, as the registry keeps it.
    stored->type = value.type;
    stored->dword = value.dword;
    stored->text = std::move(value.text);
}

SettingsResult SettingsStore::Set(std::string_view path, Value value) {
    if (!m_readable) {
        return SettingsResult::Failed;
    }
    if (m_form == RegTextForm::Unicode5) {
        // Kept as the file will read back: its text is UTF-16.
        value.name = ValidUtf8(value.name);
        value.text = ValidUtf8(value.text);
    }
    // A key opened because of a key below it may have no section of its own yet, so one is made
    // for its first value.
    Section* section = FindSection(path);
    if (section == nullptr) {
        section = &m_sections.emplace_back(Section{std::string(path), {}});
    }
    // Memory changes before the file does. When the write fails the caller gets Failed, but reads
    // already see the new value, and the next successful write carries it along.
    Put(*section, std::move(value));
    if (m_writes == SettingsWrites::InMemory) {
        return SettingsResult::Ok;
    }
    return WriteFileAtomically(m_file, EncodeRegText(m_form, Text())) ? SettingsResult::Ok
                                                                      : SettingsResult::Failed;
}

void SettingsStore::Parse(std::string_view text) {
    // Points into m_sections, which may move when a section is added; that happens only where
    // current is set anew.
    Section* current = nullptr;
    for (size_t number = 1; !text.empty(); ++number) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Comments and header lines are skipped, not stored, so a rewritten file has a fresh
        // header and none of the old comments. The loop still counts them, which keeps the numbers
        // in trace lines true to the file.
        if (line.empty() || line.front() == ';' || line == RegHeaderOf(RegTextForm::Regedit4) ||
            line == RegHeaderOf(RegTextForm::Unicode5)) {
            continue;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view key = line.substr(1, line.size() - 2);
            // Cleared before the root is checked, so values under a foreign key are dropped and
            // not added to the section before it.
            current = nullptr;
            // Keys of other roots are none of the game's; their values go unread.
            if (StartsWithIgnoringCase(key, kRoot) && key.size() > kRoot.size()) {
                const std::string_view path = key.substr(kRoot.size());
                // A key that appears twice, in whatever case, continues its first section and
                // keeps that spelling.
                current = FindSection(path);
                if (current == nullptr) {
                    current = &m_sections.emplace_back(Section{std::string(path), {}});
                }
            }
            continue;
        }
        std::optional<Value> value = ParseValue(line);
        if (current != nullptr && value) {
            Put(*current, std::move(*value)); // a later line wins, as on import
        } else {
            DropLine(number, line,
                     current == nullptr ? "is outside the game's keys" : "does not parse");
        }
    }
}

// Accepts "name"=dword:hex and "name"="text", with blanks allowed around the equals sign. Other
// kinds, such as hex: data or the unnamed @ value, yield nothing, and Parse then drops the line.
std::optional<SettingsStore::Value> SettingsStore::ParseValue(std::string_view line) {
    Value value;
    std::string_view rest = line;
    if (!TakeQuoted(rest, value.name)) {
        return std::nullopt;
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') {
        return std::nullopt;
    }
    rest = Trim(rest.substr(1));
    if (StartsWithIgnoringCase(rest, kDwordPrefix)) {
        if (!ParseDword(rest.substr(kDwordPrefix.size()), value.dword)) {
            return std::nullopt;
        }
        // The type needs no setting here, as a Value starts out as a DWORD.
        return value;
    }
    value.type = SettingsType::String;
    // Anything left after the closing quote makes the line invalid.
    if (!TakeQuoted(rest, value.text) || !rest.empty()) {
        return std::nullopt;
    }
    return value;
}

void SettingsStore::DropLine(size_t number, std::string_view line, const char* why) const {
    constexpr int kShown = 80;
    // The line is a view with no terminating zero, so its length, at most 80 bytes, goes along
    // with it.
    Trace("Settings %s line %zu %s, dropped: %.*s", m_file.c_str(), number, why,
          int(std::min<size_t>(line.size(), kShown)), line.data());
}

std::string SettingsStore::Text() const {
    // Lines end in a bare LF here; EncodeRegText adds the CR for the Unicode form.
    std::string out = std::string(RegHeaderOf(m_form)) + "\n";
    for (const Section& section : m_sections) {
        out += "\n[" + std::string(kRoot) + section.path + "]\n";
        for (const Value& value : section.values) {
            // Eight digits and the terminating zero: 255 is written as dword:000000ff.
            char dword[9];
            std::snprintf(dword, sizeof dword, "%08x", value.dword);
            out += Quoted(value.name) + "=" +
                   (value.type == SettingsType::Dword ? std::string(kDwordPrefix) + dword
                                                      : Quoted(value.text)) +
                   "\n";
        }
    }
    return out;
}

std::filesystem::path SettingsFilePath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("TYKELET_SETTINGS"); path && *path) {
        return path;
    }
    const std::filesystem::path config = XdgFolder("XDG_CONFIG_HOME", ".config");
    // With no config folder the empty path is passed on, since appending to it would name a file
    // relative to the current folder.
    return config.empty() ? config : config / "tykelet" / "settings.reg";
}

SettingsStore& GetSettingsStore() {
    // Built by the first call, and only once even when several threads make that call together.
    static SettingsStore store(SettingsFilePath());
    return store;
}

} // namespace platform
