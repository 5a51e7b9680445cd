// The board as the host of the activity stages: its click-map control,
// its presenter with the dancing presenter, and its activity flags.
#pragma once

#include "GSI/Sprite.h"
#include "core/WObject.h"
#include "stage/StageHost.h"

class BoardGame;

inline constexpr const char* kDancingPresenterFile = "data/gfx/boardgfx/veladance.gas";

class CBoardStageHost : public IStageHost {
public:
    explicit CBoardStageHost(BoardGame& game) : m_game(game) {}

    CMouseControl& ClickMapControl() override;
    void Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) override;
    bool SpeechIdle() const override;
    void StopSpeech() override;
    void ShowPresenter(bool shown) override;
    // Made hidden on first use and kept.
    GSI_CSprite* DancingPresenter() override;
    int32_t SelectedActivity() const override;
    bool BoardRun() const override;
    bool Reward() const override;

    // The dancing presenter while it shows, else none.
    GSI_CSprite* ShownDance() const;

private:
    BoardGame& m_game;
    WRef<GSI_CSprite> m_dance;
};
