// The display device's surface wrappers through the surfaces' fault hooks:
// lock and unlock retries, restore of lost surfaces, the shared blit budget,
// creation fall-backs and the fatal report.
#include "GSI/dd/DDSurface.h"

#include "platform/Trace.h"
#include "support/SurfaceSupport.h"
#include "support/TestSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Surface;
using platform::SurfaceMemory;
using platform::SurfaceOp;
using platform::SurfaceResult;

// Counts whole lines that match exactly, so a line from another wrapper is not counted.
size_t CountLines(const platform::TraceCapture& trace, const std::string& line) {
    const auto lines = trace.Lines();
    return size_t(std::count(lines.begin(), lines.end(), line));
}

enum class LockKind { Bytes, Pixels, Rect };

// Locks through one of the three wrappers and answers whether it succeeded. The lock object is
// local, but its end does not unlock the surface: the caller checks IsLocked afterwards.
bool LockWith(LockKind kind, Surface& surface) {
    switch (kind) {
    case LockKind::Bytes: {
        platform::SurfaceLock lock;
        return GSI_DDLockSurface(surface, lock);
    }
    case LockKind::Pixels: {
        GSI_Lock16 lock;
        return GSI_DDLockSurface16(surface, lock);
    }
    case LockKind::Rect:
        break;
    }
    GSI_Lock16 lock;
    return GSI_DDLockSurfaceRect16(surface, {0, 0, 1, 1}, lock);
}

TEST(DDLock, RetriesEachFailureWithItsTraceUntilTheAttemptsRunOut) {
    struct Case {
        SurfaceResult fault;
        int count;
        bool locks;
        const char* traced;
    };
    const Case kCases[] = {
        {SurfaceResult::Busy, 1, true, "DDERR_SURFACEBUSY"},
        {SurfaceResult::StillDrawing, 3, true, "DDERR_WASSTILLDRAWING"},
        {SurfaceResult::Generic, 2, true, "DDERR_???"},
        {SurfaceResult::Lost, 1, true, "DDERR_???"},
        {SurfaceResult::Busy, GSI_kLockAttempts, false, "DDERR_SURFACEBUSY"},
    };
    const std::pair<LockKind, const char*> kLocks[] = {
        {LockKind::Bytes, "GSI_DDLockSurface"},
        {LockKind::Pixels, "GSI_DDLockSurface16"},
        {LockKind::Rect, "GSI_DDLockSurfaceRect16"},
    };
    for (const auto& [kind, function] : kLocks) {
        for (const Case& c : kCases) {
            // A new surface for each case, so that no unused fault or held lock reaches the next
            // one.
            auto surface = test::MakeSurface(2, 2, {0});
            surface->InjectFault(SurfaceOp::Lock, c.fault, c.count);
            platform::TraceCapture trace;
            EXPECT_EQ(LockWith(kind, *surface), c.locks) << function << " " << c.traced;
            EXPECT_EQ(surface->IsLocked(), c.locks);
            // Every failed attempt leaves one line, the last one included, and the attempt that
            // succeeds leaves none.
            EXPECT_EQ(CountLines(trace, std::string(function) + "::" + c.traced), size_t(c.count))
                << function;
        }
    }
}

TEST(DDLock, ALostSurfaceIsRestoredAndLockedOnTheNextAttempt) {
    auto surface = test::MakeSurface(2, 1, {0x1234});
    // The first attempt fails and is traced, the surface is restored, and the second attempt locks
    // it. Restoring brings back the memory but not the picture.
    surface->MarkLost();
    platform::TraceCapture trace;
    GSI_Lock16 lock;
    ASSERT_TRUE(GSI_DDLockSurface16(*surface, lock));
    EXPECT_FALSE(surface->IsLost());
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"GSI_DDLockSurface16::DDERR_???"});
    EXPECT_EQ(lock.pixels[0], 0); // restored memory reads as zero
}

TEST(DDLock, RectLockPointsAtTheCornerWithThePitchInPixels) {
    // Rows are 5 pixels apart although only 3 are visible. From the corner at (1, 1), which holds
    // 5, a step of pitch + 1 = 6 pixels lands on (2, 2), which holds 9.
    auto surface = test::MakeSurface(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5);
    GSI_Lock16 lock;
    ASSERT_TRUE(GSI_DDLockSurfaceRect16(*surface, {1, 1, 3, 3}, lock));
    EXPECT_EQ(lock.pitch, 5);
    EXPECT_EQ(lock.pixels[0], 5);
    EXPECT_EQ(lock.pixels[lock.pitch + 1], 9);
    GSI_DDUnlockSurface(*surface);

    platform::SurfaceLock bytes;
    ASSERT_TRUE(GSI_DDLockSurface(*surface, bytes));
    // The byte lock gives the pitch in bytes, two for each of the 5 pixels.
    EXPECT_EQ(bytes.pitch, 10);
}

TEST(DDUnlock, RetriesWhileBusyOrStillDrawingAndGivesUpAfterTheAttempts) {
    struct Case {
        SurfaceResult fault;
        int count;
        GSI_DDResult answer;
        bool stillLocked;
    };
    // Busy and still drawing are retried, so 5 failures still end unlocked. Any other error comes
    // back at once: a single generic failure is enough to leave the surface locked, although a
    // second try would have succeeded.
    const Case kCases[] = {
        {SurfaceResult::Busy, 5, DD_OK, false},
        {SurfaceResult::StillDrawing, 1, DD_OK, false},
        {SurfaceResult::Busy, GSI_kLockAttempts, DDERR_SURFACEBUSY, true},
        {SurfaceResult::Generic, 1, DDERR_GENERIC, true}, // not retried
    };
    for (const Case& c : kCases) {
        auto surface = test::MakeSurface(1, 1, {0});
        GSI_Lock16 lock;
        ASSERT_TRUE(GSI_DDLockSurface16(*surface, lock));
        // Set after the lock has been taken, and for unlocking only, so the setup itself cannot
        // fail.
        surface->InjectFault(SurfaceOp::Unlock, c.fault, c.count);
        EXPECT_EQ(GSI_DDUnlockSurface(*surface), c.answer);
        EXPECT_EQ(surface->IsLocked(), c.stillLocked);
    }
}

class DDBlt : public ::testing::Test {
protected:
    // The budget is a global that all blits draw on, so what an earlier test used up would change
    // the counts here.
    void SetUp() override { g_GSIBltBudget = GSI_kBltBudget; }

    // The second pixel is 0 so that it can serve as the colour key. The destination's single value
    // fills both of its pixels.
    std::unique_ptr<Surface> source = test::MakeSurface(2, 1, {0x0102, 0});
    std::unique_ptr<Surface> dest = test::MakeSurface(2, 1, {0x0F0F});
};

TEST_F(DDBlt, BusyLostAndStillDrawingAreTracedAndRetried) {
    const std::pair<SurfaceResult, const char*> kCases[] = {
        {SurfaceResult::Busy, "DDERR_SURFACEBUSY"},
        {SurfaceResult::Lost, "DDERR_SURFACELOST"},
        {SurfaceResult::StillDrawing, "DDERR_WASSTILLDRAWING"},
    };
    for (const auto& [fault, traced] : kCases) {
        g_GSIBltBudget = GSI_kBltBudget;
        dest->InjectFault(SurfaceOp::Blit, fault, 3);
        platform::TraceCapture trace;
        EXPECT_EQ(GSI_DDBlt(*dest, nullptr, source.get(), nullptr, GSI_DDBltOp::Copy), DD_OK);
        EXPECT_EQ(trace.Lines(), std::vector<std::string>(3, traced));
        // Three failures and the blit that succeeds each cost one, so four are gone.
        EXPECT_EQ(g_GSIBltBudget, GSI_kBltBudget - 4);
    }
}

TEST_F(DDBlt, KeyedCopyAndColourFillReachTheSurface) {
    source->SetColourKey(0);
    // The key matches the source's second pixel, so the destination keeps 0x0F0F there.
    ASSERT_EQ(GSI_DDBlt(*dest, nullptr, source.get(), nullptr, GSI_DDBltOp::SourceColourKey),
              DD_OK);
    EXPECT_EQ(test::ReadPixels(*dest), (std::vector<uint16_t>{0x0102, 0x0F0F}));
    // Only the right pixel lies in the rectangle. The colour is cut to its low 16 bits, so 0x12345
    // is stored as 0x2345.
    ASSERT_EQ(GSI_DDColourFill(*dest, {1, 0, 2, 1}, 0x12345), DD_OK);
    EXPECT_EQ(test::ReadPixels(*dest), (std::vector<uint16_t>{0x0102, 0x2345}));
    ASSERT_EQ(GSI_DDColourFill(*dest, 0xFF00FF), DD_OK);
    EXPECT_EQ(test::ReadPixels(*dest), (std::vector<uint16_t>{0xFF, 0xFF}));
}

TEST_F(DDBlt, AnInvalidRectangleCountsAsDone) {
    // The right edge is 3 on a surface 2 wide. The error is traced but not retried: the call
    // answers DD_OK, copies nothing and costs one attempt.
    const Rect outside{1, 0, 3, 1};
    platform::TraceCapture trace;
    EXPECT_EQ(GSI_DDBlt(*dest, &outside, source.get(), nullptr, GSI_DDBltOp::Copy), DD_OK);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"DDERR_INVALIDRECT"});
    EXPECT_EQ(test::ReadPixels(*dest), (std::vector<uint16_t>{0x0F0F, 0x0F0F}));
    EXPECT_EQ(g_GSIBltBudget, GSI_kBltBudget - 1);
}

TEST_F(DDBlt, TheBudgetIsSharedByAllBlitsAndRefilledWhenACallStartsWithoutAny) {
    auto other = test::MakeSurface(2, 1, {0});
    dest->InjectFault(SurfaceOp::Blit, SurfaceResult::Generic, 600);
    EXPECT_EQ(GSI_DDBlt(*dest, nullptr, source.get(), nullptr, GSI_DDBltOp::Copy), DD_OK);
    // 600 failures and one success take 601 from a full budget of 1000.
    EXPECT_EQ(g_GSIBltBudget, 399);

    // 399 attempts left: the 500 failures outlast them.
    other->InjectFault(SurfaceOp::Blit, SurfaceResult::Generic, 500);
    EXPECT_EQ(GSI_DDBlt(*other, nullptr, source.get(), nullptr, GSI_DDBltOp::Copy), DDERR_GENERIC);
    EXPECT_EQ(g_GSIBltBudget, 0);

    // The next call starts with a full budget and outlasts the other 101.
    EXPECT_EQ(GSI_DDBlt(*other, nullptr, source.get(), nullptr, GSI_DDBltOp::Copy), DD_OK);
    EXPECT_EQ(g_GSIBltBudget, GSI_kBltBudget - 102);
}

// Unlike a lock, a blit does not restore a lost surface. Nothing changes between retries, so the
// call goes on until the budget is spent and then returns the last error.
TEST_F(DDBlt, ALostSurfaceIsNotRestoredAndTheLastErrorIsAnswered) {
    source->MarkLost();
    EXPECT_EQ(GSI_DDBlt(*dest, nullptr, source.get(), nullptr, GSI_DDBltOp::Copy),
              DDERR_SURFACELOST);
    EXPECT_TRUE(source->IsLost());
    EXPECT_EQ(g_GSIBltBudget, 0);
}

TEST(DDCreateSurface, FallsBackToSystemMemoryOnceThenReports) {
    platform::InjectCreateFailures(SurfaceMemory::Video, 1);
    GSI_SurfacePtr surface = GSI_DDCreateSurface(4, 2);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->Memory(), SurfaceMemory::System);

    // With one failure set for each kind of memory, both the first try and the fall-back fail, and
    // that is fatal.
    platform::InjectCreateFailures(SurfaceMemory::Video, 1);
    platform::InjectCreateFailures(SurfaceMemory::System, 1);
    const test::FatalResult fatal = test::CatchFatal([] { GSI_DDCreateSurface(4, 2); });
    EXPECT_TRUE(fatal.raised);
    // Only the start of the text is checked here; the error's name has to come first.
    EXPECT_EQ(fatal.text.find("DDERR_OUTOFMEMORY\t\t\n"), 0u) << fatal.text;
}

TEST(DDCreateSurface, CapsRetrySystemMemoryButHandVideoFailuresBack) {
    // A caller that asks for video memory gets a null surface back and decides for itself what to
    // do.
    platform::InjectCreateFailures(SurfaceMemory::Video, 1);
    EXPECT_FALSE(GSI_DDCreateSurfaceCaps(4, 2, SurfaceMemory::Video));

    // System memory is tried a second time, so one failure is absorbed and two in a row are fatal.
    platform::InjectCreateFailures(SurfaceMemory::System, 1);
    EXPECT_TRUE(GSI_DDCreateSurfaceCaps(4, 2, SurfaceMemory::System));

    platform::InjectCreateFailures(SurfaceMemory::System, 2);
    EXPECT_TRUE(
        test::CatchFatal([] { GSI_DDCreateSurfaceCaps(4, 2, SurfaceMemory::System); }).raised);
    // Clears the count so that no leftover failure reaches a later test.
    platform::InjectCreateFailures(SurfaceMemory::System, 0);
}

TEST(DDCreateSurface, RestoreAllReachesEveryLostSurfaceMadeHere) {
    GSI_SurfacePtr a = GSI_DDCreateSurface(1, 1);
    GSI_SurfacePtr b = GSI_DDCreateSurface(1, 1);
    a->MarkLost();
    b->MarkLost();
    // Released while still lost. The restore must no longer count it among the surfaces it walks,
    // and the caller's pointer has been cleared.
    GSI_DDReleaseSurface(b);
    EXPECT_FALSE(b);
    GSI_DDRestoreAllSurfaces();
    EXPECT_FALSE(a->IsLost());
}

TEST(DDReportError, NamesTheCodeAndWhereItFailed) {
    // A known error gives its name, a description and the place. DD_OK and a code that is not in
    // the table have no name or description, so their text starts with the line break before the
    // place.
    const std::pair<int32_t, std::string> kCases[] = {
        {DDERR_SURFACELOST,
         "DDERR_SURFACELOST\t\t\nThe surface's memory was taken away; it must be restored.\n"
         "in Display.cpp - Line 42\n"},
        {DDERR_NOTPAGELOCKED, "DDERR_NOTPAGELOCKED\t\t\nThe surface's memory was not pinned.\nin "
                              "Display.cpp - Line 42\n"},
        {DD_OK, "\nin Display.cpp - Line 42\n"},
        {-5000, "\nin Display.cpp - Line 42\n"},
    };
    for (const auto& [code, text] : kCases) {
        EXPECT_EQ(test::CatchFatal([code] { GSI_DDReportError(code, "Display.cpp", 42); }).text,
                  text);
    }
}

} // namespace
