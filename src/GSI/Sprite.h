// GSI_CSprite: one on-screen instance of an animation, with a position, the
// sequence shown and its current step, playback, visibility and a fade.
// Sprites made from a file link themselves into the sprite manager, which
// advances them once per tick; game code writes position and visibility.
#pragma once

#include "GSI/Animation.h"
#include "core/WObject.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Creation flags.
inline constexpr uint32_t SPRITE_LOADALL = 1;         // decode every frame now
inline constexpr uint32_t SPRITE_SHOW = 2;            // start visible
inline constexpr uint32_t SPRITE_DEFAULT = 4;         // ShowSequence("DEFAULT", 320, 240)
inline constexpr uint32_t SPRITE_LOADONDRAW = 8;      // draw-time loading 1
inline constexpr uint32_t SPRITE_LOADONDRAWTEMP = 16; // draw-time loading 2

enum class GSI_FadeMode : int32_t { None = 0, In = 1, Out = 2 };

class GSI_CSpriteManager;

class GSI_CSprite : public WObject {
public:
    // An empty sprite, not listed (the manager's sentinels).
    GSI_CSprite();
    // The sprite of animation file name, listed in the sprite manager; a
    // file that cannot be opened is fatal.
    GSI_CSprite(std::string_view name, uint32_t flags);
    // Playback, position and fade copied, the animation shared, not listed.
    GSI_CSprite(const GSI_CSprite& other);
    GSI_CSprite& operator=(const GSI_CSprite&) = delete;
    // Unlists the sprite and lets go of the animation.
    ~GSI_CSprite() override;

    // Takes the sequence's steps and loop, shows its first step's frame and
    // rearms its sounds. False, leaving the sequence as it was (sounds
    // rearmed all the same), for an unknown name (first 10 characters) or
    // an index past the sequences.
    bool SetSequence(std::string_view name);
    bool SetSequence(uint32_t index);
    // Position, SetSequence(name), SetFrame(0), visible.
    void ShowSequence(std::string_view name, int32_t x, int32_t y);
    // Steps past the step list are ignored.
    void SetFrame(uint32_t step);
    // Moves by delta steps, stopping at 0 and at the last step.
    void StepFrame(int32_t delta);
    // The step count of a sequence; 0 past the sequences.
    uint16_t GetFrameCount(uint32_t sequence) const;

    // Playing and visible, sounds rearmed.
    void Play();
    void Stop() { m_playing = false; }
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }

    // Fades run on the display's frame time: every periodMs the level moves
    // by step. FadeIn starts from 0 and makes the sprite visible; FadeOut
    // starts from 255, or turns a running fade-in round where it is, and
    // hides the sprite at the end.
    void FadeIn(int32_t step, int32_t periodMs);
    void FadeOut(int32_t step, int32_t periodMs);

    void SetName(std::string_view text) { m_name = text; }

    // Per advancing tick, while visible and not paused: fires the current
    // step's sounds once per play, then shows the step and advances.
    void Update();
    // Per tick: one fade step once the frame time passed the due time.
    void UpdateFade();

    GSI_CAnimation* Animation() const { return m_animation.Get(); }
    const std::string& Name() const { return m_name; }
    uint32_t Sequence() const { return m_sequence; }
    uint16_t Step() const { return m_step; }
    uint16_t StepCount() const { return uint16_t(m_steps.size()); }
    bool Loops() const { return (m_loopFlag & 1) != 0; }
    uint32_t LoopStart() const { return m_loopStart; }
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    GSI_FadeMode FadeMode() const { return m_fadeMode; }
    uint8_t FadeLevel() const { return m_fadeLevel; }
    uint8_t DrawTimeLoading() const { return m_drawTimeLoading; }

    int32_t m_xPos = 0;
    int32_t m_yPos = 0;
    bool m_visible = false;
    uint32_t m_frame = kGas2NoFrame; // the current step's frame; kGas2NoFrame draws nothing

private:
    friend class GSI_CSpriteManager;

    void TakeSequence(uint32_t index);

    uint32_t m_sequence = 0;
    uint16_t m_step = 0;
    int32_t m_fadePeriod = 0;
    uint32_t m_fadeDue = 0;
    GSI_FadeMode m_fadeMode = GSI_FadeMode::None;
    uint8_t m_fadeLevel = 0;
    int32_t m_fadeStep = 0;
    std::span<const uint16_t> m_steps; // owned by the animation
    uint32_t m_loopFlag = 0;
    uint32_t m_loopStart = 0;
    bool m_playing = false;
    bool m_soundsFired = false;
    bool m_paused = false;
    std::string m_name;
    uint8_t m_drawTimeLoading = 0;
    WRef<GSI_CAnimation> m_animation;
    GSI_CSprite* m_next = nullptr;
    GSI_CSprite* m_previous = nullptr;
};
