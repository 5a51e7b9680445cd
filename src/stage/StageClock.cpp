// The activity clock: a face of 60 steps showing the elapsed part of the
// time limit, with eight warning beeps as the end comes near.
#include "platform/Clock.h"
#include "sound/SoundSystem.h"
#include "stage/BaseStage.h"

#include <array>

namespace {

// Percent of the limit still remaining below which each beep sounds, in order.
constexpr std::array<int64_t, kClockBeepCount> kBeepThresholds{14, 12, 10, 8, 6, 4, 2, 0};

} // namespace

void BaseStage::CreateClock() {
    if (!m_clock) {
        m_clock = std::make_unique<BaseActor>();
        m_clock->SetAnimation(kClockFile, kHudSpriteFlags);
    }
}

void BaseStage::SetClockLimit(uint32_t ms) {
    m_clockLimit = ms;
    m_msPerClockStep = ms / kClockSteps;
}

void BaseStage::StartClock() {
    m_clockRunning = true;
    m_clockStart = timeGetTime();
}

void BaseStage::ResetClock() {
    m_clockRunning = false;
    if (GSI_CSprite* sprite = m_clock ? m_clock->Sprite() : nullptr) {
        sprite->SetFrame(0);
    }
}

bool BaseStage::BeepDue() {
    if (m_beepCount >= int32_t(kClockBeepCount)) {
        return false;
    }
    const int64_t remaining = int32_t(m_clockStart + m_clockLimit - timeGetTime());
    if (remaining < kBeepThresholds[size_t(m_beepCount)] * int64_t(m_clockLimit / 100)) {
        ++m_beepCount;
        return true;
    }
    return false;
}

int BaseStage::UpdateClock() {
    if (!m_clockRunning) {
        return 0;
    }
    if (BeepDue()) {
        PlaySound(kClockBeep, false, 1.0f);
    }
    // A limit below one step per millisecond shows the last step at once.
    uint32_t step =
        m_msPerClockStep > 0 ? (timeGetTime() - m_clockStart) / m_msPerClockStep : kClockLastStep;
    int timeUp = 0;
    if (step >= kClockLastStep) {
        step = kClockLastStep;
        timeUp = 1;
    }
    if (GSI_CSprite* sprite = m_clock ? m_clock->Sprite() : nullptr) {
        sprite->SetFrame(step);
    }
    return timeUp;
}

bool BaseStage::IsTimeUp() const {
    const GSI_CSprite* sprite = m_clock ? m_clock->Sprite() : nullptr;
    return m_clockRunning && sprite != nullptr && sprite->Step() >= kClockLastStep;
}
