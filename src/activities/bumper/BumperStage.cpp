/*
 * Runs the bumper car levels on top of the rules in BumperRules. PreloadLevel creates the actors
 * and places the cars, LayOutLevel resets the play state, and PlayStep then advances one tick; the
 * later calls use the actors without checking that they exist, so preloading must come first. Car
 * positions live in m_cars and are copied to the actors after each move or push. m_ballsUp has to
 * equal the number of active balloons, because filling the grid and choosing targets both rely on
 * it. Rendering only reads this state.
 */
#include "activities/bumper/BumperStage.h"

#include "GSI/Backdrop.h"
#include "activities/ActivityActors.h"
#include "core/Random.h"
#include "input/InputDevices.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace bumper;

namespace {

constexpr ActivityInfo kBumperInfo{
    .type = kBumperCars,
    .music = "music\\bumpers1s",
    .clickMap = kActivityClickMap,
    .scoreIcon = "data/gfx/bumper/scoreicon.gas",
    .clock = true,
    .score = true,
    .pointerInIntro = false,
};

struct BumperLevel {
    ActivityLevel setting;
    const char* lights;
    // The number of balloons PutUpBalloons tries to keep on the grid at once.
    int32_t balloonsUp;
};

// Indexed by a level that counts from 0, so m_level 1 has the throwers and m_level 2 the rival
// cars. The last level shares the second one's backdrop and lights.
constexpr std::array<BumperLevel, kActivityLevels> kLevels{{
    {{"data/gfx/bumper/level1/bg.png", 30000, 25, 25}, "data/gfx/bumper/level1/lights_lev1.gas", 4},
    {{"data/gfx/bumper/level2/bg.png", 30000, 25, 25}, "data/gfx/bumper/level2/lights_lev2.gas", 6},
    {{"data/gfx/bumper/level2/bg.png", 45000, 20, 20}, "data/gfx/bumper/level2/lights_lev2.gas", 2},
}};

// The index is a balloon's colour. PutUpBalloons draws it with a mask of 3, which fits only
// because there are exactly four files.
constexpr std::array<const char*, 4> kBalloonFiles{
    "data/gfx/bumper/balloonb.gas", "data/gfx/bumper/balloong.gas", "data/gfx/bumper/balloono.gas",
    "data/gfx/bumper/balloonp.gas"};

struct CarSetting {
    const char* file;
    Vec start;
    float speed; // single precision, as the game's constants
};
constexpr std::array<CarSetting, BumperStage::kCars> kCarSettings{{
    {"data/gfx/bumper/car.gas", {320, 240}, 0.1f},
    {"data/gfx/bumper/andycar.gas", {213, 240}, 0.09f},
    {"data/gfx/bumper/sandycar.gas", {426, 240}, 0.08f},
}};

// Thrower and splat entries: Ravi, Rerur, the five ice creams, the five flosses.
constexpr std::array<const char*, BumperStage::kThrowEntries> kThrownFiles{
    "data/gfx/bumper/andythrow.gas", "data/gfx/bumper/sandythrow.gas",
    "data/gfx/bumper/ice1.gas",      "data/gfx/bumper/ice2.gas",
    "data/gfx/bumper/ice3.gas",      "data/gfx/bumper/ice4.gas",
    "data/gfx/bumper/ice5.gas",      "data/gfx/bumper/floss1.gas",
    "data/gfx/bumper/floss2.gas",    "data/gfx/bumper/floss3.gas",
    "data/gfx/bumper/floss4.gas",    "data/gfx/bumper/floss5.gas"};
constexpr const char* kPumpFile = "data/gfx/bumper/pump.gas";

// The pairs of cars that can bump, with how far each is put from the other.
struct Pair {
    // Indices into m_cars. PushApart moves the second car first, so the order within a pair
    // matters.
    int first;
    int second;
    double secondGap; // plus the second car's speed when added
    bool secondSpeed; // secondGap includes the second car's speed
    double firstGap;  // plus the car's own speed named by firstSpeedOf
    int firstSpeedOf;
};
// The order must match m_bounced, which is indexed alongside. For the first pair the gaps come to
// 40 and 42 + 0.09, so the cars end just beyond kTouchDistance and normally no longer touch on the
// next tick.
constexpr std::array<Pair, 3> kPairs{{
    {0, 1, 40, false, 42, 1},
    {0, 2, 40, false, 42, 2},
    {1, 2, 45, true, 45, 1},
}};

// The sort key of a drawn sprite: the lower edge of its current frame.
int32_t Depth(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    // Without a frame there is no size to add, so the actor's own y serves as the key.
    if (sprite == nullptr || sprite->m_frame == kGas2NoFrame) {
        return actor.m_y;
    }
    const GSI_FrameInfo& info = sprite->Animation()->FrameInfo(uint16_t(sprite->m_frame));
    return actor.m_y + info.yOffsetA + info.yOffsetB + info.height / 2;
}

} // namespace

BumperStage::BumperStage(int32_t level) : ActivityStage(kBumperInfo, level) {
    m_typeId = kBumperCars;
    m_level = level;
}

const ActivityLevel& BumperStage::LevelSetting(int32_t level) const {
    // The level must be 0 to 2, since it indexes the table directly.
    return kLevels[size_t(level)].setting;
}

// Makes what all levels share: four actors for each of the 100 cells, the cars, the throwers with
// their splats, and the pump. The lights are left to PreloadLevel because their file depends on
// the level.
void BumperStage::MakeObjects() {
    for (Balloon& balloon : m_balloons) {
        for (size_t colour = 0; colour < kBalloonFiles.size(); ++colour) {
            LoadActor(balloon.actors[colour], kBalloonFiles[colour]);
        }
    }
    for (int car = 0; car < kCars; ++car) {
        LoadActor(m_carActors[size_t(car)], kCarSettings[size_t(car)].file);
    }
    for (int entry = 0; entry < kThrowEntries; ++entry) {
        LoadActor(m_thrown[size_t(entry)].actor, kThrownFiles[size_t(entry)]);
    }
    LoadActor(m_scenery[1].actor, kPumpFile);
    m_made = true;
}

void BumperStage::PreloadLevel() {
    // The shared actors are made once and kept from level to level; only ReleaseObjects clears the
    // flag. This has to come first, as the code below dereferences them.
    if (!m_made) {
        MakeObjects();
    }
    // Each level lays its objects out again.
    LoadActor(m_scenery[0].actor, kLevels[size_t(m_level)].lights);
    for (Balloon& balloon : m_balloons) {
        for (auto& actor : balloon.actors) {
            RegisterPreload(*actor, false);
        }
    }
    // The rivals' cars are shown and registered only on the last level; elsewhere just the
    // player's car is prepared.
    const int cars = m_level == 2 ? kCars : 1;
    for (int car = 0; car < cars; ++car) {
        BaseActor& actor = *m_carActors[size_t(car)];
        const Vec start = kCarSettings[size_t(car)].start;
        // For the rivals this is the only place that sets the starting position. LayOutLevel puts
        // the player back at the start but gives the others just a target.
        m_cars[size_t(car)].x = start.x;
        m_cars[size_t(car)].y = start.y;
        actor.SetPosition(int32_t(start.x), int32_t(start.y));
        actor.ShowSequenceIndex(0, 0);
        FadeActor(actor, true);
        RegisterPreload(actor, false);
    }
    for (Scenery& scenery : m_scenery) {
        scenery.active = true;
        RegisterPreload(*scenery.actor, false);
    }
    BaseActor& pump = *m_scenery[1].actor;
    if (pump.Sprite()) {
        pump.Sprite()->Animation()->LoadSequence(0U);
    }
    pump.ShowSequenceIndex(0, 0);
    FadeActor(pump, true);
    // Throwers and splats are used on this level alone, so the others do not register them.
    if (m_level == 1) {
        for (Thrown& thrown : m_thrown) {
            RegisterPreload(*thrown.actor, false);
        }
    }
}

void BumperStage::LayOutLevel() {
    SetBackdrop(CurrentLevel().backdrop);
    for (Balloon& balloon : m_balloons) {
        // Clearing every balloon here goes with setting m_ballsUp to 0 below; one without the
        // other would break the count.
        balloon.active = false;
        balloon.state = kNone;
    }
    for (auto& actor : m_balloons[0].actors) {
        DecodeAll(*actor);
    }
    for (Balloon& balloon : m_balloons) {
        for (auto& actor : balloon.actors) {
            // The centre is only a resting place: PutUpBalloons moves an actor to its spot when
            // its balloon comes up.
            actor->SetPosition(kActorCentreX, kActorCentreY);
            actor->ShowSequence("DEFAULT", 0);
        }
    }
    for (int index = 0; index < kCars; ++index) {
        Car& car = m_cars[size_t(index)];
        BaseActor& actor = *m_carActors[size_t(index)];
        // An inactive car is neither driven nor drawn. Its actor still exists, because MakeObjects
        // loads all three.
        if (index > 0 && m_level != 2) {
            car.active = false;
            continue;
        }
        DecodeAll(actor);
        actor.ShowSequence("DEFAULT", 0);
        car.active = true;
        car.stuck = car.spinning = false;
        car.speed = double(kCarSettings[size_t(index)].speed);
        car.heading = 0;
        if (index == kPlayer) {
            // No target is set for the player, since PlayStep takes it from the mouse before every
            // drive.
            car.x = kCarSettings[0].start.x;
            car.y = kCarSettings[0].start.y;
        } else {
            // A random x from 160 to 479: the remainder 0..639 is halved to 0..319 and then
            // shifted. With y at 240 the rivals first drive along the middle of the arena.
            car.targetX = double((NextRandom() % 640) / 2 + 160);
            car.targetY = 240;
        }
        PlaceCarActor(index);
    }
    for (Scenery& scenery : m_scenery) {
        DecodeAll(*scenery.actor);
        scenery.actor->ShowSequence("DEFAULT", 0);
        scenery.actor->ShowSequenceIndex(0, 0);
    }
    m_lightsTimer = 20;
    m_lightsToggle = 0;
    m_maxBallsUp = kLevels[size_t(m_level)].balloonsUp;
    for (int entry = 0; entry < kThrowEntries; ++entry) {
        Thrown& thrown = m_thrown[size_t(entry)];
        thrown.active = false;
        thrown.throwState = 0;
        // The reset above runs on every level, so nothing thrown earlier stays active; the sprites
        // are prepared only where they are used.
        if (m_level != 1) {
            continue;
        }
        BaseActor& actor = *thrown.actor;
        DecodeAll(actor);
        actor.ShowSequence("DEFAULT", 0);
        if (GSI_CSprite* sprite = actor.Sprite()) {
            // The two throwers stand in view from the start, while a splat stays hidden until its
            // throw is over. Stopping the sprite leaves a thrower still until RunThrowers starts a
            // sequence.
            sprite->m_visible = entry < kFirstSplat;
            sprite->Stop();
        }
        if (entry < kFirstSplat) {
            thrown.active = true;
            FadeActor(actor, true);
        }
    }
    // Counted down once a tick, so the first throw is tried on the tenth.
    m_throwTimer = 10;
    m_ballsUp = 0;
    m_bounced = {};
}

// Copies a car's state to its actor. The heading serves directly as the frame number, so it must
// stay within 0..63 and the car's frames must follow the order of the headings.
void BumperStage::PlaceCarActor(int index) {
    const Car& car = m_cars[size_t(index)];
    BaseActor& actor = *m_carActors[size_t(index)];
    actor.SetPosition(int32_t(car.x), int32_t(car.y));
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->SetFrame(uint32_t(car.heading));
    }
}

// The height of the frame now shown, which changes as the car turns. With no frame it is 0, and
// MoveCar then lets the car's centre go right up to the top and bottom walls.
int BumperStage::FrameHeight(int index) const {
    const GSI_CSprite* sprite = m_carActors[size_t(index)]->Sprite();
    if (sprite == nullptr || sprite->m_frame == kGas2NoFrame) {
        return 0;
    }
    return sprite->Animation()->FrameInfo(uint16_t(sprite->m_frame)).height;
}

void BumperStage::PlayStep() {
    const InputPoint mouse = GetMousePosition();
    StepLights();
    Car& player = m_cars[kPlayer];
    // Posts and walls are applied before driving, so each move starts from an allowed place. This
    // also brings back an x that the previous move took past a side wall.
    const Vec kept = ApplyPosts({std::trunc(player.x), std::trunc(player.y)});
    player.x = kept.x;
    player.y = kept.y;
    player.targetX = mouse.x;
    player.targetY = mouse.y;
    DriveCar(kPlayer);
    if (m_level == 1) {
        RunThrowers();
        // Runs after the player has driven, so a splat entered on this tick changes the driving
        // from the next one.
        CheckSplats();
    }
    if (m_level == 2) {
        for (int index = 1; index < kCars; ++index) {
            Car& car = m_cars[size_t(index)];
            const Vec out = ApplyPosts({car.x, car.y});
            car.x = out.x;
            car.y = out.y;
            DriveCar(index);
            RetargetCar(index);
        }
        // Waits until all the cars have moved, so that each pair is tested on positions from the
        // same tick.
        BounceCars();
    }
    // New balloons come up before the burst checks. The player's pass makes them ready, so on the
    // last level a rival's pass can burst one on the very tick it appears.
    PutUpBalloons();
    BurstBalloons(kPlayer, kHitRadius);
    if (m_level == 2) {
        BurstBalloons(1, kHitRadius);
        BurstBalloons(2, kHitRadius);
    }
}

void BumperStage::StepLights() {
    if (--m_lightsTimer > 0) {
        return;
    }
    m_lightsToggle = m_lightsToggle == 0 ? 1 : 0;
    // The next change comes after 20 to 39 ticks.
    m_lightsTimer = 20 + int32_t(NextRandom() % 20);
    m_scenery[0].actor->ShowSequenceIndex(m_lightsToggle == 1 ? 0 : 1, 0);
}

void BumperStage::DriveCar(int index) {
    MoveCar(m_cars[size_t(index)], FrameHeight(index));
    PlaceCarActor(index);
}

// Keeps a rival heading for one target until it is within kHitRadius, then draws another active
// balloon at random. The old target stays even if a different car has burst its balloon meanwhile.
void BumperStage::RetargetCar(int index) {
    Car& car = m_cars[size_t(index)];
    // With no balloon up the car makes for the middle. Returning here also keeps the remainder
    // below from dividing by zero.
    if (m_ballsUp <= 0) {
        car.targetX = kArenaMiddle.x;
        car.targetY = kArenaMiddle.y;
        return;
    }
    const double dx = std::trunc(car.targetX) - std::trunc(car.x);
    const double dy = std::trunc(car.targetY) - std::trunc(car.y);
    if (std::sqrt(dx * dx + dy * dy) >= kHitRadius) {
        return;
    }
    int n = int(NextRandom() % uint32_t(m_ballsUp));
    Vec target = kArenaMiddle;
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            const int cell = column + kGridSize * row;
            // n counts down on active cells only, because the test before it fails first on empty
            // ones. With two balloons up and n = 1, the first is passed over and the second is
            // taken.
            if (m_balloons[size_t(cell)].active && n-- == 0) {
                target = BalloonSpot(cell);
                // Moves the outer loop to its limit, so that both loops end once the break has
                // left the inner one.
                column = kGridSize;
                break;
            }
        }
    }
    car.targetX = target.x;
    car.targetY = target.y;
}

// Goes through the pairs in order, and a push takes effect at once: a car moved by one pair is
// tested at its new place in the next.
void BumperStage::BounceCars() {
    for (size_t p = 0; p < kPairs.size(); ++p) {
        const Pair& pair = kPairs[p];
        Car& first = m_cars[size_t(pair.first)];
        Car& second = m_cars[size_t(pair.second)];
        if (!Touching(first, second)) {
            // Re-arms the sound. The effect plays when contact begins and stays silent while the
            // pair keeps touching on later ticks.
            m_bounced[p] = false;
            continue;
        }
        if (!m_bounced[p]) {
            PlayEffect("activities/bumper/bounce");
        }
        m_bounced[p] = true;
        const double secondGap = pair.secondGap + (pair.secondSpeed ? second.speed : 0);
        const double firstGap = pair.firstGap + m_cars[size_t(pair.firstSpeedOf)].speed;
        PushApart(first, second, secondGap, firstGap);
        // PushApart changes only the car data, so both actors have to be moved to match.
        PlaceCarActor(pair.first);
        PlaceCarActor(pair.second);
    }
}

void BumperStage::RunThrowers() {
    if (--m_throwTimer <= 0) {
        // One draw picks both thrower and splat: 0..4 are ice creams from kThrowerRerur, 5..9
        // flosses from kThrowerRavi. A draw of 7 gives kThrowerRavi and entry 9, the third floss.
        const int k = int(NextRandom() % 10);
        Thrown& thrower = m_thrown[size_t(k < 5 ? kThrowerRerur : kThrowerRavi)];
        Thrown& splat = m_thrown[size_t(k + kFirstSplat)];
        // A busy thrower or a splat already on the floor wastes the attempt, and the timer starts
        // again at 10 to 19 ticks. Splats stay for the rest of the level, so each is thrown at
        // most once.
        if (thrower.throwState == 0 && !splat.active) {
            PlayEffect(k < 5 ? "activities/bumper/rerur_throw" : "activities/bumper/ravi_throw");
            thrower.actor->ShowSequence("DEFAULT", 0);
            thrower.throwState = 1;
            // Remembered because the splat appears only when the throwing sequence has ended, some
            // ticks later.
            thrower.throwTarget = k + kFirstSplat;
        }
        m_throwTimer = 10 + int32_t(NextRandom() % 10);
    }
    for (const int entry : {kThrowerRavi, kThrowerRerur}) {
        Thrown& thrower = m_thrown[size_t(entry)];
        // Each thrower goes from idle to throwing to returning and back, moving on when its
        // sequence stops. The splat is shown at the end of the throw, together with the start of
        // the return.
        if (thrower.throwState == 1 && ActorStopped(*thrower.actor)) {
            Thrown& splat = m_thrown[size_t(thrower.throwTarget)];
            splat.active = true;
            if (GSI_CSprite* sprite = splat.actor->Sprite()) {
                sprite->m_visible = true;
            }
            splat.actor->ShowSequence("DEFAULT", 0);
            thrower.actor->ShowSequence("BACK", 0);
            thrower.throwState = 2;
        } else if (thrower.throwState == 2 && ActorStopped(*thrower.actor)) {
            thrower.throwState = 0;
        }
    }
}

void BumperStage::CheckSplats() {
    Car& player = m_cars[kPlayer];
    // The flags are worked out afresh each tick, so leaving a patch ends its effect. The old
    // values are kept to play a sound on entering a patch and not on each tick inside it.
    const bool wasStuck = player.stuck;
    const bool wasSpinning = player.spinning;
    player.stuck = player.spinning = false;
    for (int entry = kFirstSplat; entry < kThrowEntries; ++entry) {
        const Thrown& splat = m_thrown[size_t(entry)];
        const SplatZone& zone = kSplatZones[size_t(entry - kFirstSplat)];
        // A splat has no effect until its own sequence has stopped, even if the car is already
        // inside its zone.
        if (!splat.active || !ActorStopped(*splat.actor) ||
            !InZone(zone, int(player.x), int(player.y))) {
            continue;
        }
        if (zone.ice) {
            player.spinning = true;
            if (!wasSpinning) {
                PlayEffect("activities/bumper/spinner");
            }
        } else {
            player.stuck = true;
            if (!wasStuck) {
                PlayEffect("activities/bumper/stuck");
            }
        }
    }
}

void BumperStage::PutUpBalloons() {
    // Tries at most m_maxBallsUp cells a tick. A cell already in use costs an attempt, so the grid
    // may stay short until a later tick, but the loop cannot run on.
    for (int attempt = 0; attempt < m_maxBallsUp && m_ballsUp < m_maxBallsUp; ++attempt) {
        const int column = int(NextRandom() % kGridSize);
        const int row = int(NextRandom() % kGridSize);
        Balloon& balloon = m_balloons[size_t(column + kGridSize * row)];
        if (balloon.active) {
            continue;
        }
        balloon.active = true;
        balloon.colour = int32_t(NextRandom() & 3);
        balloon.state = kAppeared;
        const Vec spot = BalloonSpot(column + kGridSize * row);
        balloon.x = spot.x;
        balloon.y = spot.y;
        BaseActor& actor = *balloon.actors[size_t(balloon.colour)];
        actor.SetPosition(int32_t(spot.x), int32_t(spot.y));
        // Restarts the default sequence, since the same actor may have been left at the end of POP
        // by an earlier balloon.
        actor.ShowSequence("DEFAULT", 0);
        ++m_ballsUp;
    }
}

// Moves each active balloon through its states: appeared, waiting, bursting, then free. The sound
// of its appearance and the release of its cell do not depend on the car, so whichever car's pass
// comes first does them.
void BumperStage::BurstBalloons(int index, int radius) {
    const Car& car = m_cars[size_t(index)];
    for (int column = 0; column < kGridSize; ++column) {
        for (int row = 0; row < kGridSize; ++row) {
            Balloon& balloon = m_balloons[size_t(column + kGridSize * row)];
            if (!balloon.active) {
                continue;
            }
            BaseActor& actor = *balloon.actors[size_t(balloon.colour)];
            if (balloon.state == kAppeared) {
                PlayEffect("activities/bumper/blow_up");
                balloon.state = kWaiting;
            } else if (balloon.state == kWaiting) {
                const double dx = std::trunc(car.x) - std::trunc(balloon.x);
                const double dy = std::trunc(car.y) - std::trunc(balloon.y);
                if (std::sqrt(dx * dx + dy * dy) < radius) {
                    PlayEffect("activities/bumper/bang1");
                    actor.ShowSequence("POP", 0);
                    balloon.state = kBursting;
                    // Only the player's hits lower the counter. A rival's hit merely takes the
                    // balloon away.
                    if (index == kPlayer) {
                        AddScore(-1);
                    }
                }
            } else if (balloon.state == kBursting && ActorStopped(actor)) {
                balloon.state = kNone;
                balloon.active = false;
                // The balloon keeps its place in the count until POP has finished, so no
                // replacement comes up during the burst.
                --m_ballsUp;
            }
        }
    }
}

// Draws from back to front: scenery and thrown things lie flat beneath, while balloons and cars
// are sorted among themselves by depth.
void BumperStage::RenderPlayfield() {
    for (const Scenery& scenery : m_scenery) {
        if (scenery.active) {
            scenery.actor->Draw();
        }
    }
    for (const Thrown& thrown : m_thrown) {
        if (thrown.active) {
            thrown.actor->Draw();
        }
    }
    // The levels stay far below 30 entries: six balloons and one car at most, or two balloons and
    // three cars.
    std::array<BaseActor*, 30> sorted{};
    size_t count = 0;
    for (const Balloon& balloon : m_balloons) {
        if (balloon.active && count < sorted.size()) {
            sorted[count++] = balloon.actors[size_t(balloon.colour)].get();
        }
    }
    for (int index = 0; index < kCars; ++index) {
        if (m_cars[size_t(index)].active && count < sorted.size()) {
            sorted[count++] = m_carActors[size_t(index)].get();
        }
    }
    if (count == 0 || count >= sorted.size()) {
        return;
    }
    // A stable exchange sort: lower objects are drawn over higher ones.
    for (size_t pass = 1; pass < count; ++pass) {
        for (size_t i = 0; i + pass < count; ++i) {
            // Only a strictly greater key swaps. Balloons were added before cars, so at equal
            // depth a car is drawn over a balloon.
            if (Depth(*sorted[i]) > Depth(*sorted[i + 1])) {
                std::swap(sorted[i], sorted[i + 1]);
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        sorted[i]->Draw();
    }
}

void BumperStage::FadeOutPlayfield() {
    for (Balloon& balloon : m_balloons) {
        for (auto& actor : balloon.actors) {
            FadeActor(*actor, false);
        }
        balloon.active = false;
    }
    // Goes with clearing the active flags above, which keeps the count true.
    m_ballsUp = 0;
    if (m_level - 1 == 1) {
        for (Thrown& thrown : m_thrown) {
            FadeActor(*thrown.actor, false);
        }
    }
    FadeActor(*m_carActors[kPlayer], false);
    FadeActor(*m_scenery[1].actor, false);
}

bool BumperStage::PlayfieldFading() const {
    // The player's car stands for the whole playfield, as it is present on every level and
    // FadeOutPlayfield always fades it.
    return ActorFading(*m_carActors[kPlayer]);
}

void BumperStage::ReleaseObjects() {
    for (Balloon& balloon : m_balloons) {
        for (auto& actor : balloon.actors) {
            actor.reset();
        }
        balloon.active = false;
    }
    for (auto& actor : m_carActors) {
        actor.reset();
    }
    for (Thrown& thrown : m_thrown) {
        thrown.actor.reset();
        thrown.active = false;
    }
    for (Scenery& scenery : m_scenery) {
        scenery.actor.reset();
        scenery.active = false;
    }
    // Makes the next PreloadLevel build the shared actors again; without it that call would
    // dereference the pointers just emptied.
    m_made = false;
}
