/*
 * Defines one process-wide index, which is 0 until it is assigned.
 */
#include "core/LanguageIndex.h"

int32_t g_LanguageIndex = 0;
