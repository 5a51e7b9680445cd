// Fuzzes the settings store's reader: any bytes as the settings file, loaded
// into settings of each kind as start-up loads them and saved as exit saves
// them. The saved file must read back the same: loading and saving it once
// more changes neither the values nor a byte of it.
#include "FuzzSupport.h"
#include "core/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* kKey = "SOFTWARE\\Quorvel Interactive\\Tollbury Tykelet\\1.00.000";

// A string, an integer and a boolean in the game's key and in two subkeys.
struct Values {
    char language[kLanguageCapacity] = "USEnglish";
    char cdPath[kPathCapacity] = "/cd";
    int32_t frequency = 25;
    bool threadEnable = true;
    bool runInWindow = false;
    int32_t format = 22216;

    bool operator==(const Values& other) const {
        return std::string_view(language) == other.language &&
               std::string_view(cdPath) == other.cdPath && frequency == other.frequency &&
               threadEnable == other.threadEnable && runInWindow == other.runInWindow &&
               format == other.format;
    }
};

// Answers the file as the store then writes it. The store keeps its writes in
// memory: the file is thrown away, and what the target checks is its reading.
std::string LoadAndSave(const std::filesystem::path& file, Values& values) {
    platform::SettingsStore store(file, platform::SettingsWrites::InMemory);
    // The store is asked for the key itself too, as the game's groups are.
    platform::SettingsKey key;
    store.OpenKey(kKey, key);
    {
        const CSetting settings[] = {
            {values.language, nullptr, "Language", kLanguageCapacity, store},
            {values.cdPath, nullptr, "CD Path", kPathCapacity, store},
            {&values.frequency, nullptr, "Game Frequency", store},
            {&values.threadEnable, nullptr, "Thread Enable", store},
            {&values.runInWindow, "DirectDraw", "Run in a Window", store},
            {&values.format, "Sound", "Preferred Format", store},
        };
    }
    return store.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFile scratch(".reg");
    Values loaded;
    const std::string written = LoadAndSave(scratch.Write(fuzz::Input(data, size)), loaded);

    Values reloaded;
    const std::string rewritten = LoadAndSave(
        scratch.Write({reinterpret_cast<const uint8_t*>(written.data()), written.size()}),
        reloaded);
    if (!(reloaded == loaded) || rewritten != written) {
        std::abort();
    }
    return 0;
}
