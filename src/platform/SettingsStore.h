// The settings store in place of the registry: keys below HKEY_LOCAL_MACHINE
// with DWORD and string values, kept in a text file in the .reg export format
// (REGEDIT4, or the UTF-16 form of current Windows versions, written back in
// the form it was read). Every value set is written through at once,
// atomically, as the registry keeps it at once.
#pragma once

#include "platform/RegText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the registry answers: success, a missing key or value, or any other
// failure (an unreadable file, a failed write).
enum class SettingsResult { Ok, NotFound, Failed };
enum class SettingsType { Dword, String };

class SettingsStore;

// Where a store's writes go: through to its file at once, each flushed to the
// disk (the game's store), or nowhere but the store, whose Text() tells what
// the file would hold (throwaway stores, such as the fuzz harness's).
enum class SettingsWrites : uint8_t { ToFile, InMemory };

// An open key, named by its path below HKEY_LOCAL_MACHINE. Closing it is
// letting it go. Names of keys and values compare without regard to case.
class SettingsKey {
public:
    SettingsKey() = default;

    // Type and size in bytes: 4 for a DWORD, the text and its terminating
    // zero for a string.
    SettingsResult QueryValue(std::string_view name, SettingsType& type, uint32_t& size) const;
    // Copies the stored bytes (a DWORD in little-endian order, a string with
    // its terminating zero) into buffer; a longer value is cut to fit. copied
    // tells how many bytes were written.
    SettingsResult ReadValue(std::string_view name, std::span<char> buffer, uint32_t& copied) const;
    SettingsResult SetDword(std::string_view name, uint32_t value) const;
    SettingsResult SetString(std::string_view name, std::string_view text) const;

private:
    friend class SettingsStore;
    SettingsKey(SettingsStore* store, std::string path) : m_store(store), m_path(std::move(path)) {}

    SettingsStore* m_store = nullptr;
    std::string m_path;
};

class SettingsStore {
public:
    // Reads file now. A missing file is an empty store; lines that do not
    // parse, or hold values outside HKEY_LOCAL_MACHINE, are dropped with a
    // trace line naming them. A file that exists but cannot be read makes
    // every operation fail, so it is never overwritten.
    explicit SettingsStore(std::filesystem::path file,
                           SettingsWrites writes = SettingsWrites::ToFile);

    // A key exists when it or a key below it holds a section of the file.
    SettingsResult OpenKey(std::string_view path, SettingsKey& key);
    // Opens the key, making it when missing.
    SettingsResult CreateKey(std::string_view path, SettingsKey& key);
    // From now on writes stay in the store and the file is left as it is,
    // for a run that must not change it (a replay, even one that ends on a
    // critical error, which writes every setting back).
    void KeepWritesInMemory() { m_writes = SettingsWrites::InMemory; }

    const std::filesystem::path& Path() const { return m_file; }
    // The file's text as the store writes it, in UTF-8; a file of the
    // Unicode form holds it as UTF-16.
    std::string Text() const;
    RegTextForm Form() const { return m_form; }

private:
    friend class SettingsKey;
    struct Value {
        std::string name;
        SettingsType type = SettingsType::Dword;
        uint32_t dword = 0;
        std::string text;
    };
    struct Section {
        std::string path; // below HKEY_LOCAL_MACHINE
        std::vector<Value> values;
    };

    Section* FindSection(std::string_view path);
    const Value* FindValue(std::string_view path, std::string_view name) const;
    static void Put(Section& section, Value value);
    SettingsResult Set(std::string_view path, Value value);
    void Parse(std::string_view text);
    static std::optional<Value> ParseValue(std::string_view line);
    void DropLine(size_t number, std::string_view line, const char* why) const;

    std::filesystem::path m_file;
    SettingsWrites m_writes;
    bool m_readable = true;
    RegTextForm m_form = RegTextForm::Regedit4;
    std::vector<Section> m_sections;
};

// $TYKELET_SETTINGS when set, else settings.reg in the tykelet folder of the
// user's config folder ($XDG_CONFIG_HOME, or ~/.config).
std::filesystem::path SettingsFilePath();

// The process-wide store at SettingsFilePath(): made on first use (static
// settings load through it before main) and alive until after the last
// static object that used it is destroyed.
SettingsStore& GetSettingsStore();

} // namespace platform
