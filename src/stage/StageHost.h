// What a stage needs of the game that runs it: the one click-map control,
// the presenter (his speech, his figure and his dance) and the activity
// flags. The board supplies it; a lower floor cannot reach the board itself.
#pragma once

#include <cstdint>

class CMouseControl;
class GSI_CSprite;

// The speech request kind of an activity's instructions.
inline constexpr int32_t kStageHelpSpeech = 1;

class IStageHost {
public:
    virtual ~IStageHost() = default;

    // The one click-map control shared by the board and every stage.
    virtual CMouseControl& ClickMapControl() = 0;

    virtual void Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual bool SpeechIdle() const = 0;
    virtual void StopSpeech() = 0;
    // The presenter's normal figure.
    virtual void ShowPresenter(bool shown) = 0;
    // The board's dancing presenter; none before the board has one.
    virtual GSI_CSprite* DancingPresenter() = 0;

    // The activity being run (-1 none), whether a token landing started it,
    // and whether winning it still pays a reward.
    virtual int32_t SelectedActivity() const = 0;
    virtual bool BoardRun() const = 0;
    virtual bool Reward() const = 0;
};

// The host outlives every stage and actor made while it is set.
void SetStageHost(IStageHost* host);
// Fatal when none is set: a stage without a game cannot run.
IStageHost& StageHost();
