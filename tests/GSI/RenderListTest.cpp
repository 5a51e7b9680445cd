// The render list on a display brought up on the dummy driver: entries clipped
// and copied from their sprites, the dirty rectangles they leave and how those
// merge, background restores against whole copies, the lifetime of the two
// lists, draw-time loading and the entry pool.
#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/dd/DisplayDevice.h"
#include "RenderFixture.h"
#include "core/CmdTarget.h"
#include "core/Message.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

#include <algorithm>
#include <string>

namespace {

using platform::Rect;
using test::BackdropPixel;
using test::kScreenH;
using test::kScreenW;

constexpr uint16_t kBoxColour = 0xF81F;

// Right and bottom are exclusive and nothing is clipped, so the area must lie on the screen. {10,
// 10, 14, 14} starts at index 10 * 640 + 10 = 6410 and fills four pixels in four rows.
void Paint(std::vector<uint16_t>& picture, const Rect& area, uint16_t colour) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        std::fill_n(picture.begin() + y * kScreenW + area.left, area.Width(), colour);
    }
}

class RenderList : public test::RenderTest {
protected:
    // The one entry of the list being filled.
    static const RenderEntry& OnlyEntry() {
        const RenderEntry* entry = GSI_RenderListAt(GSI_CurrentRenderList()).head;
        EXPECT_NE(entry, nullptr);
        EXPECT_EQ(entry->next, nullptr);
        return *entry;
    }

    static std::vector<GSI_DirtyRect> Dirty() { return GSI_DirtyListAt(0).Rects(); }

    // Draws a frame over a marked pixel no entry covers: a whole copy puts
    // the backdrop back over it, a restore of the dirty rectangles does not.
    static bool MarkerRestored() {
        // The mark must differ from the backdrop to prove anything: at (600, 400) the channels are
        // 24, 16 and 8, which makes 0xC208. It is painted anew on each call because a whole copy
        // wipes it out.
        GSI_DDColourFill(Back(), {600, 400, 601, 401}, 0x1234);
        GSI_RenderFrame();
        return PixelAt(Back(), 600, 400) == BackdropPixel(600, 400);
    }
};

TEST_F(RenderList, EntriesAreClippedToTheScreenAndNoteTheirClampedArea) {
    struct Case {
        int32_t x, y;
        GSI_ClipResult clip;
        Rect source, destination;
        GSI_DirtyRect dirty;
    };
    // The box is 20 by 10. At x = -10 its first ten columns are lost, so the source starts at 10
    // while the destination starts at 0. At (630, 475) only 10 by 5 pixels fit. A hidden entry
    // still notes its rectangle with each edge clamped to the screen: at x = 700 both sides become
    // 640, and at y = -10 both top and bottom become 0, which leaves no area.
    const Case kCases[] = {
        {100, 50, GSI_ClipResult::Whole, {0, 0, 20, 10}, {100, 50, 120, 60}, {100, 50, 120, 60}},
        {-10, 50, GSI_ClipResult::Cut, {10, 0, 20, 10}, {0, 50, 10, 60}, {0, 50, 10, 60}},
        {630, 475, GSI_ClipResult::Cut, {0, 0, 10, 5}, {630, 475, 640, 480}, {630, 475, 640, 480}},
        {700, 50, GSI_ClipResult::Hidden, {}, {}, {640, 50, 640, 60}},
        {100, -10, GSI_ClipResult::Hidden, {}, {}, {100, 0, 120, 0}},
    };
    WRef<GSI_CSprite> sprite = MakeBox(20, 10, kBoxColour, 0, 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        sprite->m_xPos = c.x;
        sprite->m_yPos = c.y;
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        const RenderEntry& entry = OnlyEntry();
        EXPECT_EQ(entry.clip, c.clip);
        EXPECT_EQ(entry.dirty, c.dirty);
        // The position stays as the sprite had it; only the rectangles are clipped.
        EXPECT_EQ(entry.m_xPos, c.x);
        if (c.clip == GSI_ClipResult::Hidden) {
            EXPECT_FALSE(entry.frame) << "a hidden entry holds no frame";
        } else {
            EXPECT_TRUE(entry.frame);
            EXPECT_EQ(entry.source, c.source);
            EXPECT_EQ(entry.destination, c.destination);
        }
        // OnlyEntry expects a list of one, so the entry has to go before the next case adds its
        // own.
        GSI_FreeRenderLists();
    }
}

TEST_F(RenderList, DrawsWhatIsOnScreenAndNotesOnlyNonEmptyAreas) {
    // Left half red, right half blue, so the half drawn shows.
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            pixels.push_back(x < 10 ? 0xF800 : 0x001F);
        }
    }
    Gas2Frame frame;
    frame.width = 20;
    frame.height = 10;
    frame.pixels = pixels;
    struct Case {
        int32_t x;
        std::vector<GSI_DirtyRect> dirty;
        std::vector<Rect> blue;
    };
    // At x = -10 the red columns 0 to 9 fall off the screen and the blue ones land on 0 to 9. At x
    // = 700 the entry's area is empty and must not reach the dirty list; the empty list also shows
    // that the first case's rectangle is gone.
    const Case kCases[] = {
        {-10, {{0, 50, 10, 60}}, {{0, 50, 10, 60}}},
        {700, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x);
        // One whole copy clears away what the case before drew, so the full screen can be
        // compared.
        g_GSIFullRedrawCount = 1;
        WRef<GSI_CSprite> sprite = MakeSprite(frame, c.x, 50);
        RenderStep([&] { GSI_AddRenderEntry(*sprite, GSI_kRenderDirty); });
        std::vector<uint16_t> expected = test::BackdropScreen();
        for (const Rect& area : c.blue) {
            Paint(expected, area, 0x001F);
        }
        EXPECT_TRUE(test::SameScreen(BackPixels(), expected));
        EXPECT_EQ(Dirty(), c.dirty);
    }
}

TEST(DirtyList, MergesWithTheFirstNodeItTouches) {
    struct Case {
        const char* name;
        std::vector<GSI_DirtyRect> added;
        std::vector<GSI_DirtyRect> nodes; // from the head
    };
    // Rectangles that merely touch are merged, although right and bottom are exclusive: a left
    // edge at 10 joins a right edge at 10, while one at 11 stays apart. The result is the box
    // around both, so two corner neighbours of 100 pixels each become one rectangle of 400. New
    // nodes go to the head, which is why the bridge meets the second rectangle before the first.
    const Case kCases[] = {
        {"shared edge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"shared corner", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {{0, 0, 20, 20}}},
        {"inside", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {"apart, newest first",
         {{0, 0, 10, 10}, {11, 0, 20, 10}},
         {{11, 0, 20, 10}, {0, 0, 10, 10}}},
        // C reaches both A and B but grows only B, the first it meets; the
        // grown node is not merged again with A.
        {"bridge",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}},
         {{5, 0, 30, 10}, {0, 0, 10, 10}}},
        {"negative", {{-20, -20, -10, -10}, {-10, -10, 0, 0}}, {{-20, -20, 0, 0}}},
    };
    for (const Case& c : kCases) {
        GSI_CDirtyList list;
        for (const GSI_DirtyRect& rect : c.added) {
            list.AddRect(rect);
        }
        EXPECT_EQ(list.Rects(), c.nodes) << c.name;
        list.Clear();
        EXPECT_TRUE(list.Rects().empty()) << c.name;
    }
}

TEST(DirtyList, RestoresExactlyItsRectanglesFromTheSource) {
    auto source = test::MakeSurface(4, 3, {7});
    auto destination = test::MakeSurface(4, 3, {0});
    GSI_CDirtyList list;
    // The two rectangles do not touch, so they stay separate nodes: the first covers two pixels of
    // the top row, the second only the last pixel of the bottom row. A merged box would have
    // copied all twelve.
    list.AddRect({0, 0, 2, 1});
    list.AddRect({3, 2, 4, 3});
    list.Restore(); // no surfaces yet: nothing happens
    EXPECT_EQ(test::ReadPixels(*destination), std::vector<uint16_t>(12, 0));
    list.SetSurfaces(source.get(), destination.get());
    list.Restore();
    EXPECT_EQ(test::ReadPixels(*destination), (std::vector<uint16_t>{7, 7, 0, 0, //
                                                                     0, 0, 0, 0, //
                                                                     0, 0, 0, 7}));
}

TEST_F(RenderList, FullRedrawsCopyTheWholeBackdropWhileCounted) {
    struct Case {
        const char* name;
        bool dirtyRectangles;
        int32_t count;
        std::vector<bool> wholeCopies; // per frame
        int32_t countAfter;
    };
    // A count of 4 gives four whole copies and then none, one being used up per frame. With dirty
    // rectangles off, a count of 0 does not prevent the copies, and it stands at 1 afterwards. The
    // last case sets its own 0, so that leftover does not reach it.
    const Case kCases[] = {
        {"four after setting 4", true, 4, {true, true, true, true, false, false}, 0},
        {"every frame without dirty rectangles", false, 0, {true, true, true}, 1},
        {"none while 0", true, 0, {false, false}, 0},
    };
    for (const Case& c : kCases) {
        g_DirtyRectangles = c.dirtyRectangles;
        g_GSIFullRedrawCount = c.count;
        std::vector<bool> copies;
        for (size_t frame = 0; frame < c.wholeCopies.size(); ++frame) {
            copies.push_back(MarkerRestored());
        }
        EXPECT_EQ(copies, c.wholeCopies) << c.name;
        EXPECT_EQ(g_GSIFullRedrawCount, c.countAfter) << c.name;
    }
}

TEST_F(RenderList, WithoutABackdropTheCountNeverGoesBelowZero) {
    // SetUp left the count at 0, so a frame that lowered it without looking would end below that.
    // TearDown releases the backdrop again, so a second release has to be harmless.
    ReleaseBackdrop();
    for (int frame = 0; frame < 3; ++frame) {
        GSI_RenderFrame();
    }
    EXPECT_EQ(g_GSIFullRedrawCount, 0);
}

TEST_F(RenderList, OnlyEntriesWithTheDirtyFlagAreRestoredNextFrame) {
    for (const uint32_t flags : {GSI_kRenderDirty, 0u}) {
        SCOPED_TRACE(flags);
        WRef<GSI_CSprite> sprite = MakeBox(8, 8, kBoxColour, 200, 200);
        // The count is 0 here, so no whole copy can hide the difference. With the flag, the box's
        // area is noted and the empty step puts the backdrop back; with flags 0 nothing is noted
        // and the box stays on the back surface.
        RenderStep([&] { GSI_AddRenderEntry(*sprite, flags); });
        EXPECT_EQ(PixelAt(Back(), 204, 204), kBoxColour) << "drawn";
        RenderStep([] {});
        EXPECT_EQ(PixelAt(Back(), 204, 204), flags != 0 ? BackdropPixel(204, 204) : kBoxColour);
        g_GSIFullRedrawCount = 1; // a clean screen for the next case
        RenderStep([] {});
    }
}

TEST_F(RenderList, EntriesLiveUntilTheStepTwoFramesLater) {
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 10, 10);
    // A plain pointer adds no reference of its own, so the counts below belong to the animation
    // and the entries alone.
    const CFrame* frame = sprite->Animation()->Frame(0);
    // The animation's reference, plus one per entry still listed.
    std::vector<uint16_t> uses;
    for (int step = 0; step < 3; ++step) {
        RenderStep([&] { GSI_AddRenderEntry(*sprite, GSI_kRenderDirty); });
        uses.push_back(frame->UseCount());
    }
    // The first step leaves the animation's reference and one entry, 2. The second fills the other
    // list while the first is kept, 3. The third empties the oldest list before adding to it, so
    // the count stays at 3.
    EXPECT_EQ(uses, (std::vector<uint16_t>{2, 3, 3}));
    GSI_FreeRenderLists();
    EXPECT_EQ(frame->UseCount(), 1);
}

TEST_F(RenderList, EntriesKeepWhatTheSpriteWasWhenAdded) {
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 10, 10);
    g_GSIFullRedrawCount = 1;
    RenderStep([&] {
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        // The callback runs before the drawing, so these changes fall between adding and drawing.
        // The box must still appear at x = 10, with pixels the animation has already let go.
        sprite->m_xPos = 300;
        sprite->Animation()->ReleaseFrames(0, 1); // the entry's reference keeps it
    });
    std::vector<uint16_t> expected = test::BackdropScreen();
    Paint(expected, {10, 10, 14, 14}, kBoxColour);
    EXPECT_TRUE(test::SameScreen(BackPixels(), expected));
}

TEST_F(RenderList, InvisibleSpritesAndEmptyFramesAddNothing) {
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 10, 10);
    sprite->m_visible = false;
    GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    sprite->m_visible = true;
    sprite->m_frame = kGas2NoFrame;
    GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    // One check serves both attempts, since either would have left an entry at the head.
    EXPECT_EQ(GSI_RenderListAt(GSI_CurrentRenderList()).head, nullptr);
}

TEST_F(RenderList, DrawTimeLoadingDecodesTheFrameAndMode2HoldsTheSprite) {
    struct Case {
        uint32_t flags;
        bool decoded;
        uint16_t spriteUsesWhileListed;
    };
    // None of these flags loads frames up front, so the frame is missing until the sprite is
    // added. With SPRITE_SHOW alone it stays missing and the entry is listed without a frame. The
    // last mode also takes a reference on the sprite, 1 + 1 = 2, which is given back when the
    // lists are freed.
    const Case kCases[] = {
        {SPRITE_SHOW, false, 1},
        {SPRITE_SHOW | SPRITE_LOADONDRAW, true, 1},
        {SPRITE_SHOW | SPRITE_LOADONDRAWTEMP, true, 2},
    };
    const std::vector<uint16_t> pixels(16, kBoxColour);
    Gas2Frame frame;
    frame.width = 4;
    frame.height = 4;
    frame.pixels = pixels;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.flags);
        WRef<GSI_CSprite> sprite = MakeSprite(frame, 10, 10, c.flags);
        // Without this the decoded check could pass on a frame that was there from the start.
        ASSERT_EQ(sprite->Animation()->Frame(0), nullptr);
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        EXPECT_EQ(sprite->Animation()->Frame(0) != nullptr, c.decoded);
        EXPECT_EQ(bool(OnlyEntry().frame), c.decoded) << "an undecoded frame draws nothing";
        EXPECT_EQ(sprite->UseCount(), c.spriteUsesWhileListed);
        GSI_FreeRenderLists();
        EXPECT_EQ(sprite->UseCount(), 1);
    }
}

TEST_F(RenderList, PositionsBeyond4096AsUnsignedAreTraced) {
    const struct {
        int32_t x;
        // The limit itself passes: 4096 is silent and 4097 is traced. As unsigned, -1 becomes
        // 4294967295 and so is traced too, which means a sprite partly off the left edge is
        // reported as well.
        bool traced;
    } kCases[] = {{100, false}, {4096, false}, {4097, true}, {-1, true}};
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 0, 0);
    for (const auto& c : kCases) {
        // A new capture for each position keeps an earlier trace line from answering for a later
        // one.
        platform::TraceCapture trace;
        sprite->m_xPos = c.x;
        GSI_AddRenderEntry(*sprite, 0);
        EXPECT_EQ(trace.Contains("m_xPos > 0x1000 (" + sprite->Name() + ")"), c.traced) << c.x;
    }
}

TEST_F(RenderList, EntriesComeFromAPoolThatKeepsItsBlocks) {
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 0, 0);
    // More entries than any other test holds, so the pool has to grow.
    constexpr int kMany = 1000;
    const auto addMany = [&] {
        platform::TraceCapture trace;
        for (int i = 0; i < kMany; ++i) {
            GSI_AddRenderEntry(*sprite, 0);
        }
        return trace.Contains("RenderEntry::new() Allocating 128 objects");
    };
    EXPECT_TRUE(addMany());
    GSI_FreeRenderLists();
    // Freeing the lists returns the entries to the pool, so the same 1000 fit without a new block.
    // Each call has its own capture, so the first call's trace line is not seen here.
    EXPECT_FALSE(addMany()) << "freed entries are used again";
}

TEST_F(RenderList, ADisplayRestoreEmptiesBothLists) {
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 0, 0);
    GSI_AddRenderEntry(*sprite, 0);
    // The switch between the two adds puts one entry in each list, so a restore that emptied only
    // the current list would be noticed.
    GSI_SwitchRenderLists();
    GSI_AddRenderEntry(*sprite, 0);
    GSI_DXRestore();
    EXPECT_EQ(GSI_CurrentRenderList(), 0);
    EXPECT_EQ(GSI_RenderListAt(0).head, nullptr);
    EXPECT_EQ(GSI_RenderListAt(1).head, nullptr);
}

// Counts the messages delivered to it.
class Listener : public CCmdTarget {
public:
    int SendMessage(uint32_t, uint32_t, uint32_t) override { return ++received; }
    int received = 0;
};

TEST_F(RenderList, WhileSuspendedMessagesAreDeliveredButNothingIsDrawn) {
    WRef<Listener> listener(new Listener);
    // The message waits in the queue until the step below delivers it.
    ASSERT_TRUE(g_RenderQueue.Post(listener.Get(), 0, 275, 0, 0));
    WRef<GSI_CSprite> sprite = MakeBox(4, 4, kBoxColour, 0, 0);
    g_GSIRenderSuspended = true;
    g_GSIFullRedrawCount = 1;
    // With a full redraw pending, drawing would replace this black with the backdrop or the box,
    // so a screen still all 0 shows that neither was drawn.
    GSI_DDColourFill(*g_GSIDisplay.back, 0);
    RenderStep([&] { GSI_AddRenderEntry(*sprite, GSI_kRenderDirty); });
    EXPECT_EQ(listener->received, 1);
    EXPECT_TRUE(
        test::SameScreen(BackPixels(), std::vector<uint16_t>(size_t(kScreenW) * kScreenH, 0)));
    // The pending redraw is not used up while suspended, so it is still owed afterwards.
    EXPECT_EQ(g_GSIFullRedrawCount, 1);
}

} // namespace

TEST_F(RenderList, AFrameThatShowsNothingNewIsNeitherDrawnNorPresented) {
    g_DirtyRectangles = true;
    // On a virtual clock, time moves only where the test advances it, so the fade below does not
    // depend on how fast the test runs.
    platform::UseVirtualClock(1000);
    WRef<GSI_CSprite> box = MakeBox(8, 8, 0x07e0, 100, 100);
    const auto scene = [&] { GSI_AddRenderEntry(*box, GSI_kRenderDirty); };
    // A step over a front buffer marked under the box: the present copies
    // the back surface over the mark, unless the step drew nothing new and
    // presented nothing.
    const auto presented = [&] {
        // The mark goes on the front buffer only, inside the box. The box covers columns 100 to
        // 107, and 101 to 108 after its move, so a present of its area covers column 104 in both
        // places.
        GSI_DDColourFill(*g_GSIDisplay.primary, {104, 104, 105, 105}, 0x1234);
        RenderStep(scene);
        return PixelAt(*g_GSIDisplay.primary, 104, 104) != 0x1234;
    };
    // Pending full redraws would present even an unchanged scene, so they are used up first.
    while (g_GSIFullRedrawCount > 0) {
        RenderStep(scene);
    }
    RenderStep(scene);
    EXPECT_FALSE(presented()) << "the same scene again";
    box->m_xPos = 101;
    EXPECT_TRUE(presented()) << "a sprite moved";
    EXPECT_FALSE(presented());
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    EXPECT_TRUE(presented()) << "a full redraw was asked for";
    while (g_GSIFullRedrawCount > 0) {
        RenderStep(scene);
    }

    // A fade waiting for the frame time goes on while frames are repeated.
    box->FadeIn(32, 10);
    RenderStep(scene);
    // The level after the first step is the baseline. The six repeated frames advance the clock by
    // 30 in all without a present, and the update after them must still find the fade under way.
    const uint8_t start = box->FadeLevel();
    for (int frame = 0; frame < 6; ++frame) {
        platform::AdvanceVirtualClock(5);
        EXPECT_FALSE(presented()) << "nothing new while the fade waits";
    }
    box->UpdateFade();
    EXPECT_NE(box->FadeLevel(), start);
    platform::UseRealClock();
}

TEST_F(RenderList, APresentOfTheChangesLeavesTheFrontShowingTheBackSurface) {
    g_DirtyRectangles = true;
    WRef<GSI_CSprite> mover = MakeBox(24, 16, kBoxColour, 10, 10);
    WRef<GSI_CSprite> stamp = MakeBox(8, 8, 0x001F, 300, 200);
    // Half of the box hangs over each of the two far edges, so only 20 by 20 of its 40 by 40
    // pixels are presented.
    WRef<GSI_CSprite> edge = MakeBox(40, 40, 0x07E0, kScreenW - 20, kScreenH - 20);
    WRef<GSI_CSprite> pointer = MakeBox(6, 6, 0xFFE0, 50, 50);
    g_GSIMousePointer = pointer.Get();
    const auto scene = [&] {
        GSI_AddRenderEntry(*mover, GSI_kRenderDirty);
        // Its old copies stay on the back surface, and the front has to show them too. The
        // positions 300, 305, 310 and 315 overlap, as the stamp is 8 wide.
        GSI_AddRenderEntry(*stamp, 0); // drawn, never restored
        GSI_AddRenderEntry(*edge, GSI_kRenderDirty);
    };
    for (int frame = 0; frame < 12; ++frame) {
        mover->m_xPos += 7;
        mover->m_yPos += frame % 3;
        stamp->m_xPos = 300 + (frame % 4) * 5;
        // Hidden in frames 0, 5 and 10, so its area has to be presented when it disappears as well
        // as when it returns.
        edge->m_visible = frame % 5 != 0;
        pointer->m_yPos = 50 + frame;
        // A whole copy in the middle of the run checks the change to full redraw and back.
        if (frame == 6) {
            g_GSIFullRedrawCount = 1;
        }
        RenderStep(scene);
        EXPECT_TRUE(test::SameScreen(test::ReadPixels(Front()), BackPixels())) << "frame " << frame;
    }
    // Only the changes were copied: a mark nothing covers stays on the front.
    GSI_DDColourFill(Front(), {600, 100, 601, 101}, 0x1234);
    // The move gives the step something to present. The box is now at x = 101 and y = 22, far from
    // the mark.
    mover->m_xPos += 7;
    RenderStep(scene);
    EXPECT_EQ(PixelAt(Front(), 600, 100), 0x1234);
    // Whatever else draws on the front makes the next present a whole copy.
    g_GSIDisplay.primaryShowsBack = false;
    mover->m_xPos += 7;
    RenderStep(scene);
    EXPECT_TRUE(test::SameScreen(test::ReadPixels(Front()), BackPixels()));
}
