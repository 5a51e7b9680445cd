// What this machine's display offers the display device: the render drivers
// it can present with, the 16-bit layout of the front buffer (565, or 555 on
// request so the conversion path runs for real) and no page flipping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RenderDriver {
    std::string name;        // what the renderer is asked for by
    std::string description; // what a person choosing one reads
};

// The drivers in the order the library lists them.
std::vector<RenderDriver> EnumerateRenderDrivers();
// Test hook: answer these drivers instead (an empty list for a machine with
// none); nullopt returns to the real list.
void OverrideRenderDrivers(std::optional<std::vector<RenderDriver>> drivers);

// The renderer the presenter creates later is this driver.
void UseRenderDriver(const std::string& name);

struct DisplayMasks {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// 5-6-5, or 5-5-5 when TYKELET_DISPLAY_555=1 is set or a test asked for it.
DisplayMasks FrontBufferMasks();
// Test hook: 555 on or off regardless of the environment; nullopt reads the
// environment again.
void OverrideDisplay555(std::optional<bool> use555);

// Frames are copied to the front buffer; there is no page to flip to.
constexpr bool DisplayCanFlip() {
    return false;
}

} // namespace platform
