// BumperStage: the bumper cars. The player steers a car after the mouse and
// bursts the balloons that pop up on a 10 by 10 grid; each one lowers the
// counter, and the level is won at 0. Level 2 adds Ravi and Rerur throwing
// ice creams (the car spins) and candy floss (it crawls) onto the floor;
// level 3 puts their own cars in the arena, chasing balloons and bouncing.
#pragma once

#include "activities/ActivityStage.h"
#include "activities/bumper/BumperRules.h"

#include <array>
#include <memory>

class BumperStage : public ActivityStage {
public:
    explicit BumperStage(int32_t level);

    static constexpr int kPlayer = 0;
    static constexpr int kCars = 3; // the player's, Ravi's, Rerur's
    static constexpr int kThrowerRavi = 0;
    static constexpr int kThrowerRerur = 1;
    static constexpr int kFirstSplat = 2;
    static constexpr int kThrowEntries = 12;

    enum BalloonState : int32_t { kNone = 0, kAppeared = 1, kWaiting = 2, kBursting = 3 };

    struct Balloon {
        bool active = false;
        int32_t state = kNone;
        double x = 0;
        double y = 0;
        int32_t colour = 0;
        std::array<std::unique_ptr<BaseActor>, 4> actors; // one per colour
    };
    struct Thrown {
        bool active = false;
        int32_t throwState = 0; // 0 idle, 1 throwing, 2 returning
        int32_t throwTarget = 0;
        std::unique_ptr<BaseActor> actor;
    };
    struct Scenery {
        bool active = false;
        std::unique_ptr<BaseActor> actor;
    };

    // What the robot and the tests read.
    const bumper::Car& CarAt(int index) const { return m_cars[size_t(index)]; }
    const Balloon& Cell(int cell) const { return m_balloons[size_t(cell)]; }
    const Thrown& ThrowEntry(int entry) const { return m_thrown[size_t(entry)]; }
    int32_t BallsUp() const { return m_ballsUp; }
    int32_t MaxBallsUp() const { return m_maxBallsUp; }

protected:
    const ActivityLevel& LevelSetting(int32_t level) const override;
    void PreloadLevel() override;
    void LayOutLevel() override;
    void PlayStep() override;
    void ReleaseObjects() override;
    void RenderPlayfield() override;
    void FadeOutPlayfield() override;
    bool PlayfieldFading() const override;

private:
    void MakeObjects();
    void StepLights();
    void DriveCar(int index);
    void RetargetCar(int index);
    void BounceCars();
    void RunThrowers();
    void CheckSplats();
    void PutUpBalloons();
    void BurstBalloons(int car, int radius);
    void PlaceCarActor(int index);
    int FrameHeight(int index) const;

    std::array<Balloon, bumper::kCells> m_balloons;
    std::array<bumper::Car, kCars> m_cars;
    std::array<std::unique_ptr<BaseActor>, kCars> m_carActors;
    std::array<Scenery, 2> m_scenery; // the lights, the pump
    std::array<Thrown, kThrowEntries> m_thrown;
    bool m_made = false;
    int32_t m_lightsTimer = 0;
    int32_t m_lightsToggle = 0;
    int32_t m_ballsUp = 0;
    int32_t m_maxBallsUp = 0;
    int32_t m_throwTimer = 0;
    std::array<bool, 3> m_bounced{}; // pairs (0, 1), (0, 2), (1, 2)
};
