// HeliStage: the helicopter. The player flies a helicopter over the water
// after the mouse and lowers its hook with a click; tugs cross in four
// lanes with two bags each, and every bag hooked lowers the counter from
// 15. On levels 2 and 3 Ravi races a speedboat along the lanes and sinks
// the tugs he passes in the lanes beside his, bags and all.
#pragma once

#include "activities/ActivityStage.h"
#include "activities/heli/HeliRules.h"

#include <array>
#include <memory>

class HeliStage : public ActivityStage {
public:
    explicit HeliStage(int32_t level);

    // The helicopter's actors, in drawing order.
    enum Part : int { kBody = 0, kRotor, kChain, kHook, kHookUp, kShadow, kParts };
    enum HookState : int32_t {
        kHookRaised = 0,
        kHookLowering = 1,
        kHookWaiting = 2,
        kHookRisingEmpty = 3,
        kHookRisingBag = 4,
    };

    struct Tug {
        int32_t tugX = 0; // 16.16 fixed point
        int16_t tugY = 0;
        int32_t tugSpeed = 0;
        int32_t speedCap = 0;
        int32_t accel = 0;
        int32_t lane = -1;
        int32_t waitTicks = 0;
        uint8_t afloat = 0;
        int32_t bags = 3;
        int32_t fromLeft = 0;
        uint8_t hit = 0;
        std::unique_ptr<BaseActor> tug;
        std::unique_ptr<BaseActor> sinking; // levels 2 and 3
        std::unique_ptr<BaseActor> bagA;
        std::unique_ptr<BaseActor> bagB;
    };

    // What the robot and the tests read.
    double X() const { return m_x; }
    double Y() const { return m_y; }
    int32_t TurnState() const { return m_turn; }
    int32_t HookStateNow() const { return m_hookState; }
    const Tug& Slot(int slot) const { return m_tugs[size_t(slot)]; }
    const BaseActor& PartActor(int part) const { return *m_parts[size_t(part)]; }
    bool LaneBusy(int lane) const { return m_laneBusy[size_t(lane)] != 0; }
    bool BoatRunning() const { return m_boatRunning != 0; }
    int32_t BoatLane() const { return m_boatLane; }
    const BaseActor* Boat() const { return m_boat.get(); }
    // The hook's catching box while it is down.
    heli::Box HookCatchBox() const;
    bool HookDown() const;

protected:
    const ActivityLevel& LevelSetting(int32_t level) const override;
    void PreloadLevel() override;
    void LayOutLevel() override;
    void PlayStep() override;
    void ReleaseObjects() override;
    void RenderPlayfield() override;
    void FadeOutPlayfield() override;
    bool PlayfieldFading() const override;
    bool WinTest() override;

private:
    bool Boating() const { return m_level > 0; }
    void MakeObjects();
    void PlaceHelicopter();
    void FlyStep();
    void TurnStep();
    void SailTugs();
    void LaunchTug(Tug& tug);
    void RetireTug(Tug& tug);
    void PlaceTug(Tug& tug);
    void RunBoat();
    void CheckPassedTug(int lane);
    void LowerHook();
    void HookCycle();
    void HookBags();

    std::array<std::unique_ptr<BaseActor>, kParts> m_parts;
    std::array<Tug, heli::kSlots> m_tugs;
    std::unique_ptr<BaseActor> m_boat;
    bool m_made = false;
    double m_x = 320;
    double m_y = 240;
    int32_t m_turn = heli::kAhead;
    int32_t m_hookState = kHookRaised;
    uint32_t m_hookDeadline = 0;
    uint8_t m_carrying = 0;
    std::array<int32_t, heli::kLanes> m_laneBusy{};
    uint8_t m_boatRunning = 0;
    int32_t m_boatLane = 0;
    int32_t m_boatFromLeft = 0;
    int32_t m_boatWait = 5;
};
