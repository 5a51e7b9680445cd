// The first pieces of the platform layer: clock, event, thread, trace sinks.
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Trace.h"

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

// Exercises small platform pieces that other code builds on: a clock that can be driven by hand,
// an event, a lock, threads and trace capture. Tests with a second thread bound their waits, so a
// broken lock or event shows as a failed expectation instead of a hang.
TEST(Clock, VirtualClockMovesOnlyWhenAdvancedAndWraps) {
    platform::UseVirtualClock(0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    // The clock is 32 bits wide: 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10.
    platform::AdvanceVirtualClock(0x20);
    EXPECT_EQ(timeGetTime(), 0x10u);
    platform::UseRealClock();
    EXPECT_FALSE(platform::IsVirtualClock());
}

TEST(AutoResetEvent, SignalsMergeAndAreConsumed) {
    platform::AutoResetEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();
    // Two calls to Set leave one signal; this wait uses it up and the next one times out.
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(1));
}

TEST(CriticalSection, IsReentrantForItsOwner) {
    CCriticalSection lock;
    lock.Lock();
    lock.Lock();
    lock.Unlock();
    lock.Unlock();
    std::atomic<bool> entered{false};
    platform::Thread other;
    // The other thread gets in only if both Unlock calls were counted against both Lock calls.
    ASSERT_TRUE(other.Start([&] {
        std::scoped_lock guard(lock);
        entered = true;
        return 0;
    }));
    // Joining first means the flag is read after the thread has had its turn.
    EXPECT_TRUE(other.Join(5000));
    EXPECT_TRUE(entered);
}

TEST(Thread, JoinReportsExitCodeOrTimesOut) {
    platform::Thread quick;
    ASSERT_TRUE(quick.Start([] { return 2; }));
    EXPECT_TRUE(quick.Join(5000));
    EXPECT_EQ(quick.ExitCode(), 2);

    // The let-go thread outlives this scope, so it owns what it waits on.
    auto release = std::make_shared<platform::AutoResetEvent>();
    platform::Thread slow;
    ASSERT_TRUE(slow.Start([release] {
        release->Wait(5000);
        return 0;
    }));
    EXPECT_FALSE(slow.Join(10));
    // Signalled only after the short join has timed out; an earlier signal could let the thread
    // finish within the 10 ms.
    release->Set();
}

TEST(Trace, CaptureRecordsFormattedLinesWithoutNewline) {
    platform::TraceCapture outer;
    Trace("MultithreadGame::Pause(%d)", 1);
    {
        platform::TraceCapture inner;
        Trace("TimeProc called by wrong timer! %d\n", 7);
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"TimeProc called by wrong timer! 7"});
    }
    // The inner capture does not take lines away from the outer one, which holds both.
    EXPECT_TRUE(outer.Contains("MultithreadGame::Pause(1)"));
    EXPECT_TRUE(outer.Contains("TimeProc called by wrong timer! 7"));
}
