/*
 * The one shared hook table; its pointers start out null.
 */
#include "GSI/EngineHooks.h"

GSI_EngineHooks g_GSIEngineHooks;
