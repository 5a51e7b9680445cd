/*
 * Answers questions about the display from SDL or the environment unless an override is set. Both
 * overrides are optionals guarded by one mutex, and an empty one means the real source is asked
 * anew on each call.
 */
#include "platform/DisplayCaps.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <SDL.h>

namespace platform {

namespace {

std::mutex s_mutex;
std::optional<std::vector<RenderDriver>> s_drivers;
std::optional<bool> s_use555;

std::string DescribeDriver(const SDL_RendererInfo& info) {
    std::string text = info.name;
    text += (info.flags & SDL_RENDERER_ACCELERATED) != 0 ? " (hardware)" : " (software)";
    return text;
}

} // namespace

std::vector<RenderDriver> EnumerateRenderDrivers() {
    {
        // The lock covers only the look at the override; SDL is queried after it is released.
        std::lock_guard lock(s_mutex);
        if (s_drivers) {
            return *s_drivers;
        }
    }
    std::vector<RenderDriver> drivers;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        // A driver SDL cannot describe is left out, so an index in the result may differ from
        // SDL's own.
        if (SDL_GetRenderDriverInfo(i, &info) == 0) {
            drivers.push_back({info.name, DescribeDriver(info)});
        }
    }
    return drivers;
}

void OverrideRenderDrivers(std::optional<std::vector<RenderDriver>> drivers) {
    std::lock_guard lock(s_mutex);
    s_drivers = std::move(drivers);
}

void UseRenderDriver(const std::string& name) {
    // SDL reads this hint when it creates a renderer, so one that already exists keeps its driver.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, name.c_str());
}

DisplayMasks FrontBufferMasks() {
    bool use555 = false;
    {
        std::lock_guard lock(s_mutex);
        if (s_use555) {
            use555 = *s_use555;
        } else {
            const char* value = std::getenv("TYKELET_DISPLAY_555");
            use555 = value != nullptr && std::strcmp(value, "1") == 0;
        }
    }
    // Green shows the difference: 0x03E0 is the five bits 5 to 9, 0x07E0 the six bits 5 to 10,
    // which moves red up by one.
    return use555 ? DisplayMasks{0x7C00, 0x03E0, 0x001F} : DisplayMasks{0xF800, 0x07E0, 0x001F};
}

void OverrideDisplay555(std::optional<bool> use555) {
    std::lock_guard lock(s_mutex);
    s_use555 = use555;
}

} // namespace platform
