// The two message queues: due values, delivery order, removal by target (the
// tail must stay right) and the record pool's limits.
#include "core/Message.h"

#include "core/CmdTarget.h"
#include "core/TickCounter.h"
#include "platform/Trace.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Logs every message it receives as its name followed by the wParam.
class Recorder : public CCmdTarget {
public:
    // Keeps a reference to the log, which must outlive the recorder. Recorders share one log, so
    // the order of delivery between targets can be read from it.
    Recorder(char name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    int SendMessage(uint32_t, uint32_t wParam, uint32_t) override {
        // A char plus a string gives a string: 'A' and 1 become "A1". The message code and lParam
        // are not logged.
        m_log.push_back(m_name + std::to_string(wParam));
        return 1;
    }

private:
    char m_name;
    std::vector<std::string>& m_log;
};

class MessageQueueTest : public testing::Test {
protected:
    // The queues are globals, so records left by one test would reach the next. This also runs
    // when an ASSERT ends a test early, after the test's own recorders are gone and while log
    // still exists.
    void TearDown() override {
        g_TickQueue.Clear();
        g_RenderQueue.Clear();
    }
    // The creator takes the first reference, as every owner does.
    WRef<Recorder> Make(char name) { return WRef<Recorder>(new Recorder(name, log)); }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MessageQueueTest, RecordDueNowIsDeliveredAndOneDueNextTickWaits) {
    auto a = Make('A');
    ASSERT_TRUE(g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 1, 0));
    // The delay counts ticks from the counter's value at posting, so 1 means due after one
    // advance.
    ASSERT_TRUE(g_TickQueue.Post(a.Get(), 1, WM_COMMAND, 2, 0));
    g_TickQueue.DeliverDue();
    EXPECT_EQ(log, Log{"A1"});
    // A second drain in the same tick adds nothing: the first record left the queue when
    // delivered, the other still waits.
    g_TickQueue.DeliverDue();
    EXPECT_EQ(log, Log{"A1"});
    AdvanceTickCounter();
    g_TickQueue.DeliverDue();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (Log{"A1", "A2"}));
}

TEST_F(MessageQueueTest, DrainKeepsListOrderAndARecordNotDueHoldsNothingBack) {
    auto a = Make('A');
    auto b = Make('B');
    auto c = Make('C');
    // The head of the list is the record that is not due, so a drain that stopped at it would
    // deliver nothing.
    g_TickQueue.Post(a.Get(), 1, WM_COMMAND, 1, 0);
    g_TickQueue.Post(b.Get(), 0, WM_COMMAND, 2, 0);
    g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 3, 0);
    g_TickQueue.Post(c.Get(), 0, WM_COMMAND, 4, 0);
    g_TickQueue.DeliverDue();
    EXPECT_EQ(log, (Log{"B2", "A3", "C4"}));
    AdvanceTickCounter();
    g_TickQueue.DeliverDue();
    EXPECT_EQ(log, (Log{"B2", "A3", "C4", "A1"}));
}

TEST_F(MessageQueueTest, TakeDueCopiesOutTheFirstDueRecordOfTheFilteredTarget) {
    auto a = Make('A');
    auto b = Make('B');
    const uint32_t now = GetTickCounter();
    g_RenderQueue.Post(a.Get(), 0, WM_COMMAND, 1, 10);
    // Stands ahead of B's due record but waits five ticks, so taking for B must test the due value
    // as well as the target and pass over it.
    g_RenderQueue.Post(b.Get(), 5, WM_TIMER, 2, 20);
    g_RenderQueue.Post(b.Get(), 0, WM_TIMER, 3, 30);

    CMessage record;
    ASSERT_TRUE(g_RenderQueue.TakeDue(record, b.Get()));
    EXPECT_EQ(record.target, b.Get());
    EXPECT_EQ(record.due, now);
    EXPECT_EQ(record.message, WM_TIMER);
    EXPECT_EQ(record.wParam, 3u);
    EXPECT_EQ(record.lParam, 30u);
    // The record taken is out of the queue, and B's other one is not yet due.
    EXPECT_FALSE(g_RenderQueue.TakeDue(record, b.Get()));
    // A null filter accepts a record of any target.
    ASSERT_TRUE(g_RenderQueue.TakeDue(record, nullptr));
    EXPECT_EQ(record.target, a.Get());
    EXPECT_FALSE(g_RenderQueue.TakeDue(record, nullptr));
}

// Destroying a target removes its records from both queues wherever they
// stand; what is posted afterwards must land behind the survivors.
TEST_F(MessageQueueTest, DestroyedTargetLeavesNoRecordAndTheTailStaysRight) {
    struct Case {
        const char* layout; // targets of the queued records, in order
        // The digit is the record's place in the layout, counted from 1. "ABA" queues A1, B2, A3;
        // without A only B2 is left, and C9 comes behind it.
        Log expected;       // after A is destroyed and C posted
    };
    const Case cases[] = {
        {"ABA", {"B2", "C9"}}, {"AAB", {"B3", "C9"}},       {"BAA", {"B1", "C9"}},
        {"AAA", {"C9"}},       {"BAB", {"B1", "B3", "C9"}}, {"", {"C9"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.layout);
        // Each layout runs once per queue: both are filled, but only the one under test gets C's
        // record and is drained.
        for (CMessageQueue* queue : {&g_TickQueue, &g_RenderQueue}) {
            log.clear();
            auto a = Make('A');
            auto b = Make('B');
            auto c = Make('C');
            uint32_t index = 0;
            for (const char* target = test.layout; *target != '\0'; ++target) {
                Recorder* receiver = *target == 'A' ? a.Get() : b.Get();
                // The increment happens in this call and the next one reuses index, so both queues
                // number their records alike; swapping the two lines would break that.
                g_TickQueue.Post(receiver, 0, WM_COMMAND, ++index, 0);
                g_RenderQueue.Post(receiver, 0, WM_COMMAND, index, 0);
            }
            // Gives up the test's reference, on which the recorder is destroyed while its records
            // are still queued.
            a.Reset();
            // Shows whether the tail was mended: in "BAA" it must move back to B1, and in "AAA"
            // the queue must count as empty, or C9 would hang on a removed record and be lost.
            queue->Post(c.Get(), 0, WM_COMMAND, 9, 0);
            queue->DeliverDue();
            EXPECT_EQ(log, test.expected);
            // The queue not under test still holds B's records.
            g_TickQueue.Clear();
            g_RenderQueue.Clear();
        }
    }
}

TEST_F(MessageQueueTest, RemovingWithNoTargetAndClearEmptyTheQueueAndLeaveItUsable) {
    auto a = Make('A');
    g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 1, 0);
    // With null this removes every record, whatever its target. Records 1 and 3 are dropped, and 2
    // and 4, posted after each emptying, must still arrive.
    g_TickQueue.RemoveTarget(nullptr);
    g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 2, 0);
    g_TickQueue.DeliverDue();
    g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 3, 0);
    g_TickQueue.Clear();
    g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 4, 0);
    g_TickQueue.DeliverDue();
    EXPECT_EQ(log, (Log{"A2", "A4"}));
}

TEST_F(MessageQueueTest, PostingWithoutTargetIsRefused) {
    EXPECT_FALSE(g_TickQueue.Post(nullptr, 0, WM_COMMAND, 1, 0));
    CMessage record;
    // The refused record was not queued either: it would have been due now.
    EXPECT_FALSE(g_TickQueue.TakeDue(record, nullptr));
}

TEST_F(MessageQueueTest, PoolUnloadsOnlyAfterGrowingPastTwoBlocks) {
    auto a = Make('A');
    platform::TraceCapture trace;
    const std::string unload = "CMessage::delete UNLOADING ALL OBJECTS";
    // Exactly fills two blocks, and the drain then gives the records back to the pool.
    for (int i = 0; i < 2 * kMessagesPerBlock; ++i) {
        ASSERT_TRUE(g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 0, 0));
    }
    g_TickQueue.DeliverDue();
    EXPECT_FALSE(trace.Contains(unload));

    // One record more needs a third block.
    for (int i = 0; i < 2 * kMessagesPerBlock + 1; ++i) {
        ASSERT_TRUE(g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 0, 0));
    }
    g_TickQueue.DeliverDue();
    // Compares the whole trace, so the line came once.
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{unload});
}

TEST_F(MessageQueueTest, PostingFailsOnceEveryBlockIsInUseAndWorksAgainAfterDraining) {
    auto a = Make('A');
    int posted = 0;
    while (g_TickQueue.Post(a.Get(), 0, WM_COMMAND, 0, 0)) {
        ++posted;
        // Ends the loop if Post should never refuse.
        ASSERT_LE(posted, kMaxMessageBlocks * kMessagesPerBlock);
    }
    EXPECT_EQ(posted, kMaxMessageBlocks * kMessagesPerBlock);
    // The render queue is empty yet refused, because both queues draw on one pool.
    EXPECT_FALSE(g_RenderQueue.Post(a.Get(), 0, WM_COMMAND, 0, 0));
    g_TickQueue.DeliverDue();
    // Every accepted record was delivered, and draining made room again.
    EXPECT_EQ(log.size(), size_t(posted));
    EXPECT_TRUE(g_RenderQueue.Post(a.Get(), 0, WM_COMMAND, 0, 0));
}

} // namespace
