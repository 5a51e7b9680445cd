#include "GSI/dd/DisplayDevice.h"

#include "platform/Presenter.h"
#include "platform/Window.h"
#include "shell/Settings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<uint16_t> s_backSurface;
bool s_fullScreen = false;

} // namespace

bool GSI_DDInit(int, int, int width, int height, int bitsPerPixel) {
    if (!platform::HasMainWindow() || width != platform::kFrameWidth ||
        height != platform::kFrameHeight || bitsPerPixel != 16) {
        return false;
    }
    s_backSurface.assign(size_t(width) * size_t(height), 0);
    s_fullScreen = !g_RunInWindow;
    return true;
}

void GSI_DXRestore() {}

void GSI_DDPresent() {
    if (s_backSurface.empty()) {
        return;
    }
    platform::PresentFrame(s_backSurface.data(), platform::kFrameWidth * int(sizeof(uint16_t)),
                           platform::PixelLayout::Rgb565);
}

bool GSI_DDIsFullScreen() {
    return s_fullScreen;
}
