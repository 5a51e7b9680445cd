/*
 * Defines the shared redraw state, starting with a full redraw pending.
 */
#include "GSI/FullRedraw.h"

int32_t g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
bool g_GSIRenderSuspended = false;
