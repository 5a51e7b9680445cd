// The game's settings: ordinary globals, loaded before main from the settings
// store and written back at exit. The rest of the game only reads them.
#pragma once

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
