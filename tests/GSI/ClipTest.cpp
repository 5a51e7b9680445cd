// The render list's clipping rule on a 640 x 480 screen.
#include "GSI/Clip.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

// Both rectangles are changed in place and must stay the same size, since the blitters pair their
// pixels one to one.
TEST(ClipRects, CutsTheDestinationAndMovesTheSourceAlike) {
    struct Case {
        const char* name;
        Rect frameAt; // destination before clipping; the source is the whole frame
        GSI_ClipResult result;
        Rect source;
        Rect dest;
    };
    // In the case of both edges the frame is 490 rows high, from -4 to 486. Four rows go at the
    // top and six at the bottom, so the source keeps rows 4 to 484, which are the 480 the screen
    // has.
    const Case cases[] = {
        {"on screen",
         {100, 50, 120, 60},
         GSI_ClipResult::Whole,
         {0, 0, 20, 10},
         {100, 50, 120, 60}},
        {"x = -10 keeps the right half",
         {-10, 50, 10, 60},
         GSI_ClipResult::Cut,
         {10, 0, 20, 10},
         {0, 50, 10, 60}},
        {"right edge", {630, 50, 650, 60}, GSI_ClipResult::Cut, {0, 0, 10, 10}, {630, 50, 640, 60}},
        {"top and bottom", {0, -4, 20, 486}, GSI_ClipResult::Cut, {0, 4, 20, 484}, {0, 0, 20, 480}},
        {"filling the screen exactly",
         {0, 0, 640, 480},
         GSI_ClipResult::Whole,
         {0, 0, 640, 480},
         {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        Rect dest = c.frameAt;
        Rect source{0, 0, dest.Width(), dest.Height()};
        EXPECT_EQ(GSI_ClipRects(source, dest, 640, 480), c.result) << c.name;
        EXPECT_EQ(source, c.source) << c.name;
        EXPECT_EQ(dest, c.dest) << c.name;
    }
}

TEST(ClipRects, NothingVisibleIsHidden) {
    // Right and bottom lie one past the last pixel. A frame ending at 0 therefore has its last
    // column at -1, and one starting at 640 has its first just off the screen; both are hidden
    // without a pixel of overlap.
    const Rect cases[] = {
        {700, 10, 720, 20}, // x = 700
        {640, 10, 660, 20}, // starts at the right edge
        {-20, 10, 0, 20},   // ends at the left edge
        {10, -30, 30, -1},  // above
        {10, 480, 30, 490}, // below
        {10, 10, 10, 20},   // empty
    };
    for (const Rect& at : cases) {
        Rect dest = at;
        Rect source{0, 0, at.Width(), at.Height()};
        // The result is all that is checked: after Hidden a caller has nothing to draw, whatever
        // the rectangles hold.
        EXPECT_EQ(GSI_ClipRects(source, dest, 640, 480), GSI_ClipResult::Hidden) << at.left;
    }
}

} // namespace
