// GolfStage: the mini golf. A dial turns past twelve targets round the
// course, six obstacles and six flags; a click swings the putter, the dial
// runs on to the next target and the ball goes there. Each obstacle holed
// lowers the counter, and five win the level. On the last level half of the
// obstacles are blocked, changing with each half turn of the dial, and a
// ball sent to one rebounds.
#pragma once

#include "activities/ActivityStage.h"
#include "activities/golf/GolfRules.h"

#include <array>
#include <memory>

class GolfStage : public ActivityStage {
public:
    explicit GolfStage(int32_t level);

    // The states after Playing.
    static constexpr uint32_t kStateShot = 14;
    static constexpr uint32_t kStateArriving = 15;

    // What the robot and the tests read.
    int32_t DialUnit() const { return m_dialPos >> 16; } // p
    int32_t DialShown() const { return m_dialShown; }
    int32_t DialSteps() const { return m_dialSteps; }
    bool Settled() const { return m_settled != 0; }
    int32_t Target() const { return m_target; }
    int32_t ShotActor() const { return m_shotActor; }
    int32_t ScoreRow() const { return m_scoreRow; }
    const BaseActor* ActorAt(int index) const { return m_golfActors[size_t(index)].get(); }

protected:
    const ActivityLevel& LevelSetting(int32_t level) const override;
    void PreloadLevel() override;
    void LayOutLevel() override;
    void PlayStep() override;
    void ReleaseObjects() override;
    void RenderPlayfield() override;
    void FadeOutPlayfield() override;
    bool PlayfieldFading() const override;
    int UpdateOwnState() override;
    bool ReadyToStart() override;
    void ClearPendingClicks() override;

private:
    BaseActor& Actor(int index) { return *m_golfActors[size_t(index)]; }
    // The dial one unit on, within its two turns' worth of units.
    void TurnDial();
    int Shot();
    int Arriving();

    std::array<std::unique_ptr<BaseActor>, golf::kActors> m_golfActors;
    bool m_made = false;
    int32_t m_dialPos = 0;
    int32_t m_dialShown = 0;
    int32_t m_dialSpeed = golf::kDialSpeed;
    int32_t m_dialSteps = 0;
    uint8_t m_settled = 0;
    int32_t m_target = 0;
    int32_t m_shotActor = 0;
    int32_t m_scoreRow = -1;
};
