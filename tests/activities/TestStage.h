// A tiny activity on the stage fixture's data tree: one figure, a counter
// from 3 that its play step lowers while told to hit, and a level table
// whose third level has a longer clock.
#pragma once

#include "activities/ActivityStage.h"
#include "support/StageFixture.h"

#include <array>
#include <memory>

namespace test {

inline constexpr ActivityInfo kTestActivity{
    kBumperCars, kStageMusic, kActivityClickMap, kStageIconFile, true, true, false};

inline constexpr std::array<ActivityLevel, 3> kTestLevels{{
    {kStageBackdropFile, 10000, 3, 3},
    {kStageBackdropFile, 10000, 3, 3},
    {kStageBackdropFile, 20000, 2, 2},
}};

class TestStage : public ActivityStage {
public:
    explicit TestStage(int32_t level) : ActivityStage(kTestActivity, level) {}

    BaseActor* Figure() const { return m_figure.get(); }

    bool hitting = false; // each play step lowers the counter
    int playSteps = 0;
    int layouts = 0;
    int preloads = 0; // first Preload calls of a level

protected:
    const ActivityLevel& LevelSetting(int32_t level) const override {
        return kTestLevels[size_t(level)];
    }
    void PreloadLevel() override {
        ++preloads;
        if (!m_figure) {
            m_figure = std::make_unique<BaseActor>();
            m_figure->SetAnimation(kStageFigureFile, 0);
        }
        m_figure->ShowSequence("DEFAULT", 0);
        m_figure->Sprite()->FadeIn(kHudFadeStep, 0);
        RegisterPreload(*m_figure, true);
    }
    void LayOutLevel() override { ++layouts; }
    void PlayStep() override {
        ++playSteps;
        if (hitting) {
            AddScore(-1);
        }
    }
    void ReleaseObjects() override { m_figure.reset(); }
    void RenderPlayfield() override { m_figure->Draw(); }
    void FadeOutPlayfield() override { m_figure->Sprite()->FadeOut(kHudFadeStep, 0); }
    bool PlayfieldFading() const override {
        return m_figure->Sprite()->FadeMode() != GSI_FadeMode::None;
    }

private:
    std::unique_ptr<BaseActor> m_figure;
};

} // namespace test
