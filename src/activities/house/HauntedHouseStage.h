// HauntedHouseStage: the haunted house. The player steers a vacuum cleaner
// after the mouse and sucks up the ghosts that come out of the entry spots,
// drift about, flee from it and escape through the back walls (level 1) or
// pass through the walls between the house's four rooms (levels 2 and 3,
// whose doors swing open as the hoover passes). Each ghost caught lowers the
// counter; the level is won at 0. On level 3 Ravi and Rerur flap about and
// stun the hoover when it touches them. A suit of armour rattles behind.
#pragma once

#include "activities/ActivityStage.h"
#include "activities/house/HouseRules.h"

#include <array>
#include <memory>

class HauntedHouseStage : public ActivityStage {
public:
    explicit HauntedHouseStage(int32_t level);

    static constexpr int kGhosts = 8;
    static constexpr int kFigures = 2;
    static constexpr int kWalls = 4;

    enum GhostState : int32_t {
        kDrifting = 0,
        kGenerated = 1, // 1 to 3: at entry spot 0 to 2
        kSuckedUp = 4,
        kFreeSlot = 5,
        kLeaving = 6, // 6 to 9
    };
    enum GhostActor : size_t { kGhost, kSucked, kGhostShape, kGenerate, kLeave, kGhostActors };
    enum FigureActor : size_t { kFlap, kFigureShape, kAppear, kFigureActors };
    enum DoorState : int32_t {
        kOpeningClock = 0,
        kShuttingClock = 1,
        kOpenClock = 2,
        kOpeningAnti = 3,
        kShuttingAnti = 4,
        kOpenAnti = 5,
        kShut = 6,
    };

    struct Hoover {
        int32_t state = 0; // 0 normal, 1 stunned
        int32_t stunTimer = 0;
        double x = 0;
        double y = 0;
        int32_t facing = 0;
        int32_t facingSteps = 1;
        int32_t reach = 150;
        int32_t floor = 3;
        int32_t doorZone = -1;
        std::unique_ptr<BaseActor> actor;
        std::unique_ptr<BaseActor> shape;
    };
    struct Ghost {
        int32_t state = kFreeSlot;
        double x = 0;
        double y = 0;
        double waypointX = 0;
        double waypointY = 0;
        int32_t entry = -1;
        int32_t drift = 50;
        std::array<std::unique_ptr<BaseActor>, kGhostActors> actors;
    };
    struct Figure {
        bool active = false;
        int32_t state = 1; // 1 waiting, 2 to 4 appearing, 0 flapping
        double x = 0;
        double y = 0;
        double waypointX = 0;
        double waypointY = 0;
        int32_t entry = -1;
        int32_t drift = 20;
        int32_t who = 0;
        std::array<std::unique_ptr<BaseActor>, kFigureActors> actors;
    };
    struct Door {
        bool touched = false;
        int32_t state = kShut;
        std::unique_ptr<BaseActor> actor;
    };

    // What the robot and the tests read.
    const Hoover& HooverState() const { return m_hoover; }
    const Ghost& GhostAt(int slot) const { return m_ghosts[size_t(slot)]; }
    const Figure& FigureAt(int slot) const { return m_figures[size_t(slot)]; }
    const Door& DoorAt(int door) const { return m_doors[size_t(door)]; }
    int32_t GhostsPresent() const { return m_ghostsPresent; }
    const house::HouseMap& Map() const { return house::MapOf(m_level); }
    // The hoover's nozzle and a ghost's hit box on screen.
    house::Box NozzleBox() const;
    house::Box GhostBox(int slot) const;

    int Update() override;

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
    void StepArmour();
    void SuckGhosts();
    void StepHoover();
    void StepGhost(Ghost& ghost);
    bool Flee(Ghost& ghost);
    bool TowardsWaypoint(Ghost& ghost);
    void TryGhostMove(Ghost& ghost, house::Vec to);
    void TryHouseMove(Ghost& ghost, house::Vec to);
    void MoveGhost(Ghost& ghost, house::Vec to);
    void GenerateGhost(Ghost& ghost);
    bool SpotTaken(int spot) const;
    void StartGenerating(Ghost& ghost, int spot);
    void StepFigure(Figure& figure);
    void CallFigure();
    void ChaseOrWander(Figure& figure);
    void StunHoover();
    void StepDoors();
    void NewGhostWaypoint(Ghost& ghost);
    void NewFigureWaypoint(Figure& figure);
    void DrawHouse();
    void DrawHoover();

    Hoover m_hoover;
    std::unique_ptr<BaseActor> m_armour;
    std::array<Ghost, kGhosts> m_ghosts;
    std::array<Figure, kFigures> m_figures;
    std::array<Door, house::kDoors> m_doors;
    std::array<std::unique_ptr<BaseActor>, kWalls> m_walls;
    int32_t m_knightState = 4;
    int32_t m_knightTimer = 200;
    int32_t m_ghostsPresent = 0;
    int32_t m_maxGhosts = kGhosts;
    bool m_fleeOn = true;
    bool m_inDoorZone = false;
    bool m_doorHouseShown = false;
    // The level laid out: a won level is drawn on until the next is laid out.
    int32_t m_shownLevel = 0;
    std::array<house::Vec, 256> m_ghostWaypoints{};
    std::array<house::Vec, 256> m_figureWaypoints{};
};
