// The game's settings: ordinary globals, each bound to a CSetting that loads
// it from the settings store before main and writes it back at exit. The rest
// of the game only reads the globals.
#pragma once

#include "platform/SettingsStore.h"

#include <cstdint>

inline constexpr int kLanguageCapacity = 20;
inline constexpr int kPathCapacity = 256;

extern char g_Language[kLanguageCapacity];
extern char g_InstallPath[kPathCapacity];
extern char g_CDPath[kPathCapacity];
extern bool g_ThreadEnable;
extern bool g_TimerEnable;
extern int32_t g_GameFrequency;
extern bool g_RenderOnGameThread;
extern bool g_DetectFlip;
extern bool g_DirtyRectangles;
extern bool g_ChooseDriver;
extern bool g_RunInWindow;
extern bool g_MouseConstantRate;
extern int32_t g_PreferredFormat;

// Writes every setting back now, for paths that end the process without
// running static destructors.
void SaveAllSettings();

// Binds a variable to one value of the game's key, or of its subkey group
// when group is given. Construction loads the variable, writing its current
// (default) value when the key or the value is missing; destruction writes it
// back. Stored values that do not fit the variable are cut to fit.
class CSetting {
public:
    // Integers are stored as DWORDs and also read from text.
    CSetting(int32_t* variable, const char* group, const char* valueName,
             platform::SettingsStore& store = platform::GetSettingsStore());
    // Strings: capacity is the buffer's size, terminating zero included.
    CSetting(char* variable, const char* group, const char* valueName, uint16_t capacity,
             platform::SettingsStore& store = platform::GetSettingsStore());
    // Booleans are stored as DWORDs 1 and 0; text is true unless it starts
    // with '0'.
    CSetting(bool* variable, const char* group, const char* valueName,
             platform::SettingsStore& store = platform::GetSettingsStore());
    virtual ~CSetting();
    CSetting(const CSetting&) = delete;
    CSetting& operator=(const CSetting&) = delete;

    void Save() const;

private:
    enum class Kind : uint32_t { Integer = 1, String = 2, Boolean = 3 };

    CSetting(Kind kind, void* variable, const char* group, const char* valueName, uint16_t size,
             platform::SettingsStore& store);
    void Load();
    std::string KeyPath() const;

    Kind m_kind;
    void* m_variable;
    const char* m_group;
    const char* m_valueName;
    uint16_t m_size;
    platform::SettingsStore* m_store;
};
