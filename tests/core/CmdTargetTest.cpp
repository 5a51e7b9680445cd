// Counted objects and command targets: the ownership rule, the default
// operations, a child's WM_COMMAND forwarding and a holder's SetTarget.
#include "core/CmdTarget.h"

#include "platform/Trace.h"

#include <gtest/gtest.h>

namespace {

// Tells when it is destroyed.
class Probe : public WObject {
public:
    // The flag is only set, on destruction, and not cleared here; it belongs to the test.
    explicit Probe(bool& destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { m_destroyed = true; }

private:
    // A reference to the test's variable, which has to outlive the probe because the destructor
    // writes to it.
    bool& m_destroyed;
};

// Answers a fixed value to every message and remembers the last one.
class Answering : public CCmdTarget {
public:
    explicit Answering(int answer) : m_answer(answer) {}
    // Replaces the default without calling it, so a message that ends here leaves no trace line.
    int SendMessage(uint32_t message, uint32_t wParam, uint32_t lParam) override {
        received = {message, wParam, lParam};
        return m_answer;
    }
    struct Received {
        uint32_t message = 0, wParam = 0, lParam = 0;
    } received;

private:
    int m_answer;
};

// The line the default SendMessage traces; finding it in a capture proves that the default ran.
constexpr const char* kSendTrace =
    "CCmdTarget::SendMessage() - Should never be called - implement in calling class";

// A new object starts at 0, each WRef adds one, and the object is destroyed when the last one lets
// go.
TEST(WObject, CountsFollowTheOwnershipRule) {
    bool destroyed = false;
    auto* object = new Probe(destroyed);
    EXPECT_EQ(object->UseCount(), 0); // nobody holds it until the creator does
    EXPECT_EQ(object->TypeTag(), 0x4A424F57u);
    {
        WRef<Probe> first(object);
        WRef<Probe> copy = first;
        EXPECT_EQ(object->UseCount(), 2);
        // Moving hands over the reference that copy held, so the count stays at 2.
        WRef<Probe> moved = std::move(copy);
        EXPECT_EQ(object->UseCount(), 2);
        // Taking the object it already holds changes nothing in the count.
        moved.Reset(object);
        EXPECT_EQ(object->UseCount(), 2);
        moved.Reset();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(first->UseCount(), 1);
    }
    EXPECT_TRUE(destroyed);

    Probe* raw = new Probe(destroyed);
    // Without a WRef the creator counts itself. Release then gives that up and, taking the pointer
    // by reference, sets it to null.
    raw->AddRef();
    WObject::Release(raw);
    EXPECT_EQ(raw, nullptr);
}

TEST(CCmdTarget, DefaultsTraceAndKeepTheLevelFlag) {
    platform::TraceCapture trace;
    WRef<CCmdTarget> target(new CCmdTarget);
    EXPECT_EQ(target->SendMessage(WM_COMMAND, 1, 2), 0);
    target->Broadcast(WM_COMMAND, 1, 2);
    EXPECT_EQ(
        trace.Lines(),
        (std::vector<std::string>{
            kSendTrace,
            "CCmdTarget::Broadcast() - Should never be called - implement in calling class"}));

    // Exit answers 1 once after InitLevel and clears the flag in doing so: the answers run 0, then
    // 1, then 0 again.
    EXPECT_EQ(target->Exit(), 0);
    target->InitLevel();
    EXPECT_EQ(target->Exit(), 1);
    EXPECT_EQ(target->Exit(), 0);
}

TEST(CCmdTarget, UpdateSendsItselfATimerMessage) {
    // The target answers 0 to the message, yet Update returns 1, so its result does not come from
    // SendMessage.
    WRef<Answering> target(new Answering(0));
    EXPECT_EQ(target->Update(), 1);
    EXPECT_EQ(target->received.message, WM_TIMER);
}

// A parent's answer is reduced to handled or not: 5 comes back as 1. When the parent answers 0, or
// is not asked, the child falls back on the default, which traces and answers 0.
TEST(CCmdChild, CommandGoesToTheParentAndEverythingElseToTheDefault) {
    struct Case {
        const char* name;
        bool hasParent;
        int parentAnswer;
        uint32_t message;
        int expected;
        bool parentCalled;
    };
    const Case cases[] = {
        {"parent handles WM_COMMAND", true, 5, WM_COMMAND, 1, true},
        {"parent declines WM_COMMAND", true, 0, WM_COMMAND, 0, true},
        {"no parent", false, 0, WM_COMMAND, 0, false},
        {"other message", true, 5, WM_TIMER, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform::TraceCapture trace;
        WRef<Answering> parent(new Answering(test.parentAnswer));
        // The parent object exists in every case but is handed over only when the case asks for
        // one, so the check that it was not called works without a parent too.
        WRef<CCmdChild> child(new CCmdChild(test.hasParent ? parent.Get() : nullptr));
        EXPECT_EQ(child->SendMessage(test.message, 7, 8), test.expected);
        EXPECT_EQ(parent->received.message, test.parentCalled ? test.message : 0u);
        if (test.parentCalled) {
            EXPECT_EQ(parent->received.wParam, 7u);
            EXPECT_EQ(parent->received.lParam, 8u);
        }
        // The default's trace must appear in just those cases that end with 0, including the one
        // where the parent was asked and declined.
        EXPECT_EQ(trace.Contains(kSendTrace), test.expected == 0);
    }
}

TEST(CCmdChild, HoldsAReferenceOnItsParent) {
    WRef<CCmdTarget> parent(new CCmdTarget);
    WRef<CCmdChild> child(new CCmdChild(parent.Get()));
    EXPECT_EQ(child->GetParent(), parent.Get());
    // One reference is the test's own, the other the child's; destroying the child gives the
    // second back.
    EXPECT_EQ(parent->UseCount(), 2);
    child.Reset();
    EXPECT_EQ(parent->UseCount(), 1);
}

TEST(CCmdHolder, SetTargetCounts) {
    bool firstGone = false;
    bool secondGone = false;
    WRef<CCmdHolder> holder(new CCmdHolder);
    WRef<Probe> first(new Probe(firstGone));
    holder->SetTarget(first.Get());
    EXPECT_EQ(first->UseCount(), 2);
    // Setting the same target again must not count it twice.
    holder->SetTarget(first.Get());
    EXPECT_EQ(first->UseCount(), 2);

    // Swapping targets releases the old one; the last release destroys it.
    auto* second = new Probe(secondGone);
    // The holder is now the only owner of the first probe, so the next SetTarget destroys it. The
    // second probe goes from 0 to 1 through the holder alone.
    first.Reset();
    holder->SetTarget(second);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(holder->GetTarget(), second);
    EXPECT_EQ(second->UseCount(), 1);

    WRef<Probe> kept(second);
    // Destroying the holder drops its reference, from 2 to 1, and kept still holds the probe.
    holder.Reset();
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(second->UseCount(), 1);
    kept.Reset();
    EXPECT_TRUE(secondGone);
}

TEST(CCmdHolder, SetTargetWithNoneReleases) {
    bool gone = false;
    WRef<CCmdHolder> holder(new CCmdHolder);
    holder->SetTarget(new Probe(gone));
    // The probe was passed in at count 0 and belongs to the holder only, so clearing the target
    // destroys it.
    holder->SetTarget(nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(holder->GetTarget(), nullptr);
}

} // namespace
