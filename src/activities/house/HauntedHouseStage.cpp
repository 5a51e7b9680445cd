/*
 * Runs a stage in which the player steers a hoover with the mouse and sucks up ghosts that keep
 * coming in at entry spots. PreloadLevel loads the actors, LayOutLevel puts them in their starting
 * state, and PlayStep then advances the game one tick at a time. Ghosts, figures and doors are
 * small state machines that wait for an actor's animation to stop before taking their next state.
 * They share the hoover's position and the polygons of Map(), which decide where things may move.
 * Level 0 is a single room; higher levels add doors and walls, and level 2 adds two figures that
 * stun the hoover.
 */
#include "activities/house/HauntedHouseStage.h"

#include "GSI/Backdrop.h"
#include "activities/ActivityActors.h"
#include "core/Random.h"
#include "input/InputDevices.h"

#include <algorithm>
#include <cmath>

using namespace house;

namespace {

constexpr ActivityInfo kHouseInfo{
    .type = kHauntedHouse,
    .music = "music\\haunt1s",
    .clickMap = kActivityClickMap,
    .scoreIcon = "data/gfx/house/scoreicon.gas",
    .clock = true,
    .score = true,
    .pointerInIntro = false,
};

constexpr const char* kDoorHouse = "data/gfx/house/level2/doorhouse.png";

// The files of one level.
struct HouseFiles {
    ActivityLevel setting;
    const char* hoover;
    const char* hooverShape;
    // PreloadLevel walks this array and a ghost's actors with the same index, so the order here
    // must match the enum.
    std::array<const char*, HauntedHouseStage::kGhostActors> ghost; // in GhostActor order
    const char* armour;
};

constexpr HouseFiles kRoomFiles{
    {"data/gfx/house/level1/house.png", 40000, 10, 10},
    "data/gfx/house/level1/hoover.gas",
    "data/gfx/house/level1/hoovercol.gas",
    {"data/gfx/house/level1/ghost.gas", "data/gfx/house/level1/ghostsuk.gas",
     "data/gfx/house/level1/ghostcol.gas", "data/gfx/house/level1/generate.gas",
     "data/gfx/house/level1/ghostxit.gas"},
    "data/gfx/house/level1/knight.gas",
};
constexpr HouseFiles kHouseFiles{
    {"data/gfx/house/level2/house.png", 40000, 10, 10},
    "data/gfx/house/level2/hoover.gas",
    "data/gfx/house/level2/hoovercol.gas",
    {"data/gfx/house/level2/ghost.gas", "data/gfx/house/level2/ghostsuk.gas",
     "data/gfx/house/level2/ghostcol.gas", "data/gfx/house/level2/generate.gas",
     "data/gfx/house/level2/ghostxit.gas"},
    "data/gfx/house/level2/knight.gas",
};
// Level 0 has its own files; every other level shares the house set.
const HouseFiles& FilesOf(int32_t level) {
    return level == 0 ? kRoomFiles : kHouseFiles;
}

constexpr std::array<const char*, house::kDoors> kDoorFiles{
    "data/gfx/house/level2/doorbotl.gas", "data/gfx/house/level2/doorbotr.gas",
    "data/gfx/house/level2/doortopl.gas", "data/gfx/house/level2/doortopr.gas"};
constexpr const char* kWallFile = "data/gfx/house/level2/wallbits.gas";
// In FigureActor order.
constexpr std::array<const char*, HauntedHouseStage::kFigureActors> kFigureFiles{
    "data/gfx/house/level3/andysandyflap.gas", "data/gfx/house/level2/ghostcol.gas",
    "data/gfx/house/level3/andysandygen.gas"};

// The index is the entry spot, the same number that StartGenerating adds to kGenerated and
// StepGhost takes off again.
constexpr std::array<const char*, house::kEntrySpots> kGenerateSequences{"LEFT", "RIGHT", "MIDDLE"};
// By entry spot, then Ravi, Rerur.
constexpr std::array<std::array<const char*, 2>, house::kEntrySpots> kAppearSequences{{
    {"RAVI_L", "RERUR_L"},
    {"RAVI_R", "RERUR_R"},
    {"RAVI_M", "RERUR_M"},
}};

// The door each trigger zone opens, the way it swings and the state it takes.
struct DoorTrigger {
    int door;
    const char* sequence;
    int32_t state;
};
// The index is the zone number that Region finds in Map().triggers, so the order here must follow
// the trigger polygons. Each door has two zones, one for each way it swings: zones 4 and 5 both
// belong to door 2, with zone 4 opening it by OPEN_ANTIC and zone 5 by OPEN_CLOCK.
constexpr std::array<DoorTrigger, 8> kDoorTriggers{{
    {0, "OPEN_CLOCK", HauntedHouseStage::kOpeningClock},
    {0, "OPEN_ANTIC", HauntedHouseStage::kOpeningAnti},
    {1, "OPEN_ANTIC", HauntedHouseStage::kOpeningAnti},
    {1, "OPEN_CLOCK", HauntedHouseStage::kOpeningClock},
    {2, "OPEN_ANTIC", HauntedHouseStage::kOpeningAnti},
    {2, "OPEN_CLOCK", HauntedHouseStage::kOpeningClock},
    {3, "OPEN_ANTIC", HauntedHouseStage::kOpeningAnti},
    {3, "OPEN_CLOCK", HauntedHouseStage::kOpeningClock},
}};

// The armour's sounds and next state by knightState.
struct KnightStep {
    const char* sound; // none: silent
    int32_t next;
};
// States 0 to 3 form a loop: 0, 1, 2, 3 and back to 0. State 4 is entered only from LayOutLevel
// and leads into the loop, so no step names it as its next.
constexpr std::array<KnightStep, 5> kKnightSteps{{
    {"activities/haunted/knight_banging", 1},
    {"activities/haunted/knight_ghost", 2},
    {"activities/haunted/knight_steps", 3},
    {nullptr, 0},
    {"activities/haunted/knight_steps", 0},
}};

// Measured from the hoover, in pixels. Ghosts run away inside this distance, while figures use the
// same value to start a chase.
constexpr int kFleeDistance = 100;
constexpr int kWaypointReached = 20;
constexpr int32_t kStunTicks = 30;

Box BoxOf(const BaseActor& actor) {
    const platform::Rect box = ActorFrameBox(actor);
    return {box.left, box.top, box.right, box.bottom};
}

// A random angle of -30 to +29 degrees.
double Wobble() {
    return double(int32_t(NextRandom() % 60) - 30);
}

// Step of `drift` at most (times 0.05) from `from` along `direction` towards a point at `distance`.
Vec StepAlong(Vec from, Vec direction, double distance, int32_t drift) {
    // A ghost with drift 50 covers 2.5 pixels a tick and one with drift 30 covers 1.5. Once the
    // distance is below the drift the step shrinks with it: 10 pixels away gives 0.5.
    const double step = std::min(distance, double(drift)) * 0.05;
    return {from.x + direction.x * step, from.y + direction.y * step};
}

// The hoover's sprites show the step it faces, not playing on from it.
void ShowStill(BaseActor& actor, uint32_t sequence, int32_t step) {
    actor.ShowSequenceIndex(sequence, uint32_t(step));
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->Stop();
    }
}

void Place(BaseActor& actor, Vec at) {
    actor.SetPosition(int32_t(at.x), int32_t(at.y));
}

// 256 random points, each lying in one of the first `count` polygons of list.
void DrawWaypoints(std::array<Vec, 256>& table, std::span<const Polygon> list, size_t count) {
    const std::span<const Polygon> first = list.first(std::min(count, list.size()));
    for (Vec& point : table) {
        do {
            const int x = int(NextRandom() % 640);
            const int y = int(NextRandom() % 480);
            point = {double(x), double(y)};
        } while (Region(first, int(point.x), int(point.y)) < 0);
    }
}

} // namespace

HauntedHouseStage::HauntedHouseStage(int32_t level) : ActivityStage(kHouseInfo, level) {
    m_typeId = kHauntedHouse;
    m_level = level;
}

const ActivityLevel& HauntedHouseStage::LevelSetting(int32_t level) const {
    return FilesOf(level).setting;
}

// Chooses the backdrop before the base class runs the state. The door house replaces the old
// backdrop only after the hoover has faded out, and m_doorHouseShown keeps it from being set again
// on each tick of the speech.
int HauntedHouseStage::Update() {
    if (m_state == kStageIntro) {
        SetBackdrop(CurrentLevel().backdrop);
        m_doorHouseShown = false;
    } else if ((m_state == kStageNextLevelSpeech || m_state == kStageNextLevelSpeechLater) &&
               !m_doorHouseShown && m_hoover.actor && !ActorFading(*m_hoover.actor)) {
        SetBackdrop(kDoorHouse);
        m_doorHouseShown = true;
    } else if (m_state == kStageNextLevelStart) {
        m_doorHouseShown = false;
    }
    return ActivityStage::Update();
}

// Loads only what the level uses: doors and walls above level 0, figures on level 2 alone. Code
// that touches those actors has to make the same level test, because on other levels they are not
// loaded here.
void HauntedHouseStage::PreloadLevel() {
    const HouseFiles& files = FilesOf(m_level);
    LoadActor(m_hoover.actor, files.hoover);
    LoadActor(m_hoover.shape, files.hooverShape);
    LoadActor(m_armour, files.armour);
    RegisterPreload(*m_hoover.actor, true);
    RegisterPreload(*m_hoover.shape, false);
    RegisterPreload(*m_armour, false);
    for (Ghost& ghost : m_ghosts) {
        for (size_t k = 0; k < kGhostActors; ++k) {
            LoadActor(ghost.actors[k], files.ghost[k]);
            RegisterPreload(*ghost.actors[k], false);
        }
    }
    if (m_level > 0) {
        for (size_t door = 0; door < m_doors.size(); ++door) {
            LoadActor(m_doors[door].actor, kDoorFiles[door]);
            RegisterPreload(*m_doors[door].actor, false);
        }
        for (auto& wall : m_walls) {
            LoadActor(wall, kWallFile);
            RegisterPreload(*wall, false);
        }
    }
    if (m_level == 2) {
        for (Figure& figure : m_figures) {
            for (size_t k = 0; k < kFigureActors; ++k) {
                LoadActor(figure.actors[k], kFigureFiles[k]);
                RegisterPreload(*figure.actors[k], false);
            }
        }
    }
    // The hoover is placed and starts fading in here already, before LayOutLevel has decoded the
    // rest. LayOutLevel repeats the same placing, so a change to the start position belongs in
    // both.
    BaseActor& hoover = *m_hoover.actor;
    if (GSI_CSprite* sprite = hoover.Sprite()) {
        sprite->Animation()->LoadSequence(0U);
    }
    hoover.SetPosition(kActorCentreX, kActorCentreY);
    hoover.ShowSequenceIndex(0, 0);
    FadeActor(hoover, true);
    ShowActor(*m_hoover.shape, true);
    // The start point is taken from the frame's box with the actor at the centre position: the
    // middle of the box, moved 150 pixels down.
    const Box box = BoxOf(hoover);
    m_hoover.x = (box.left + box.right) / 2;
    m_hoover.y = (box.top + box.bottom) / 2 + 150;
    m_hoover.facing = 0;
    m_hoover.floor = 3;
    m_hoover.state = 0;
}

void HauntedHouseStage::LayOutLevel() {
    // RenderPlayfield goes by this copy instead of m_level, so the drawing stays with the level
    // that was laid out even if m_level changes first.
    m_shownLevel = m_level;
    // The hoover.
    BaseActor& hoover = *m_hoover.actor;
    BaseActor& shape = *m_hoover.shape;
    DecodeAll(hoover);
    DecodeAll(shape);
    for (BaseActor* actor : {&hoover, &shape}) {
        actor->SetPosition(kActorCentreX, kActorCentreY);
        actor->ShowSequence("DEFAULT", 0);
    }
    FadeActor(hoover, true);
    const Box box = BoxOf(hoover);
    m_hoover.x = (box.left + box.right) / 2;
    m_hoover.y = (box.top + box.bottom) / 2 + 150;
    // Facing gets this as its number of directions. It is held to at least 1 for a hoover without
    // a sprite or without steps.
    m_hoover.facingSteps = std::max<int32_t>(1, hoover.Sprite() ? hoover.Sprite()->StepCount() : 1);
    m_hoover.facing = 0;
    m_hoover.state = 0;
    m_hoover.stunTimer = 0;
    m_hoover.floor = 3;
    m_hoover.doorZone = -1;
    m_hoover.reach = m_level == 0 ? 150 : 140;
    ShowActor(hoover, true);
    ShowStill(shape, 0, m_hoover.facing);
    Place(shape, {m_hoover.x, m_hoover.y});
    Place(hoover, {m_hoover.x, m_hoover.y});
    // The shape is hidden, but its frame and position are kept up to date because NozzleBox reads
    // its box for the hit tests.
    ShowActor(shape, false);

    // The armour.
    DecodeAll(*m_armour);
    m_armour->SetPosition(kActorCentreX, kActorCentreY);
    m_armour->ShowSequence("DEFAULT", 0);
    // The armour stays silent until its first animation has stopped and 200 more ticks have
    // passed.
    m_knightState = 4;
    m_knightTimer = 200;

    // The ghosts.
    m_ghostsPresent = 0;
    // StepGhost tests this before it calls Flee; with false the ghosts would ignore the hoover and
    // only follow waypoints.
    m_fleeOn = true;
    m_maxGhosts = kGhosts;
    for (Ghost& ghost : m_ghosts) {
        ghost.drift = m_level == 0 ? 50 : 30;
        for (auto& actor : ghost.actors) {
            DecodeAll(*actor);
            actor->SetPosition(kActorCentreX, kActorCentreY);
            actor->ShowSequence("DEFAULT", 0);
        }
        for (auto& actor : ghost.actors) {
            ShowActor(*actor, false);
        }
        // An entry of -1 means that the ghost holds no entry spot. With all slots free, the first
        // PlayStep already begins filling them through GenerateGhost.
        ghost.entry = -1;
        ghost.state = kFreeSlot;
    }

    // Ravi and Rerur.
    if (m_level == 2) {
        for (Figure& figure : m_figures) {
            figure.active = false;
            figure.drift = 20;
            figure.entry = -1;
            for (auto& actor : figure.actors) {
                DecodeAll(*actor);
                actor->SetPosition(kActorCentreX, kActorCentreY);
                actor->ShowSequence("DEFAULT", 0);
                ShowActor(*actor, false);
            }
            // State 1 is a figure waiting to be called, 0 is one roaming the floors, and 2 and up
            // is one appearing at entry spot state - 2.
            figure.state = 1;
        }
    }

    // The doors and the wall pieces.
    if (m_level > 0) {
        for (Door& door : m_doors) {
            DecodeAll(*door.actor);
            door.actor->ShowSequence("DEFAULT", 0);
            door.state = kShut;
            door.touched = false;
        }
        for (size_t i = 0; i < m_walls.size(); ++i) {
            DecodeAll(*m_walls[i]);
            // All wall pieces come from the same file, and the piece's index picks its sequence.
            // DrawHouse relies on that numbering.
            m_walls[i]->ShowSequenceIndex(uint32_t(i), 0);
            ShowActor(*m_walls[i], true);
        }
    }
    m_inDoorZone = false;

    const HouseMap& map = Map();
    // Ghosts draw from the first kRooms room polygons only, while figures may be sent to any floor
    // polygon. The tables are filled once per layout, so a new waypoint in play costs just one
    // random number.
    DrawWaypoints(m_ghostWaypoints, map.rooms, kRooms);
    DrawWaypoints(m_figureWaypoints, map.floors, map.floors.size());
}

// The order matters. SuckGhosts tests the nozzle where the last tick left it, ghosts and figures
// react to the hoover's new position, and StunHoover comes after the figures have moved, so a stun
// first holds the hoover on the next tick.
void HauntedHouseStage::PlayStep() {
    StepArmour();
    SuckGhosts();
    StepHoover();
    for (Ghost& ghost : m_ghosts) {
        StepGhost(ghost);
    }
    if (m_level == 2) {
        for (Figure& figure : m_figures) {
            StepFigure(figure);
        }
        StunHoover();
    }
    if (m_level > 0) {
        StepDoors();
    }
}

// The timer counts only while the animation stands still, so the pause comes on top of the
// animation's length. The sound belongs to the state being left and the sequence to the one being
// entered: leaving state 0 plays the banging and shows sequence 1.
void HauntedHouseStage::StepArmour() {
    if (!ActorStopped(*m_armour)) {
        return;
    }
    if (m_knightTimer > 0) {
        --m_knightTimer;
        return;
    }
    const KnightStep& step = kKnightSteps[size_t(m_knightState)];
    if (step.sound != nullptr) {
        PlayEffect(step.sound);
    }
    m_knightState = step.next;
    m_armour->ShowSequenceIndex(uint32_t(m_knightState), 0);
    // The next pause is 0 to 199 ticks.
    m_knightTimer = int32_t(NextRandom() % 200);
}

Box HauntedHouseStage::NozzleBox() const {
    return BoxOf(*m_hoover.shape);
}

// Uses the ghost's separate shape actor, not the visible ghost, so MoveGhost has to keep the two
// together.
Box HauntedHouseStage::GhostBox(int slot) const {
    return ClampToScreen(BoxOf(*m_ghosts[size_t(slot)].actors[kGhostShape]));
}

// Catches every drifting ghost whose box touches the nozzle's box grown by 110. Ghosts that are
// appearing, leaving or already caught are passed over, so none is caught twice. The score does
// not change here but in StepGhost, when the sucking animation has ended.
void HauntedHouseStage::SuckGhosts() {
    const Box nozzle = Grown(NozzleBox(), 110);
    for (int slot = 0; slot < kGhosts; ++slot) {
        Ghost& ghost = m_ghosts[size_t(slot)];
        if (ghost.state != kDrifting || !Touch(nozzle, GhostBox(slot))) {
            continue;
        }
        PlayEffect("activities/haunted/suck_up");
        ghost.state = kSuckedUp;
        ShowActor(*ghost.actors[kGhost], false);
        BaseActor& sucked = *ghost.actors[kSucked];
        Place(sucked, {m_hoover.x, m_hoover.y});
        sucked.ShowSequenceIndex(0, 0);
        ShowActor(sucked, true);
    }
}

// State 1 is stunned: the hoover keeps its place and facing, shows sequence 0 instead of 1 and
// ignores the mouse. A stun of 30 takes 30 ticks to count down and one more to return to state 0,
// so the hoover moves again on the 32nd tick after the hit.
void HauntedHouseStage::StepHoover() {
    BaseActor& hoover = *m_hoover.actor;
    BaseActor& shape = *m_hoover.shape;
    if (m_hoover.state == 1) {
        if (m_hoover.stunTimer > 0) {
            ShowStill(hoover, 0, m_hoover.facing);
            ShowStill(shape, 0, m_hoover.facing);
            ShowActor(shape, false);
            --m_hoover.stunTimer;
        } else {
            m_hoover.state = 0;
            ShowStill(hoover, 1, m_hoover.facing);
        }
        return;
    }
    const InputPoint mouse = GetMousePosition();
    const Vec from{m_hoover.x, m_hoover.y};
    const Vec mouseAt{double(mouse.x), double(mouse.y)};
    const Vec to = MoveHoover(from, mouseAt, m_hoover.reach, m_hoover.floor, Map());
    m_hoover.x = to.x;
    m_hoover.y = to.y;
    // The direction runs from the position before the move to the mouse, so the hoover turns
    // towards the pointer even where the map keeps it from getting there.
    m_hoover.facing =
        Facing(Vec2Normalise({mouseAt.x - from.x, mouseAt.y - from.y}), m_hoover.facingSteps);
    ShowStill(hoover, 1, m_hoover.facing);
    ShowStill(shape, 0, m_hoover.facing);
    Place(hoover, to);
    Place(shape, to);
    ShowActor(shape, false);
}

void HauntedHouseStage::NewGhostWaypoint(Ghost& ghost) {
    const Vec point = m_ghostWaypoints[NextRandom() % 256];
    ghost.waypointX = point.x;
    ghost.waypointY = point.y;
}

void HauntedHouseStage::NewFigureWaypoint(Figure& figure) {
    const Vec point = m_figureWaypoints[NextRandom() % 256];
    figure.waypointX = point.x;
    figure.waypointY = point.y;
}

// True means that the hoover was within 100 pixels and the ghost's turn is spent, even if
// TryGhostMove refused the step. The random turn of up to 30 degrees keeps the flight from being a
// straight line and gives a blocked ghost another direction on the next tick.
bool HauntedHouseStage::Flee(Ghost& ghost) {
    const Vec away{ghost.x - m_hoover.x, ghost.y - m_hoover.y};
    const double distance = Vec2Length(away);
    if (distance >= kFleeDistance) {
        return false;
    }
    const Vec direction = RotateDegrees(Vec2Normalise(away), Wobble());
    TryGhostMove(ghost, StepAlong({ghost.x, ghost.y}, direction, distance, ghost.drift));
    return true;
}

// Being within 20 pixels counts as arrival. The ghost then stands still for this tick, and false
// tells StepGhost that no step was tried.
bool HauntedHouseStage::TowardsWaypoint(Ghost& ghost) {
    const Vec to{ghost.waypointX - ghost.x, ghost.waypointY - ghost.y};
    const double distance = Vec2Length(to);
    if (distance <= kWaypointReached) {
        NewGhostWaypoint(ghost);
        return false;
    }
    TryGhostMove(ghost, StepAlong({ghost.x, ghost.y}, Vec2Normalise(to), distance, ghost.drift));
    return true;
}

// The position keeps its fractions while Place cuts them off for the actors. Steps of 1.5 pixels
// would otherwise lose their half every tick.
void HauntedHouseStage::MoveGhost(Ghost& ghost, Vec to) {
    ghost.x = to.x;
    ghost.y = to.y;
    Place(*ghost.actors[kGhost], to);
    Place(*ghost.actors[kGhostShape], to);
}

// Level 0 goes by polygon number: 0 is the room, 1 and 2 are its exits, and -1 is outside.
// Stepping from 0 into an exit starts the leaving animation at the old position, with state
// kLeaving for exit 1 and kLeaving + 1 for exit 2. A step outside is refused and a new waypoint
// chosen.
void HauntedHouseStage::TryGhostMove(Ghost& ghost, Vec to) {
    if (m_level > 0) {
        TryHouseMove(ghost, to);
        return;
    }
    const std::span<const Polygon> rooms = Map().rooms;
    const int next = Region(rooms, int(to.x), int(to.y));
    const int cur = Region(rooms, int(ghost.x), int(ghost.y));
    if ((next == 1 || next == 2) && cur == 0) {
        PlayEffect("activities/haunted/ghosts_exit");
        ghost.state = next == 1 ? kLeaving : kLeaving + 1;
        ShowActor(*ghost.actors[kGhost], false);
        BaseActor& leave = *ghost.actors[kLeave];
        Place(leave, {ghost.x, ghost.y});
        leave.ShowSequenceIndex(next == 1 ? 0 : 1, 0);
        ShowActor(leave, true);
    } else if (next == -1) {
        NewGhostWaypoint(ghost);
    } else {
        MoveGhost(ghost, to);
    }
}

// PassageState sorts the step by the rooms it joins: 0 is a plain move, a positive value is the
// leaving state for a passage, and anything below 0 is refused. A ghost whose own position is not
// in one of the first kRooms polygons is not moved.
void HauntedHouseStage::TryHouseMove(Ghost& ghost, Vec to) {
    const std::span<const Polygon> rooms = Map().rooms;
    const int cur = Region(rooms, int(ghost.x), int(ghost.y));
    if (cur < 0 || cur >= kRooms) {
        return;
    }
    const int next = Region(rooms, int(to.x), int(to.y));
    const int32_t passage = PassageState(cur, next);
    if (passage == 0) {
        MoveGhost(ghost, to);
        return;
    }
    if (passage > 0) {
        const IPoint offset = PassageOffset(passage);
        // Tests the far end before the ghost sets off. StepGhost later subtracts the same offset
        // without testing, so the point must lie in a room now; otherwise the ghost stays and
        // takes a new waypoint.
        const int landing =
            Region(rooms.first(kRooms), int(ghost.x) - offset.x, int(ghost.y) - offset.y);
        if (landing >= 0) {
            ghost.state = passage;
            BaseActor& leave = *ghost.actors[kLeave];
            Place(leave, {ghost.x, ghost.y});
            // Leaving states are numbered from kLeaving upwards in the order of the animation's
            // sequences.
            leave.ShowSequenceIndex(uint32_t(passage - kLeaving), 0);
            ShowActor(leave, true);
            ShowActor(*ghost.actors[kGhost], false);
            return;
        }
    }
    NewGhostWaypoint(ghost);
}

// A spot is held only while a ghost is being generated there, since StepGhost sets the entry back
// to -1 as soon as the ghost drifts.
bool HauntedHouseStage::SpotTaken(int spot) const {
    return std::any_of(m_ghosts.begin(), m_ghosts.end(),
                       [spot](const Ghost& ghost) { return ghost.entry == spot; });
}

// Stores the spot twice: in the state, so that StepGhost knows where to put the ghost, and in the
// entry, so that SpotTaken sees it. The ghost counts as present from here on, before it can be
// seen or caught.
void HauntedHouseStage::StartGenerating(Ghost& ghost, int spot) {
    BaseActor& generate = *ghost.actors[kGenerate];
    generate.ShowSequence(kGenerateSequences[size_t(spot)], 0);
    ShowActor(generate, true);
    ghost.state = kGenerated + spot;
    ghost.entry = spot;
    ++m_ghostsPresent;
}

// Called on every tick for a free slot. It prefers the entry spot farthest from the hoover, and if
// nothing can be started the slot stays free and tries again on the next tick.
void HauntedHouseStage::GenerateGhost(Ghost& ghost) {
    ShowActor(*ghost.actors[kGhost], false);
    ShowActor(*ghost.actors[kSucked], false);
    if (m_ghostsPresent >= m_maxGhosts) {
        return;
    }
    const std::span<const IPoint> spots = Map().entries;
    int farthest = 0;
    // Squared distances are enough for comparing. Starting at -1 lets the first spot win even at
    // distance 0, and of equally distant spots the first is kept.
    int64_t best = -1;
    const int hx = int(m_hoover.x);
    const int hy = int(m_hoover.y);
    for (size_t spot = 0; spot < spots.size(); ++spot) {
        const int64_t dx = spots[spot].x - hx;
        const int64_t dy = spots[spot].y - hy;
        if (dx * dx + dy * dy > best) {
            best = dx * dx + dy * dy;
            farthest = int(spot);
        }
    }
    if (!SpotTaken(farthest)) {
        StartGenerating(ghost, farthest);
        return;
    }
    // Level 0 waits for the farthest spot to come free. Other levels make three random tries,
    // which may hit the same spot more than once.
    if (m_level == 0) {
        return;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int spot = int(NextRandom() % 3);
        if (!SpotTaken(spot)) {
            StartGenerating(ghost, spot);
            return;
        }
    }
}

// A slot runs from free through generated to drifting, and from there to sucked up or leaving.
// Every change away from an animated state waits for that state's own actor to stop.
void HauntedHouseStage::StepGhost(Ghost& ghost) {
    switch (ghost.state) {
    case kDrifting:
        // Fleeing comes first; the waypoint is only followed when the hoover is far enough away.
        if (!(m_fleeOn && Flee(ghost)) && !TowardsWaypoint(ghost)) {
            NewGhostWaypoint(ghost);
        }
        return;
    case kGenerated:
    case kGenerated + 1:
    case kGenerated + 2: {
        BaseActor& generate = *ghost.actors[kGenerate];
        if (!ActorStopped(generate)) {
            return;
        }
        PlayEffect("activities/haunted/ghosts_enter");
        const IPoint spot = EntrySpotsOf(m_level)[size_t(ghost.state - kGenerated)];
        ghost.actors[kGhost]->ShowSequenceIndex(0, 0);
        MoveGhost(ghost, {double(spot.x), double(spot.y)});
        ghost.state = kDrifting;
        NewGhostWaypoint(ghost);
        ShowActor(generate, false);
        ghost.entry = -1;
        return;
    }
    case kSuckedUp: {
        BaseActor& sucked = *ghost.actors[kSucked];
        if (!ActorStopped(sucked)) {
            // The caught ghost's animation follows the hoover, which may still move while it
            // plays.
            Place(sucked, {m_hoover.x, m_hoover.y});
            return;
        }
        ghost.state = kFreeSlot;
        ShowActor(sucked, false);
        // The slot is freed and the count lowered together, so that m_ghostsPresent matches the
        // number of slots in use.
        --m_ghostsPresent;
        AddScore(-1);
        return;
    }
    case kFreeSlot:
        GenerateGhost(ghost);
        return;
    // All the leaving states end here. On level 0 the ghost is gone and frees its slot without
    // touching the score. In the house it comes out in another room: the same slot drifts on from
    // the far end of the passage, so the count stays as it is.
    default: {
        BaseActor& leave = *ghost.actors[kLeave];
        if (!ActorStopped(leave)) {
            return;
        }
        ShowActor(leave, false);
        if (m_level == 0) {
            ghost.state = kFreeSlot;
            --m_ghostsPresent;
            return;
        }
        const IPoint offset = PassageOffset(ghost.state);
        MoveGhost(ghost, {ghost.x - offset.x, ghost.y - offset.y});
        ghost.state = kDrifting;
        ShowActor(*ghost.actors[kGhost], true);
        return;
    }
    }
}

// Picks the figure itself, so the one called need not be the one whose step led here. Slot 0 is
// Ravi and slot 1 is Rerur. If the chosen slot is already active the other is tried, and a taken
// spot puts the call off to the next tick.
void HauntedHouseStage::CallFigure() {
    const uint32_t w = NextRandom();
    int slot = int(w % 2);
    if (m_figures[size_t(slot)].active) {
        slot = 1 - slot;
    }
    const int k = int(NextRandom() % 3);
    Figure& figure = m_figures[size_t(slot)];
    if (SpotTaken(k) || figure.active) {
        return;
    }
    BaseActor& appear = *figure.actors[kAppear];
    appear.ShowSequence(kAppearSequences[size_t(k)][size_t(slot)], 0);
    ShowActor(appear, true);
    // Spot 1, for example, gives state 3, and StepFigure gets the spot back as 3 - 2.
    figure.state = k + 2;
    figure.entry = k;
    figure.active = true;
    figure.who = slot;
}

// Chases a hoover nearer than 100 pixels unless it is stunned, so a figure that has just hit it
// wanders off instead of staying on top of it. Otherwise it heads for its waypoint. With drift 20
// a full step is 1 pixel.
void HauntedHouseStage::ChaseOrWander(Figure& figure) {
    const std::span<const Polygon> floors = Map().floors;
    const Vec at{figure.x, figure.y};
    const Vec toHoover{m_hoover.x - figure.x, m_hoover.y - figure.y};
    const double hooverDistance = Vec2Length(toHoover);
    Vec to;
    if (m_hoover.state != 1 && hooverDistance < kFleeDistance) {
        const Vec direction = RotateDegrees(Vec2Normalise(toHoover), Wobble());
        to = StepAlong(at, direction, hooverDistance, figure.drift);
    } else {
        const Vec toWaypoint{figure.waypointX - figure.x, figure.waypointY - figure.y};
        const double distance = Vec2Length(toWaypoint);
        if (distance <= kWaypointReached) {
            NewFigureWaypoint(figure);
            return;
        }
        to = StepAlong(at, Vec2Normalise(toWaypoint), distance, figure.drift);
    }
    // A step off the floors is dropped along with this tick's move, in a chase as well. The new
    // waypoint matters only once the figure wanders again.
    if (Region(floors, int(to.x), int(to.y)) < 0) {
        NewFigureWaypoint(figure);
        return;
    }
    figure.x = to.x;
    figure.y = to.y;
    Place(*figure.actors[kFlap], to);
    Place(*figure.actors[kFigureShape], to);
}

void HauntedHouseStage::StepFigure(Figure& figure) {
    if (figure.state == 1) {
        CallFigure();
        return;
    }
    if (figure.state == 0) {
        ChaseOrWander(figure);
        return;
    }
    BaseActor& appear = *figure.actors[kAppear];
    if (!ActorStopped(appear)) {
        return;
    }
    const IPoint spot = EntrySpotsOf(m_level)[size_t(figure.state - 2)];
    BaseActor& flap = *figure.actors[kFlap];
    flap.ShowSequenceIndex(uint32_t(figure.who), 0);
    figure.x = spot.x;
    figure.y = spot.y;
    Place(flap, {figure.x, figure.y});
    Place(*figure.actors[kFigureShape], {figure.x, figure.y});
    figure.state = 0;
    NewFigureWaypoint(figure);
    ShowActor(appear, false);
    figure.entry = -1;
}

// Tests the nozzle's plain box, not the grown one that SuckGhosts uses, so a figure must come much
// closer than a ghost. Figures still appearing cannot stun, and a hoover already stunned does not
// have its time extended.
void HauntedHouseStage::StunHoover() {
    if (m_hoover.state == 1) {
        return;
    }
    const Box nozzle = NozzleBox();
    for (const Figure& figure : m_figures) {
        if (figure.state == 0 &&
            Touch(ClampToScreen(BoxOf(*figure.actors[kFigureShape])), nozzle)) {
            m_hoover.state = 1;
            m_hoover.stunTimer = kStunTicks;
        }
    }
}

// Works in three passes: finished animations settle into open or shut, the zone under the hoover
// may open its door, and open doors are shut once the hoover is in no zone at all. A door in
// motion is left alone until its animation has stopped.
void HauntedHouseStage::StepDoors() {
    for (Door& door : m_doors) {
        door.touched = false;
        if (!ActorStopped(*door.actor)) {
            continue;
        }
        switch (door.state) {
        case kOpeningClock:
            door.state = kOpenClock;
            break;
        case kShuttingClock:
        case kShuttingAnti:
            door.state = kShut;
            break;
        case kOpeningAnti:
            door.state = kOpenAnti;
            break;
        default:
            break;
        }
    }
    m_inDoorZone = false;
    const int zone = Region(Map().triggers, int(m_hoover.x), int(m_hoover.y));
    m_hoover.doorZone = zone;
    if (zone >= 0) {
        m_inDoorZone = true;
        const DoorTrigger& trigger = kDoorTriggers[size_t(zone)];
        Door& door = m_doors[size_t(trigger.door)];
        // Only a fully shut door starts to open. One opened from its other side stays as it is, so
        // walking through does not swing it back.
        if (door.state == kShut && !door.touched) {
            PlayEffect("activities/haunted/open_door");
            door.actor->ShowSequence(trigger.sequence, 0);
            door.state = trigger.state;
            door.touched = true;
        }
    }
    // Standing in any trigger zone holds every open door, not just the zone's own.
    if (m_inDoorZone) {
        return;
    }
    for (Door& door : m_doors) {
        if (door.touched || !ActorStopped(*door.actor)) {
            continue;
        }
        // The open state remembers which way the door swung, so that it shuts by the matching
        // sequence.
        if (door.state == kOpenClock) {
            PlayEffect("activities/haunted/close_door");
            door.actor->ShowSequence("CLOSE_CLOC", 0);
            door.state = kShuttingClock;
        } else if (door.state == kOpenAnti) {
            PlayEffect("activities/haunted/close_door");
            door.actor->ShowSequence("CLOSE_ANTI", 0);
            door.state = kShuttingAnti;
        }
    }
}

void HauntedHouseStage::DrawHoover() {
    m_hoover.actor->Draw();
    m_hoover.shape->Draw();
}

namespace {

// What the house draws: a wall piece, a door or the hoover.
enum Piece : int8_t { kW0, kW1, kW2, kW3, kD0, kD1, kD2, kD3, kHoover, kEnd };
using Order = std::array<Piece, 8>;

// Pieces are drawn from left to right, so a later one covers an earlier one. Each order holds the
// hoover, all four doors and two of the four wall pieces, with kEnd as the last entry.
constexpr Order kFloor0{kW2, kD2, kHoover, kW3, kD0, kD3, kD1, kEnd};
constexpr Order kFloor1Zone4{kW1, kD2, kD3, kHoover, kW2, kD0, kD1, kEnd};
constexpr Order kFloor1{kHoover, kD3, kD2, kW2, kW1, kD0, kD1, kEnd};
constexpr Order kFloor2Zone7{kD0, kD2, kD3, kHoover, kW1, kW0, kD1, kEnd};
constexpr Order kFloor2{kD0, kD2, kW1, kD3, kHoover, kW0, kD1, kEnd};
constexpr Order kFloor3HooverFirst{kW3, kW0, kHoover, kD1, kD0, kD2, kD3, kEnd};
constexpr Order kFloor3Door1First{kW3, kW0, kD1, kHoover, kD0, kD2, kD3, kEnd};
constexpr Order kFloor3Door0First{kW3, kW0, kD0, kHoover, kD1, kD2, kD3, kEnd};
constexpr Order kFloor3HooverBeforeDoor0{kW3, kW0, kHoover, kD0, kD1, kD2, kD3, kEnd};
constexpr Order kFloor3HooverLast{kW3, kW0, kD1, kD0, kHoover, kD2, kD3, kEnd};

// True for the whole clockwise swing, including standing open and shutting again, not only while
// opening. A shut door and one swung the other way give false.
bool Opening(int32_t state) {
    return state == HauntedHouseStage::kOpeningClock ||
           state == HauntedHouseStage::kShuttingClock || state == HauntedHouseStage::kOpenClock;
}

// Decides what the hoover passes in front of. On floor 3 in zone 0, a door 0 swung clockwise is
// drawn before the hoover and so lies behind it; in any other state it is drawn after and covers
// the hoover. Zones without a case of their own, including -1 for none, take the floor's general
// order.
const Order& OrderFor(int32_t floor, int32_t zone, int32_t door0, int32_t door1) {
    switch (floor) {
    case 0:
        return kFloor0;
    case 1:
        return zone == 4 ? kFloor1Zone4 : kFloor1;
    case 2:
        return zone == 7 ? kFloor2Zone7 : kFloor2;
    default:
        break;
    }
    switch (zone) {
    case 2:
        return Opening(door1) ? kFloor3HooverFirst : kFloor3Door1First;
    case 3:
        return kFloor3HooverFirst;
    case 0:
        return Opening(door0) ? kFloor3Door0First : kFloor3HooverBeforeDoor0;
    default:
        return kFloor3HooverLast;
    }
}

} // namespace

void HauntedHouseStage::DrawHouse() {
    const Order& order =
        OrderFor(m_hoover.floor, m_hoover.doorZone, m_doors[0].state, m_doors[1].state);
    for (const Piece piece : order) {
        if (piece == kEnd) {
            return;
        }
        // This test must come before the split into walls and doors: kHoover is numbered after the
        // doors, so it would otherwise be taken for a fifth door.
        if (piece == kHoover) {
            DrawHoover();
        } else if (piece < kD0) {
            m_walls[size_t(piece)]->Draw();
        } else {
            m_doors[size_t(piece - kD0)].actor->Draw();
        }
    }
}

// The armour lies at the back and the ghosts come after the house, so they are drawn over walls
// and doors. The figures come last, on top of the ghosts.
void HauntedHouseStage::RenderPlayfield() {
    m_armour->Draw();
    if (m_shownLevel == 0) {
        DrawHoover();
    } else {
        DrawHouse();
    }
    for (Ghost& ghost : m_ghosts) {
        for (auto& actor : ghost.actors) {
            actor->Draw();
        }
    }
    if (m_shownLevel == 2) {
        for (Figure& figure : m_figures) {
            for (auto& actor : figure.actors) {
                actor->Draw();
            }
        }
    }
}

void HauntedHouseStage::FadeOutPlayfield() {
    FadeActor(*m_hoover.actor, false);
    for (Ghost& ghost : m_ghosts) {
        for (auto& actor : ghost.actors) {
            FadeActor(*actor, false);
        }
    }
    FadeActor(*m_armour, false);
}

// FadeOutPlayfield starts its fades together, and the armour, which is there on every level,
// stands for them all.
bool HauntedHouseStage::PlayfieldFading() const {
    return ActorFading(*m_armour);
}

// Goes through doors, walls and figures on every level, since resetting an empty pointer does
// nothing. The hoover's pointer is empty afterwards, which is why Update tests it before asking
// about its fade.
void HauntedHouseStage::ReleaseObjects() {
    m_hoover.actor.reset();
    m_hoover.shape.reset();
    m_armour.reset();
    for (Ghost& ghost : m_ghosts) {
        for (auto& actor : ghost.actors) {
            actor.reset();
        }
    }
    for (Figure& figure : m_figures) {
        for (auto& actor : figure.actors) {
            actor.reset();
        }
    }
    for (Door& door : m_doors) {
        door.actor.reset();
    }
    for (auto& wall : m_walls) {
        wall.reset();
    }
}
