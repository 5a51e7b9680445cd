/*
 * Keeps one sprite as the mouse pointer and shares it through g_GSIMousePointer.
 * CreateMousePointer has to come first; before it, and after ReleaseMousePointer, moving and
 * showing do nothing and the pointer counts as hidden.
 */
#include "board/MousePointer.h"

#include "GSI/RenderList.h"
#include "core/WObject.h"
#include "input/InputDevices.h"

#include <algorithm>

namespace {

constexpr int32_t kEdgeMargin = 6;

WRef<GSI_CSprite> s_pointer;

} // namespace

void CreateMousePointer() {
    s_pointer.Reset(new GSI_CSprite("data/gfx/boardgfx/mouseptr.gas", SPRITE_LOADALL));
    s_pointer->ShowSequence("DEFAULT", 0, 0);
    // Replaces the starting position of 0, 0 at once.
    MoveMousePointer();
    g_GSIMousePointer = s_pointer.Get();
}

void ReleaseMousePointer() {
    g_GSIMousePointer = nullptr;
    s_pointer.Reset();
}

void MoveMousePointer() {
    if (!s_pointer) {
        return;
    }
    const InputPoint mouse = GetMousePosition();
    s_pointer->m_xPos = std::max(mouse.x, kEdgeMargin);
    s_pointer->m_yPos = std::max(mouse.y, kEdgeMargin);
}

void ShowMousePointer(bool shown) {
    if (s_pointer) {
        s_pointer->m_visible = shown;
    }
}

bool MousePointerShown() {
    return s_pointer && s_pointer->m_visible;
}
