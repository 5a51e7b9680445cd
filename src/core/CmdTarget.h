// Objects that take part in the per-tick update and receive messages:
// CCmdTarget, CCmdChild (passes WM_COMMAND on to its parent) and CCmdHolder
// (holds one other object).
#pragma once

#include "core/WObject.h"

#include <cstdint>

// Message numbers are the window-message numbers the game was written with.
inline constexpr uint32_t WM_COMMAND = 273;
inline constexpr uint32_t WM_TIMER = 275;

class CCmdTarget : public WObject {
public:
    // Removes every message still queued for this object from the tick queue,
    // then the render queue, so none is delivered to a dead target.
    ~CCmdTarget() override;

    // Per-tick step: sends itself WM_TIMER and answers 1.
    virtual int Update();
    virtual void InitLevel();
    // Answers whether InitLevel ran since the last Exit, and forgets it.
    virtual uint8_t Exit();
    // The defaults trace that a derived class should have handled the call;
    // SendMessage then answers 0.
    virtual int SendMessage(uint32_t message, uint32_t wParam, uint32_t lParam);
    virtual void Broadcast(uint32_t message, uint32_t wParam, uint32_t lParam);

private:
    uint8_t m_levelFlag = 0;
};

// A target with an optional counted parent, to which WM_COMMAND goes.
class CCmdChild : public CCmdTarget {
public:
    explicit CCmdChild(CCmdTarget* parent) : m_parent(parent) {}

    // WM_COMMAND answers 1 when the parent handles it (answers non-zero);
    // everything else reaches the CCmdTarget default.
    int SendMessage(uint32_t message, uint32_t wParam, uint32_t lParam) override;
    virtual void Render() {}

    CCmdTarget* GetParent() const { return m_parent.Get(); }

private:
    WRef<CCmdTarget> m_parent;
};

// A target that holds one counted reference to another object; the board
// game's controller holds the running activity this way. The reference is
// released when the holder goes.
class CCmdHolder : public CCmdTarget {
public:
    // Holding the object already held changes nothing; otherwise the old one
    // is released (and destroyed when that was its last reference) and the
    // new one, which may be none, is taken.
    void SetTarget(WObject* object) { m_target.Reset(object); }
    WObject* GetTarget() const { return m_target.Get(); }

private:
    WRef<WObject> m_target;
};
