#include "core/Settings.h"

#include "core/BuiltInDataFolders.h"
#include "platform/ProgramPath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

using platform::SettingsResult;
using platform::SettingsType;

// The variables start with their built-in defaults (constant-initialised, so
// they hold them before any setting loads); the two data folders depend on
// where the program lies and are set just before their settings load.
char g_Language[kLanguageCapacity] = "USEnglish";
char g_InstallPath[kPathCapacity] = {};
char g_CDPath[kPathCapacity] = {};
bool g_ThreadEnable = true;
bool g_TimerEnable = false;
int32_t g_GameFrequency = 25;
bool g_RenderOnGameThread = true;
bool g_DetectFlip = false;
bool g_DirtyRectangles = true;
bool g_ChooseDriver = false;
bool g_RunInWindow = false;
bool g_MouseConstantRate = false;
int32_t g_PreferredFormat = 22216;

namespace {

constexpr const char* kBaseKey = "SOFTWARE\\Quorvel Interactive\\Tollbury Tykelet\\1.00.000";

// Integers and booleans stored as text are read from this many characters.
constexpr size_t kNumberTextCapacity = 32;

// Copies a default into a string variable, cut to fit as a stored value
// would be, and answers the variable for its setting to load.
char* WithDefault(char (&variable)[kPathCapacity], std::string_view text) {
    const size_t length = text.copy(variable, kPathCapacity - 1);
    variable[length] = '\0';
    return variable;
}

const DataFolders s_dataFolders = BuiltInDataFolders(platform::ProgramPath());

// Loaded in this order before main, saved in reverse order at exit.
CSetting s_settings[] = {
    {g_Language, nullptr, "Language", kLanguageCapacity},
    {WithDefault(g_InstallPath, s_dataFolders.install), nullptr, "Install Path", kPathCapacity},
    {WithDefault(g_CDPath, s_dataFolders.cd), nullptr, "CD Path", kPathCapacity},
    {&g_ThreadEnable, nullptr, "Thread Enable"},
    {&g_TimerEnable, nullptr, "Timer Enable"},
    {&g_GameFrequency, nullptr, "Game Frequency"},
    {&g_RenderOnGameThread, nullptr, "Render on Game Thread"},
    {&g_DetectFlip, "DirectDraw", "bDetectFlip"},
    {&g_DirtyRectangles, "DirectDraw", "Dirty Rectangles"},
    {&g_ChooseDriver, "DirectDraw", "Choose DirectDraw Driver"},
    {&g_RunInWindow, "DirectDraw", "Run in a Window"},
    {&g_MouseConstantRate, "Mouse", "Mouse at Constant Rate"},
    {&g_PreferredFormat, "Sound", "Preferred Format"},
};

// DWORDs come as their four bytes, low byte first.
uint32_t ReadDword(const platform::SettingsKey& key, const char* name) {
    char bytes[4] = {};
    uint32_t copied = 0;
    key.ReadValue(name, bytes, copied);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Reads the value as zero-terminated text into buffer, cut to fit.
void ReadText(const platform::SettingsKey& key, const char* name, std::span<char> buffer) {
    uint32_t copied = 0;
    key.ReadValue(name, buffer.first(buffer.size() - 1), copied);
    buffer[copied] = '\0';
}

// As atoi, but a number out of range saturates instead of being undefined.
int32_t TextToInteger(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void SaveAllSettings() {
    for (const CSetting& setting : s_settings) {
        setting.Save();
    }
}

CSetting::CSetting(int32_t* variable, const char* group, const char* valueName,
                   platform::SettingsStore& store)
    : CSetting(Kind::Integer, variable, group, valueName, sizeof(int32_t), store) {}

CSetting::CSetting(char* variable, const char* group, const char* valueName, uint16_t capacity,
                   platform::SettingsStore& store)
    : CSetting(Kind::String, variable, group, valueName, capacity, store) {}

CSetting::CSetting(bool* variable, const char* group, const char* valueName,
                   platform::SettingsStore& store)
    : CSetting(Kind::Boolean, variable, group, valueName, 0, store) {}

CSetting::CSetting(Kind kind, void* variable, const char* group, const char* valueName,
                   uint16_t size, platform::SettingsStore& store)
    : m_kind(kind), m_variable(variable), m_group(group), m_valueName(valueName), m_size(size),
      m_store(&store) {
    Load();
}

CSetting::~CSetting() {
    Save();
}

std::string CSetting::KeyPath() const {
    std::string path = kBaseKey;
    if (m_group != nullptr) {
        path.append("\\").append(m_group);
    }
    return path;
}

void CSetting::Load() {
    platform::SettingsKey key;
    SettingsType type = SettingsType::Dword;
    uint32_t size = 0;
    SettingsResult result = m_store->OpenKey(KeyPath(), key);
    if (result == SettingsResult::Ok) {
        result = key.QueryValue(m_valueName, type, size);
    }
    if (result != SettingsResult::Ok) {
        // A missing key or value takes the default at once; any other
        // failure keeps the default in the variable only.
        if (result == SettingsResult::NotFound) {
            Save();
        }
        return;
    }

    if (m_kind == Kind::String) {
        ReadText(key, m_valueName, std::span(static_cast<char*>(m_variable), m_size));
        return;
    }
    int32_t number = 0;
    if (type == SettingsType::Dword) {
        number = static_cast<int32_t>(ReadDword(key, m_valueName));
    } else {
        char text[kNumberTextCapacity];
        ReadText(key, m_valueName, text);
        number = m_kind == Kind::Integer ? TextToInteger(text) : text[0] != '0';
    }
    if (m_kind == Kind::Integer) {
        *static_cast<int32_t*>(m_variable) = number;
    } else {
        *static_cast<bool*>(m_variable) = number != 0;
    }
}

void CSetting::Save() const {
    platform::SettingsKey key;
    if (m_store->CreateKey(KeyPath(), key) != SettingsResult::Ok) {
        return;
    }
    switch (m_kind) {
    case Kind::Integer:
        key.SetDword(m_valueName, static_cast<uint32_t>(*static_cast<const int32_t*>(m_variable)));
        break;
    case Kind::Boolean:
        key.SetDword(m_valueName, *static_cast<const bool*>(m_variable) ? 1 : 0);
        break;
    case Kind::String: {
        const char* text = static_cast<const char*>(m_variable);
        key.SetString(m_valueName, std::string_view(text, strnlen(text, m_size)));
        break;
    }
    }
}
