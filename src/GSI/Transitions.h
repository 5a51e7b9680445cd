// Screen transitions applied when a frame is presented: a cross-fade between
// the finished frame and another full-screen picture, and a fade to black.
// While one runs the back surface lives in system memory, where the CPU reads
// it quickly; the game keeps drawing into it as usual.
#pragma once

#include "platform/Rect.h"
#include "platform/Surface.h"

// Weight 0 shows the frame, 256 the other picture (or black). step is added
// or taken away once per presented frame; rect defaults to the whole screen.
// A start while another effect runs answers false and changes nothing.
bool GSI_CrossFadeIn(double step, platform::Surface* other, const platform::Rect* rect = nullptr);
bool GSI_CrossFadeOut(double step, platform::Surface* other, const platform::Rect* rect = nullptr);
// Called once, on the frame a cross-fade reaches its end weight; that frame
// shows no new blend.
void GSI_SetCrossFadeCallback(void (*callback)());
// True once no cross-fade runs or it reached its end; then also asks for the
// whole screen to be redrawn.
bool GSI_IsCrossFadeDone();
// Ends a cross-fade and brings the back surface home; answers whether one ran.
bool GSI_StopCrossFade();
// Fades from the frame to black; nothing ends it.
bool GSI_FadeToBlack(double step, const platform::Rect* rect = nullptr);
bool GSI_IsFadeToBlackDone();

// Swap the back surface for a system-memory copy and back again.
void GSI_BeginSystemBackSurface();
void GSI_EndSystemBackSurface();

// The display's surfaces are going (shutdown or a mode switch): every effect
// ends and the saved back surface is dropped with them.
void GSI_DropTransitions();

// Called by the present when the back surface is in system memory: steps the
// running effect and writes its blend into dest (the front buffer). Answers
// false when no effect runs, so the present copies the frame itself.
bool GSI_PresentTransition(platform::Surface& dest);
