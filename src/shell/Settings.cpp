/*
 * Defines the settings globals with the values they hold until others are stored. A
 * g_GameFrequency of 25 gives a timer period of 40 ms.
 */
#include "shell/Settings.h"

char g_Language[kLanguageCapacity] = "USEnglish";
char g_InstallPath[kPathCapacity] = TYKELET_DEFAULT_INSTALL_PATH;
char g_CDPath[kPathCapacity] = TYKELET_DEFAULT_CD_PATH;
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

void SaveAllSettings() {}
