/*
 * Delayed messages kept in linked lists whose records come from one shared pool. Post appends a
 * record stamped with its due tick, TakeDue copies out and unlinks the first one that qualifies,
 * and DeliverDue repeats that and sends each copy. The queue's lock is released before the send,
 * so a handler runs without it.
 */
#include "core/Message.h"

#include "core/CmdTarget.h"
#include "core/TickCounter.h"
#include "platform/Trace.h"

#include <memory>
#include <mutex>

namespace {

// The records of both queues come from one pool of blocks. It grows a block
// at a time and lets go of everything once no record is in use, provided it
// ever grew past two blocks. Its own lock is always taken inside a queue's.
class CMessagePool {
public:
    constexpr CMessagePool() = default;

    CMessage* Take() {
        std::scoped_lock lock(m_lock);
        if (m_free == nullptr && !Grow()) {
            return nullptr;
        }
        CMessage* record = m_free;
        m_free = record->next;
        ++m_inUse;
        return record;
    }

    void GiveBack(CMessage* record) {
        std::scoped_lock lock(m_lock);
        record->next = m_free;
        m_free = record;
        // Up to two blocks are kept for reuse. Once a third exists, giving back the last record
        // frees all of them, including the one that holds record, so a caller must not touch a
        // record after this call.
        if (--m_inUse == 0 && m_blockCount > 2) {
            Trace("CMessage::delete UNLOADING ALL OBJECTS");
            for (int i = 0; i < m_blockCount; ++i) {
                m_blocks[i].reset();
            }
            m_blockCount = 0;
            m_free = nullptr;
        }
    }

private:
    bool Grow() {
        if (m_blockCount == kMaxMessageBlocks) {
            return false;
        }
        auto& block = m_blocks[m_blockCount++];
        block = std::make_unique<CMessage[]>(kMessagesPerBlock);
        for (int i = 0; i < kMessagesPerBlock; ++i) {
            // Chains the new block in index order, its last record leading on to the old free
            // list; Take calls this only when that list is empty.
            block[i].next = i + 1 < kMessagesPerBlock ? &block[i + 1] : m_free;
        }
        m_free = &block[0];
        return true;
    }

    CCriticalSection m_lock;
    std::unique_ptr<CMessage[]> m_blocks[kMaxMessageBlocks];
    int m_blockCount = 0;
    CMessage* m_free = nullptr;
    int m_inUse = 0;
};

// Defined before the queues so it is destroyed after them.
constinit CMessagePool s_pool;

} // namespace

constinit CMessageQueue g_TickQueue;
constinit CMessageQueue g_RenderQueue;

CMessageQueue::~CMessageQueue() {
    Clear();
}

bool CMessageQueue::Post(CCmdTarget* target, uint32_t delayTicks, uint32_t message, uint32_t wParam,
                         uint32_t lParam) {
    if (target == nullptr) {
        return false;
    }
    std::scoped_lock lock(m_lock);
    CMessage* record = s_pool.Take();
    if (record == nullptr) {
        return false;
    }
    *record = {nullptr, target, GetTickCounter() + delayTicks, message, wParam, lParam};
    (m_tail != nullptr ? m_tail->next : m_head) = record;
    m_tail = record;
    return true;
}

bool CMessageQueue::TakeDue(CMessage& record, const CCmdTarget* filter) {
    std::scoped_lock lock(m_lock);
    if (m_head == nullptr) {
        return false;
    }
    const uint32_t now = GetTickCounter();
    CMessage* previous = nullptr;
    // The list is in posting order, not due order, so the scan passes over records that must still
    // wait: at tick 100, with due ticks 105 and 98, the second one is taken.
    for (CMessage* current = m_head; current != nullptr;
         previous = current, current = current->next) {
        if ((filter == nullptr || current->target == filter) && current->due <= now) {
            (previous != nullptr ? previous->next : m_head) = current->next;
            if (m_tail == current) {
                // Taking the last record moves the tail back to its predecessor, or to null when
                // the list becomes empty.
                m_tail = previous;
            }
            // Copied before GiveBack, which relinks the record and may free its block.
            record = *current;
            record.next = nullptr;
            s_pool.GiveBack(current);
            return true;
        }
    }
    return false;
}

void CMessageQueue::RemoveTarget(const CCmdTarget* target) {
    std::scoped_lock lock(m_lock);
    CMessage* previous = nullptr;
    CMessage* current = m_head;
    while (current != nullptr) {
        // Read before GiveBack overwrites the link.
        CMessage* next = current->next;
        if (target == nullptr || current->target == target) {
            (previous != nullptr ? previous->next : m_head) = next;
            s_pool.GiveBack(current);
        } else {
            previous = current;
        }
        current = next;
    }
    // previous is now the last record kept, or null when none was, which is what the tail must be.
    m_tail = previous;
}

void CMessageQueue::Clear() {
    RemoveTarget(nullptr);
}

void CMessageQueue::DeliverDue() {
    CMessage record;
    // Each pass searches again from the head and reads the tick counter anew, so a message that a
    // handler posts here with delay 0 goes out in this same call.
    while (TakeDue(record, nullptr)) {
        record.target->SendMessage(record.message, record.wParam, record.lParam);
    }
}
