#include "GSI/FullRedraw.h"

int32_t g_GSIFullRedrawCount = 0;
bool g_GSIRenderSuspended = false;
