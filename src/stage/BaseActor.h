// BaseActor: a thing on screen at a position, drawn from one animation file
// through its own sprite. Stages keep their clock, score, icon and figures
// as actors.
#pragma once

#include "GSI/Sprite.h"
#include "core/WObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

inline constexpr int32_t kActorCentreX = 320;
inline constexpr int32_t kActorCentreY = 240;

class BaseActor {
public:
    BaseActor();
    // Named after file, without a sprite yet.
    explicit BaseActor(std::string_view file);
    virtual ~BaseActor();
    BaseActor(const BaseActor&) = delete;
    BaseActor& operator=(const BaseActor&) = delete;

    // Makes the sprite of file with the creation flags and answers it. A
    // file equal to the actor's name (in any letter case) changes nothing
    // and answers none, also when the actor has no sprite yet.
    GSI_CSprite* SetAnimation(std::string_view file, uint32_t flags);
    // The sprite at the actor's position into this frame's render list.
    void Draw();
    // Select, set the step and play; nothing without a sprite.
    void ShowSequence(std::string_view sequence, uint32_t step);
    void ShowSequenceIndex(uint32_t sequence, uint32_t step);

    std::pair<int32_t, int32_t> GetPosition() const { return {m_x, m_y}; }
    void SetPosition(int32_t x, int32_t y) {
        m_x = x;
        m_y = y;
    }

    GSI_CSprite* Sprite() const { return m_sprite.Get(); }
    const std::optional<std::string>& Name() const { return m_name; }

    int32_t m_x = kActorCentreX;
    int32_t m_y = kActorCentreY;

private:
    std::optional<std::string> m_name;
    WRef<GSI_CSprite> m_sprite;
};
