/*
 * Copies four global settings into a recording, and later swaps recorded values into the same
 * globals for the length of a replay. One table ties each name to its variable; Take, Fits and Put
 * read, check and write through its rows. Apply checks the whole list before it writes, keeping
 * the old values for the destructor to put back.
 */
#include "play/RecordedSettings.h"

#include "core/Settings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// The language picks the speech and texts; the run model, the timer and the
// frequency decide when ticks come and how they count time.
struct SettingBinding {
    std::string_view name;
    // Exactly one of text, flag and integer is set in a row: Take and Put test text, then flag,
    // and otherwise dereference integer. capacity counts the closing zero.
    char* text;
    size_t capacity;
    bool* flag;
    int32_t* integer;
};

const std::array<SettingBinding, 4> kRecordedSettings{{
    {"Language", g_Language, sizeof g_Language, nullptr, nullptr},
    {"Thread Enable", nullptr, 0, &g_ThreadEnable, nullptr},
    {"Timer Enable", nullptr, 0, &g_TimerEnable, nullptr},
    {"Game Frequency", nullptr, 0, nullptr, &g_GameFrequency},
}};

RecordedSetting Take(const SettingBinding& binding) {
    RecordedSetting setting{std::string(binding.name), 0};
    if (binding.text) {
        setting.value = std::string(binding.text, strnlen(binding.text, binding.capacity));
    } else {
        setting.value = binding.flag ? int32_t(*binding.flag) : *binding.integer;
    }
    return setting;
}

bool Fits(const SettingBinding& binding, const RecordedSetting& setting) {
    if (binding.text) {
        // The closing zero needs room, so capacity - 1 bytes is the longest text that fits. A zero
        // inside is refused because Take would read the text back only up to it.
        const auto* text = std::get_if<std::string>(&setting.value);
        return text && text->size() < binding.capacity && text->find('\0') == std::string::npos;
    }
    return std::holds_alternative<int32_t>(setting.value);
}

// Relies on Fits having accepted the setting: std::get throws on the wrong alternative, and the
// copy has no bound of its own.
void Put(const SettingBinding& binding, const RecordedSetting& setting) {
    if (binding.text) {
        const std::string& text = std::get<std::string>(setting.value);
        std::memcpy(binding.text, text.c_str(), text.size() + 1);
    } else if (binding.flag) {
        *binding.flag = std::get<int32_t>(setting.value) != 0;
    } else {
        *binding.integer = std::get<int32_t>(setting.value);
    }
}

const SettingBinding* Find(std::string_view name) {
    const auto* found = std::ranges::find(kRecordedSettings, name, &SettingBinding::name);
    return found == kRecordedSettings.end() ? nullptr : found;
}

} // namespace

std::vector<RecordedSetting> TakeRecordedSettings() {
    std::vector<RecordedSetting> settings;
    for (const SettingBinding& binding : kRecordedSettings) {
        settings.push_back(Take(binding));
    }
    return settings;
}

bool CRecordedSettingsInPlace::Apply(const std::vector<RecordedSetting>& settings,
                                     std::string& error) {
    for (const RecordedSetting& setting : settings) {
        const SettingBinding* binding = Find(setting.name);
        if (!binding || !Fits(*binding, setting)) {
            error = "the setting \"" + setting.name + "\" is not one this game can take";
            return false;
        }
    }
    for (const RecordedSetting& setting : settings) {
        const SettingBinding& binding = *Find(setting.name);
        // With a live Game Frequency of 50 and a list holding 40 and then 30, m_replaced gets 50
        // and 40, and undoing from the back ends on 50.
        m_replaced.push_back(Take(binding));
        Put(binding, setting);
    }
    return true;
}

CRecordedSettingsInPlace::~CRecordedSettingsInPlace() {
    // Backwards, so a setting held twice gets its first value back.
    for (auto setting = m_replaced.rbegin(); setting != m_replaced.rend(); ++setting) {
        Put(*Find(setting->name), *setting);
    }
}
