// Memory surfaces: locking with padded rows, fills, the colour-keyed blit and
// the loss, busy and failure states the engine's retries depend on.
#include "platform/Surface.h"

#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::BlitFlags;
using platform::Rect;
using platform::Surface;
using platform::SurfaceLock;
using platform::SurfaceMemory;
using platform::SurfaceOp;
using platform::SurfaceResult;

// Exercises memory surfaces of 16-bit pixels through creation, locking, filling, blitting, loss
// and injected failures. Most tests build small surfaces with MakeSurface, perform one operation,
// and read the pixels back to see what was and was not touched. Rectangles are given as left, top,
// right, bottom with the last two exclusive. A surface has states that decide what it answers:
// locked, lost, or carrying an injected fault; tests must undo a lock before reading pixels back.
TEST(Surface, CreationRefusesImpossibleSizesAndAnswersInjectedFailures) {
    struct Case {
        platform::SurfaceDesc desc;
        SurfaceResult expected;
    };
    // The fourth member of the description is the pitch in pixels: 7 cannot hold a row of 8, while
    // 9 leaves one pixel of padding. Zero and negative sides are refused, as is a side one above
    // the limit.
    const Case cases[] = {
        {{0, 4}, SurfaceResult::InvalidParams},
        {{4, -1}, SurfaceResult::InvalidParams},
        {{Surface::kMaxSide + 1, 1}, SurfaceResult::InvalidParams},
        {{8, 2, SurfaceMemory::Video, 7}, SurfaceResult::InvalidParams},
        {{8, 2, SurfaceMemory::Video, 9}, SurfaceResult::Ok},
    };
    for (const Case& c : cases) {
        const auto made = platform::CreateSurface(c.desc);
        EXPECT_EQ(made.result, c.expected) << c.desc.width << "x" << c.desc.height;
        EXPECT_EQ(made.surface != nullptr, c.expected == SurfaceResult::Ok);
    }

    platform::InjectCreateFailures(SurfaceMemory::Video, 1);
    // The injected failure is counted for video memory alone, so a system surface made in between
    // neither fails nor uses it up.
    EXPECT_EQ(platform::CreateSurface({4, 4, SurfaceMemory::System}).result, SurfaceResult::Ok);
    EXPECT_EQ(platform::CreateSurface({4, 4, SurfaceMemory::Video}).result,
              SurfaceResult::OutOfVideoMemory);
    // The single failure is spent, so the same request now succeeds. A count left over would reach
    // later tests.
    EXPECT_EQ(platform::CreateSurface({4, 4, SurfaceMemory::Video}).result, SurfaceResult::Ok);
    platform::InjectCreateFailures(SurfaceMemory::System, 1);
    EXPECT_EQ(platform::CreateSurface({4, 4, SurfaceMemory::System}).result,
              SurfaceResult::OutOfMemory);
}

TEST(Surface, RectangleLockPointsIntoPaddedRows) {
    auto surface = test::MakeSurface(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5);
    SurfaceLock lock;
    ASSERT_EQ(surface->Lock({1, 1, 3, 3}, lock), SurfaceResult::Ok);
    // The lock gives its pitch in bytes: 5 pixels of 2 bytes each make 10.
    EXPECT_EQ(lock.pitch, 10);
    // The pointer starts at the rectangle's corner, x = 1 and y = 1, which is index 1 * 3 + 1 = 4
    // of the values and holds 5.
    EXPECT_EQ(lock.pixels[0], 5);
    // Stepping through uint16_t needs the pitch in pixels: 5 goes down one row and 1 goes right,
    // to the 9 in the corner. Stepping by the width of 3 would land in the padding.
    EXPECT_EQ(lock.pixels[5 + 1], 9);
    lock.pixels[5] = 0xAAAA;
    EXPECT_EQ(surface->Unlock(), SurfaceResult::Ok);
    EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 0xAAAA, 9}));
}

TEST(Surface, FillWritesTheLow16BitsInsideTheRectangleOnly) {
    auto surface = test::MakeSurface(3, 2, {0});
    // The colour is cut to 0xFFFF, and only x = 1 and x = 2 of the first row change because the
    // right and bottom edges are exclusive.
    EXPECT_EQ(surface->Fill({1, 0, 3, 1}, 0xFFFFFF), SurfaceResult::Ok);
    EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{0, 0xFFFF, 0xFFFF, 0, 0, 0}));
    // A right edge of 4 lies outside a width of 3; the call refuses the rectangle and does not
    // clip it.
    EXPECT_EQ(surface->Fill({2, 0, 4, 1}, 1), SurfaceResult::InvalidRect);
}

TEST(Surface, BlitCopiesOrSkipsTheSourceColourKey) {
    struct Case {
        const char* name;
        Rect dst;
        Rect src;
        BlitFlags flags;
        std::vector<uint16_t> expected;
    };
    // The source is 0 5 0 7 with key 0, the target all 9. The third row takes source columns 1 and
    // 2, that is 5 and 0, to target columns 2 and 3: the 5 is written, the 0 is skipped, and the
    // result is 9 9 5 9.
    const Case cases[] = {
        {"keyed", {0, 0, 4, 1}, {0, 0, 4, 1}, BlitFlags::SourceColourKey, {9, 5, 9, 7}},
        {"plain copy", {0, 0, 4, 1}, {0, 0, 4, 1}, BlitFlags::Copy, {0, 5, 0, 7}},
        {"sub-rectangle", {2, 0, 4, 1}, {1, 0, 3, 1}, BlitFlags::SourceColourKey, {9, 9, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = test::MakeSurface(4, 1, {0, 5, 0, 7});
        // The key is set for the plain copy too, which shows that the flag decides whether it is
        // used.
        src->SetColourKey(0);
        auto dst = test::MakeSurface(4, 1, {9});
        EXPECT_EQ(dst->Blit(c.dst, *src, c.src, c.flags), SurfaceResult::Ok);
        EXPECT_EQ(test::ReadPixels(*dst), c.expected);
    }
}

TEST(Surface, BlitRefusesWhatTheHardwareWould) {
    auto src = test::MakeSurface(4, 1, {1});
    auto dst = test::MakeSurface(4, 1, {9});
    // A keyed blit needs a key on the source, and none was set here.
    EXPECT_EQ(dst->Blit({0, 0, 4, 1}, *src, {0, 0, 4, 1}, BlitFlags::SourceColourKey),
              SurfaceResult::NoColourKey);
    // Source and target rectangles differ in width, 4 against 2, and the blit does not scale.
    EXPECT_EQ(dst->Blit({0, 0, 2, 1}, *src, {0, 0, 4, 1}, BlitFlags::Copy),
              SurfaceResult::Unsupported);
    EXPECT_EQ(dst->Blit({3, 0, 5, 1}, *src, {0, 0, 2, 1}, BlitFlags::Copy),
              SurfaceResult::InvalidRect);
    // Read after all three refusals, so none of them may have written part of its pixels before
    // giving up.
    EXPECT_EQ(test::ReadPixels(*dst), (std::vector<uint16_t>{9, 9, 9, 9}));
}

TEST(Surface, OverlappingBlitWithinOneSurfaceReadsTheOriginalPixels) {
    auto surface = test::MakeSurface(5, 1, {1, 2, 3, 4, 5});
    // The ranges overlap by three pixels. A plain copy from left to right would read pixels it had
    // just written and give 1 1 1 1 1.
    EXPECT_EQ(surface->Blit({1, 0, 5, 1}, *surface, {0, 0, 4, 1}, BlitFlags::Copy),
              SurfaceResult::Ok);
    EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{1, 1, 2, 3, 4}));
}

TEST(Surface, LockedSurfaceIsBusyForEverythingButUnlock) {
    auto a = test::MakeSurface(2, 2, {1});
    auto b = test::MakeSurface(2, 2, {2});
    SurfaceLock lock;
    ASSERT_EQ(a->Lock(lock), SurfaceResult::Ok);
    EXPECT_EQ(a->Lock(lock), SurfaceResult::Busy);
    EXPECT_EQ(a->Fill(a->Bounds(), 0), SurfaceResult::Busy);
    // A lock on either side stops a blit: here the source is locked, in the next call the target.
    EXPECT_EQ(b->Blit(b->Bounds(), *a, a->Bounds(), BlitFlags::Copy), SurfaceResult::Busy);
    EXPECT_EQ(a->Blit(a->Bounds(), *b, b->Bounds(), BlitFlags::Copy), SurfaceResult::Busy);
    EXPECT_EQ(a->Unlock(), SurfaceResult::Ok);
    // The first unlock ended the only lock, so a second one has nothing to release.
    EXPECT_EQ(a->Unlock(), SurfaceResult::NotLocked);
}

TEST(Surface, LostSurfaceRefusesUseUntilRestoredAndLosesItsPixels) {
    auto lost = test::MakeSurface(2, 1, {7});
    auto other = test::MakeSurface(2, 1, {3});
    lost->MarkLost();
    SurfaceLock lock;
    EXPECT_EQ(lost->Lock(lock), SurfaceResult::Lost);
    EXPECT_EQ(lost->Fill(lost->Bounds(), 1), SurfaceResult::Lost);
    EXPECT_EQ(other->Blit(other->Bounds(), *lost, lost->Bounds(), BlitFlags::Copy),
              SurfaceResult::Lost);
    // Restoring makes the surface usable again but not its contents: the 7s are gone and read as
    // 0, so callers have to draw them anew.
    EXPECT_EQ(lost->Restore(), SurfaceResult::Ok);
    EXPECT_FALSE(lost->IsLost());
    EXPECT_EQ(test::ReadPixels(*lost), (std::vector<uint16_t>{0, 0}));
    // The refused blit from the lost surface left this target as it was.
    EXPECT_EQ(test::ReadPixels(*other), (std::vector<uint16_t>{3, 3}));
}

TEST(Surface, InjectedFaultsAnswerForTheirCountAndChangeNothing) {
    struct Case {
        SurfaceOp op;
        SurfaceResult fault;
    };
    const Case cases[] = {
        {SurfaceOp::Lock, SurfaceResult::Busy},           {SurfaceOp::Lock, SurfaceResult::Lost},
        {SurfaceOp::Unlock, SurfaceResult::StillDrawing}, {SurfaceOp::Blit, SurfaceResult::Generic},
        {SurfaceOp::Fill, SurfaceResult::StillDrawing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.op));
        auto surface = test::MakeSurface(2, 1, {4});
        auto source = test::MakeSurface(2, 1, {8});
        SurfaceLock lock;
        // Unlock can only succeed on its third attempt if a lock is really held, so it is taken
        // before the fault is injected.
        if (c.op == SurfaceOp::Unlock) {
            ASSERT_EQ(surface->Lock(lock), SurfaceResult::Ok);
        }
        // One callable per operation lets the faulty and the successful attempts be exactly the
        // same call.
        const auto attempt = [&] {
            switch (c.op) {
            case SurfaceOp::Lock:
                return surface->Lock(lock);
            case SurfaceOp::Unlock:
                return surface->Unlock();
            case SurfaceOp::Blit:
                return surface->Blit(surface->Bounds(), *source, source->Bounds(), BlitFlags::Copy);
            case SurfaceOp::Fill:
                return surface->Fill(surface->Bounds(), 6);
            }
            return SurfaceResult::Ok;
        };
        // A count of 2 makes the first two attempts answer with the fault and lets the third do
        // the real work.
        surface->InjectFault(c.op, c.fault, 2);
        EXPECT_EQ(attempt(), c.fault);
        EXPECT_EQ(attempt(), c.fault);
        // An injected Lost is only an answer; the surface itself does not become lost and needs no
        // Restore.
        EXPECT_FALSE(surface->IsLost());
        EXPECT_EQ(attempt(), SurfaceResult::Ok);
        // In the Lock rows the third attempt really locks the surface, and it must be released
        // before its pixels are read.
        if (surface->IsLocked()) {
            surface->Unlock();
        }
        // The successful third attempt decides the pixels: 8 copied by Blit, 6 from Fill, and the
        // original 4 where only locking was involved.
        const uint16_t expected = c.op == SurfaceOp::Blit ? 8 : c.op == SurfaceOp::Fill ? 6 : 4;
        EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{expected, expected}));
    }
}

} // namespace
