/*
 * Plays one sequence of an animation as a list of steps, keeping a step index, the frame to show
 * and a fade level with its own timing. Choosing a sequence takes its steps and rewinds; after
 * Play, each Update of a visible, unpaused sprite moves at most one step. UpdateFade goes by the
 * display's frame time instead and also runs on a paused sprite.
 */
#include "GSI/Sprite.h"

#include "GSI/AnimationManager.h"
#include "GSI/FrameSound.h"
#include "GSI/SpriteManager.h"
#include "GSI/dd/DisplayState.h"

#include <algorithm>

namespace {

constexpr int32_t kDefaultX = 320;
constexpr int32_t kDefaultY = 240;
constexpr int32_t kFullLevel = 255;

uint32_t FirstFrameOf(std::span<const uint16_t> steps) {
    return steps.empty() ? kGas2NoFrame : steps.front();
}

} // namespace

GSI_CSprite::GSI_CSprite() = default;

GSI_CSprite::GSI_CSprite(std::string_view name, uint32_t flags)
    : m_name(name), m_animation(g_GSIAnimManager.Get(name, false)) {
    if (const GSI_Sequence* first = m_animation->Sequence(0)) {
        m_steps = first->expanded.steps;
        m_frame = FirstFrameOf(m_steps);
    }
    if (g_GSISpriteManager != nullptr) {
        g_GSISpriteManager->AddNoRef(this);
    }
    if ((flags & SPRITE_LOADALL) != 0) {
        m_animation->LoadFrames(0, m_animation->FrameCount());
    }
    if ((flags & SPRITE_DEFAULT) != 0) {
        ShowSequence("DEFAULT", kDefaultX, kDefaultY);
    }
    // Set after ShowSequence, which makes the sprite visible: SPRITE_DEFAULT without SPRITE_SHOW
    // leaves it placed but hidden.
    m_visible = (flags & SPRITE_SHOW) != 0;
    // SPRITE_LOADONDRAWTEMP wins when both loading flags are given.
    m_drawTimeLoading = (flags & SPRITE_LOADONDRAWTEMP) != 0 ? 2
                        : (flags & SPRITE_LOADONDRAW) != 0   ? 1
                                                             : 0;
}

// Carries over playing and fading as they stand but, unlike the constructor that takes a name,
// does not add the new sprite to the sprite manager.
GSI_CSprite::GSI_CSprite(const GSI_CSprite& other)
    : WObject(), m_xPos(other.m_xPos), m_yPos(other.m_yPos), m_visible(other.m_visible),
      m_frame(other.m_frame), m_sequence(other.m_sequence), m_step(other.m_step),
      m_fadePeriod(other.m_fadePeriod), m_fadeDue(other.m_fadeDue), m_fadeMode(other.m_fadeMode),
      m_fadeLevel(other.m_fadeLevel), m_fadeStep(other.m_fadeStep), m_steps(other.m_steps),
      m_loopFlag(other.m_loopFlag), m_loopStart(other.m_loopStart), m_playing(other.m_playing),
      m_soundsFired(other.m_soundsFired), m_paused(other.m_paused), m_name(other.m_name),
      m_drawTimeLoading(other.m_drawTimeLoading), m_animation(other.m_animation) {}

GSI_CSprite::~GSI_CSprite() {
    GSI_CSpriteManager::Unlink(*this);
}

// The caller must have checked that the animation exists and has this index, as both are
// dereferenced here. Playing and visibility stay unchanged.
void GSI_CSprite::TakeSequence(uint32_t index) {
    const GSI_Sequence& sequence = *m_animation->Sequence(index);
    m_sequence = index;
    m_steps = sequence.expanded.steps;
    m_loopFlag = sequence.expanded.loops ? 1 : 0;
    m_loopStart = sequence.expanded.loopStart;
    m_step = 0;
    m_frame = FirstFrameOf(m_steps);
}

bool GSI_CSprite::SetSequence(std::string_view name) {
    m_soundsFired = false;
    const std::optional<uint16_t> index =
        m_animation ? m_animation->FindSequence(name) : std::nullopt;
    if (!index) {
        return false;
    }
    TakeSequence(*index);
    return true;
}

bool GSI_CSprite::SetSequence(uint32_t index) {
    m_soundsFired = false;
    if (!m_animation || m_animation->Sequence(index) == nullptr) {
        return false;
    }
    TakeSequence(index);
    return true;
}

void GSI_CSprite::ShowSequence(std::string_view name, int32_t x, int32_t y) {
    m_xPos = x;
    m_yPos = y;
    // The result is ignored: with an unknown name the old sequence stays and SetFrame rewinds it.
    SetSequence(name);
    SetFrame(0);
    m_visible = true;
}

void GSI_CSprite::SetFrame(uint32_t step) {
    if (step < m_steps.size()) {
        m_step = uint16_t(step);
        m_frame = m_steps[step];
    }
}

void GSI_CSprite::StepFrame(int32_t delta) {
    const int32_t count = int32_t(m_steps.size());
    int32_t target = std::max(int32_t(m_step) + delta, 0);
    // With 5 steps, moving from 4 by 1 gives 5 and is pulled back to 4; SetFrame ignores a target
    // beyond 5. With no steps a target of 0 becomes -1, which as an unsigned value SetFrame
    // ignores too.
    if (target == count) {
        target = count - 1;
    }
    SetFrame(uint32_t(target));
}

uint16_t GSI_CSprite::GetFrameCount(uint32_t sequence) const {
    const GSI_Sequence* record = m_animation ? m_animation->Sequence(sequence) : nullptr;
    return record != nullptr ? record->StepCount() : 0;
}

// Does not rewind: a sequence that ran to its end stays on its last step until SetSequence or
// SetFrame moves it.
void GSI_CSprite::Play() {
    m_playing = true;
    m_visible = true;
    m_soundsFired = false;
}

void GSI_CSprite::FadeIn(int32_t step, int32_t periodMs) {
    if (m_fadeMode == GSI_FadeMode::In) {
        return;
    }
    // Starts from 0 even when it cuts a fade-out short.
    m_fadeLevel = 0;
    m_fadeStep = step;
    m_fadeMode = GSI_FadeMode::In;
    m_fadePeriod = periodMs;
    m_fadeDue = g_GSIDisplay.frameTime + uint32_t(periodMs);
    m_visible = true;
}

void GSI_CSprite::FadeOut(int32_t step, int32_t periodMs) {
    if (m_fadeMode == GSI_FadeMode::Out) {
        return;
    }
    m_fadeStep = -step;
    m_fadePeriod = periodMs;
    m_fadeDue = g_GSIDisplay.frameTime + uint32_t(periodMs);
    // A fade-in under way is reversed from its present level; only a sprite that is not fading
    // starts from 255.
    if (m_fadeMode == GSI_FadeMode::None) {
        m_fadeLevel = kFullLevel;
    }
    m_fadeMode = GSI_FadeMode::Out;
}

void GSI_CSprite::Update() {
    if (!m_visible || m_paused) {
        return;
    }
    // Comes before the playing test, so a visible sprite that is standing still can sound its step
    // too.
    if (!m_soundsFired && m_animation) {
        const GSI_Sequence* sequence = m_animation->Sequence(m_sequence);
        if (sequence != nullptr && sequence->expanded.soundWidth > 0 &&
            m_step < sequence->StepCount()) {
            for (const uint16_t sound : sequence->SoundsOf(m_step)) {
                if (sound != GSI_kNoSound) {
                    GSI_PlayFrameSound(m_animation->SoundName(sound));
                }
            }
            m_soundsFired = true;
        }
    }
    if (!m_playing) {
        return;
    }
    // A sequence without steps has nothing to show: its play ends at once.
    if (m_step >= m_steps.size()) {
        m_playing = false;
        return;
    }
    m_frame = m_steps[m_step];
    ++m_step;
    if (m_step >= m_steps.size()) {
        // With 6 steps and a loop start of 2, showing step 5 moves m_step to 6 and then back to 2;
        // without a loop it rests on 5 and play stops. The range test covers an empty loop block
        // at the script's end, whose start equals the step count.
        if (Loops() && m_loopStart < m_steps.size()) {
            m_step = uint16_t(m_loopStart);
        } else {
            m_step = uint16_t(m_steps.size() - 1);
            m_playing = false;
        }
    }
}

void GSI_CSprite::UpdateFade() {
    const uint32_t now = g_GSIDisplay.frameTime;
    if (m_fadeMode == GSI_FadeMode::None || now <= m_fadeDue) {
        return;
    }
    // Summed as a signed 32-bit value because the 8-bit level would wrap: 250 + 10 = 260 ends a
    // fade-in, and 20 - 30 = -10 hides the sprite.
    const int32_t level = int32_t(m_fadeLevel) + m_fadeStep;
    if (m_fadeMode == GSI_FadeMode::Out) {
        if (level <= 0) {
            m_visible = false;
            m_fadeMode = GSI_FadeMode::None;
        } else {
            m_fadeLevel = uint8_t(level);
        }
    } else if (level >= kFullLevel) {
        m_fadeMode = GSI_FadeMode::None;
    } else {
        m_fadeLevel = uint8_t(level);
    }
    // Counted from now rather than from the old due time, so a late frame takes one fade step and
    // does not catch up.
    m_fadeDue = now + uint32_t(m_fadePeriod);
}
