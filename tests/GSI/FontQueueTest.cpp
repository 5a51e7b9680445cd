// Queued texts: drawn in queuing order by the render step from their own
// copies, each drawn box handed to the dirty list while dirty rectangles are
// on, and all freed afterwards.
#include "FontFixture.h"
#include "GSI/TextQueue.h"
#include "core/Settings.h"
#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

class FontQueue : public ::testing::Test {
protected:
    void SetUp() override { m_font.LoadFontFromMemory(test::EncodedSmallFont(), "small.fnt"); }
    void TearDown() override { g_DirtyRectangles = true; }

    // Queues three texts: one drawn, one wholly above its box, one drawn over
    // the first in another colour.
    void QueueThree() {
        std::u16string text = u"AB";
        GSI_QueueText(m_font, *m_surface, 0, 1, 0xFFFFFF, nullptr, text);
        text = u"overwritten"; // the queue keeps its own copy
        const Rect above{0, 5, 10, 10};
        GSI_QueueText(m_font, *m_surface, 0, 2, 0xFFFFFF, &above, u"A");
        GSI_QueueText(m_font, *m_surface, 3, 1, 0x000000, nullptr, u"A");
    }

    std::vector<Rect> DrawQueued() {
        std::vector<Rect> dirty;
        GSI_DrawQueuedTexts([&](const Rect& box) { dirty.push_back(box); });
        return dirty;
    }

    CFont m_font;
    std::unique_ptr<platform::Surface> m_surface = test::MakeSurface(10, 4, {0x0001});
};

TEST_F(FontQueue, DrawsInOrderAndReportsEachDrawnBox) {
    QueueThree();
    EXPECT_EQ(DrawQueued(), (std::vector<Rect>{{0, 1, 6, 3}, {3, 1, 5, 3}}));
    // Black is '+' here: the background is 0x0001.
    EXPECT_EQ(test::Picture(*m_surface, 0xFFFF, 0x0001),
              (std::vector<std::string>{"..........", "##.++#....", "##.++.....", ".........."}));
}

TEST_F(FontQueue, DrawnTextsAreFreed) {
    QueueThree();
    EXPECT_EQ(DrawQueued().size(), 2u);
    EXPECT_TRUE(DrawQueued().empty());
}

TEST_F(FontQueue, WithoutDirtyRectanglesTextsDrawButReportNoBoxes) {
    g_DirtyRectangles = false;
    QueueThree();
    EXPECT_TRUE(DrawQueued().empty());
    EXPECT_EQ(test::Picture(*m_surface, 0xFFFF, 0x0001)[1], "##.++#....");
    // The render step may also pass no dirty list at all.
    g_DirtyRectangles = true;
    QueueThree();
    GSI_DrawQueuedTexts({});
    EXPECT_EQ(test::Picture(*m_surface, 0xFFFF, 0x0001)[1], "##.++#....");
}

} // namespace
