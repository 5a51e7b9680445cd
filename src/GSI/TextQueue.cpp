#include "GSI/TextQueue.h"

#include "core/Settings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

struct TextRequest {
    std::u16string text;
    platform::Surface* surface;
    int32_t x;
    int32_t y;
    uint32_t colour;
    std::optional<platform::Rect> box;
    CFont* font;
};

// Queued and drawn on the thread that runs frames. Drawing works from the
// second vector, so texts queued meanwhile wait for the next frame and both
// keep their memory from frame to frame.
std::vector<TextRequest> s_requests;
std::vector<TextRequest> s_drawing;

} // namespace

void GSI_QueueText(CFont& font, platform::Surface& surface, int32_t x, int32_t y, uint32_t colour,
                   const platform::Rect* box, std::u16string_view text) {
    s_requests.push_back({std::u16string(text), &surface, x, y, colour,
                          box != nullptr ? std::optional(*box) : std::nullopt, &font});
}

bool GSI_HasQueuedTexts() {
    return !s_requests.empty();
}

void GSI_DrawQueuedTexts(const GSI_DirtyRectSink& addDirty) {
    s_drawing.swap(s_requests);
    for (const TextRequest& request : s_drawing) {
        const bool drawn =
            request.font->DrawText(*request.surface, request.x, request.y, request.colour,
                                   request.box ? &*request.box : nullptr, request.text);
        if (drawn && g_DirtyRectangles && addDirty) {
            addDirty(request.font->BoundingBox());
        }
    }
    s_drawing.clear();
}
