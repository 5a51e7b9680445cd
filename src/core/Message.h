// Queued messages: the pooled CMessage record and the two process-wide
// queues, drained once per tick (g_TickQueue) and once per frame
// (g_RenderQueue).
#pragma once

#include "platform/Sync.h"

#include <cstdint>

class CCmdTarget;

// One queued message. The target is not a counted reference: a target's
// destructor removes its records from both queues instead.
struct CMessage {
    CMessage* next = nullptr;
    CCmdTarget* target = nullptr;
    uint32_t due = 0; // tick counter value from which it may be delivered
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// Records come from blocks of this many, at most kMaxMessageBlocks of them.
inline constexpr int kMessagesPerBlock = 64;
inline constexpr int kMaxMessageBlocks = 200;

// A singly linked list of records under its own lock. Every operation takes
// the lock; delivery runs outside it.
class CMessageQueue {
public:
    constexpr CMessageQueue() = default;
    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;
    ~CMessageQueue();

    // Appends a record due delayTicks after the current tick. Answers false
    // (and queues nothing) without a target or when the pool is exhausted.
    bool Post(CCmdTarget* target, uint32_t delayTicks, uint32_t message, uint32_t wParam,
              uint32_t lParam);
    // Copies out and unlinks the first due record for filter (any target when
    // filter is none). Answers false when no record qualifies.
    bool TakeDue(CMessage& record, const CCmdTarget* filter);
    // Unlinks every record for target; with none, empties the queue.
    void RemoveTarget(const CCmdTarget* target);
    void Clear();
    // Delivers every due record in list order through its target's
    // SendMessage; records not yet due stay where they are.
    void DeliverDue();

private:
    CCriticalSection m_lock;
    CMessage* m_head = nullptr;
    CMessage* m_tail = nullptr;
};

// Constant-initialised, so they are usable by any static object's
// constructor or destructor.
extern constinit CMessageQueue g_TickQueue;
extern constinit CMessageQueue g_RenderQueue;
