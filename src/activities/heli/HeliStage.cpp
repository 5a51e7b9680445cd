/*
 * Runs the scene tick by tick: PlayStep moves the helicopter towards the mouse, sails the tugs,
 * runs the boat on the levels that have it and then works the hook. The hook is a small state
 * machine driven by LowerHook and HookCycle, and m_carrying is how HookBags tells the next
 * HookCycle that a bag was caught. Tugs and boat share four lanes: m_laneBusy keeps two tugs
 * apart, and m_boatLane keeps new tugs out of the boat's. PreloadLevel has to run before
 * LayOutLevel. After ReleaseObjects the actors are gone, and RenderPlayfield tests m_made for
 * that.
 */
#include "activities/heli/HeliStage.h"

#include "GSI/Backdrop.h"
#include "activities/ActivityActors.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "input/MouseControl.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>

using namespace heli;

namespace {

constexpr ActivityInfo kHeliInfo{
    .type = kHelicopter,
    .music = "music\\helic1s",
    .clickMap = kActivityClickMap,
    .scoreIcon = "data/gfx/heli/bag-score.gas",
    .clock = true,
    .score = true,
    .pointerInIntro = false,
};

constexpr std::array<ActivityLevel, kActivityLevels> kLevels{{
    {"data/gfx/heli/backdrop.png", 60000, 15, 15},
    {"data/gfx/heli/backdrop.png", 60000, 15, 15},
    {"data/gfx/heli/backdrop.png", 60000, 15, 15},
}};

constexpr std::array<const char*, HeliStage::kParts> kPartFiles{
    "data/gfx/heli/heli.gas", "data/gfx/heli/prop.gas",   "data/gfx/heli/chain.gas",
    "data/gfx/heli/hook.gas", "data/gfx/heli/hookup.gas", "data/gfx/heli/shadow.gas"};
constexpr const char* kTugFile = "data/gfx/heli/level1/tug.gas";
constexpr const char* kSinkFile = "data/gfx/heli/level3/sink.gas";
constexpr const char* kBagFile = "data/gfx/heli/level1/bag.gas";
constexpr const char* kBoatFile = "data/gfx/heli/level3/ravi.gas";
constexpr const char* kBoardBackdrop = "data/gfx/Localisation/board.png";
constexpr uint32_t kHookWaitMs = 2000;
constexpr int kNoClickArea = 36;

void SetStep(BaseActor& actor, int32_t step) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        // A negative step would turn into a huge frame number when made unsigned.
        sprite->SetFrame(uint32_t(std::max(step, 0)));
    }
}

bool Shown(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite != nullptr && sprite->m_visible;
}

} // namespace

HeliStage::HeliStage(int32_t level) : ActivityStage(kHeliInfo, level) {}

const ActivityLevel& HeliStage::LevelSetting(int32_t level) const {
    return kLevels[size_t(level)];
}

void HeliStage::MakeObjects() {
    for (int part = 0; part < kParts; ++part) {
        LoadActor(m_parts[size_t(part)], kPartFiles[size_t(part)]);
    }
    for (Tug& tug : m_tugs) {
        LoadActor(tug.tug, kTugFile);
        LoadActor(tug.bagA, kBagFile);
        LoadActor(tug.bagB, kBagFile);
    }
    m_made = true;
}

void HeliStage::PreloadLevel() {
    if (!m_made) {
        MakeObjects();
    }
    for (const int part : {kBody, kRotor, kShadow}) {
        BaseActor& actor = *m_parts[size_t(part)];
        actor.SetPosition(kActorCentreX, kActorCentreY);
        if (GSI_CSprite* sprite = actor.Sprite()) {
            sprite->Animation()->LoadSequence("DEFAULT");
        }
        actor.ShowSequence("DEFAULT", 0);
        FadeActor(actor, true);
    }
    m_x = kActorCentreX;
    m_y = kActorCentreY;
    for (int part = 0; part < kParts; ++part) {
        const bool seen = part == kBody || part == kRotor || part == kShadow;
        RegisterPreload(*m_parts[size_t(part)], seen);
    }
    for (Tug& tug : m_tugs) {
        RegisterPreload(*tug.tug, false);
        RegisterPreload(*tug.bagA, false);
        RegisterPreload(*tug.bagB, false);
        if (Boating()) {
            LoadActor(tug.sinking, kSinkFile);
            RegisterPreload(*tug.sinking, false);
        }
    }
    if (Boating()) {
        // Ravi's boat has no "DEFAULT"; it is shown when it sets out.
        LoadActor(m_boat, kBoatFile, SPRITE_SHOW);
        RegisterPreload(*m_boat, false);
    }
}

void HeliStage::LayOutLevel() {
    for (const int part : {kBody, kRotor, kChain, kHook, kHookUp, kShadow}) {
        BaseActor& actor = *m_parts[size_t(part)];
        DecodeAll(actor);
        actor.SetPosition(kActorCentreX, kActorCentreY);
        actor.ShowSequence("DEFAULT", 0);
        ShowActor(actor, part != kChain && part != kHook && part != kHookUp);
    }
    for (Tug& tug : m_tugs) {
        for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
            DecodeAll(*actor);
        }
        tug.tug->ShowSequence("DEFAULT", 0);
        ShowActor(*tug.tug, Boating());
        if (Boating()) {
            DecodeAll(*tug.sinking);
        }
        tug.fromLeft = 0;
        tug.bags = 3;
    }
    if (Boating()) {
        DecodeAll(*m_boat);
    }
    m_parts[kRotor]->ShowSequence("DEFAULT", 0);
    m_laneBusy = {};
    for (Tug& tug : m_tugs) {
        tug.afloat = 0;
        // A random wait of 0 to 19 ticks keeps the tugs from all setting out together.
        tug.waitTicks = int32_t(NextRandom() % 20);
        tug.lane = -1;
        // Far outside the screen, so a tug left visible by ShowActor above is not seen while it
        // waits.
        tug.tugX = kParkedX * kOne;
        tug.tugY = kParkedY;
        PlaceTug(tug);
        tug.hit = 0;
        if (tug.sinking) {
            ShowActor(*tug.sinking, false);
        }
    }
    if (Boating()) {
        m_boat->SetPosition(kFromRightX, -500);
        m_boatRunning = 0;
    }
    // Taken from the frame, so it needs the position and sequence set at the top of this method.
    // From here on m_x and m_y start at the middle of the body's picture.
    const Box body = ActorFrameBox(*m_parts[kBody]);
    m_x = (body.left + body.right) / 2;
    m_y = (body.top + body.bottom) / 2;
    m_turn = kAhead;
    m_hookState = kHookRaised;
    m_carrying = 0;
}

// The order matters at the end: HookCycle settles the hook's state before HookBags looks for a
// bag, so a catch is acted on in the next tick, when HookCycle hides the hook and starts the lift.
void HeliStage::PlayStep() {
    FlyStep();
    TurnStep();
    SailTugs();
    if (Boating()) {
        RunBoat();
    }
    int area = 0;
    const CMouseControl* map = PlayerActor::ClickMapController();
    if (map != nullptr && map->ClickedOverArea(area) && area != 0 && area != kNoClickArea) {
        LowerHook();
    }
    HookCycle();
    HookBags();
}

void HeliStage::PlaceHelicopter() {
    // All the parts share one position, the hidden ones too, so the hook is already in place when
    // it is shown.
    for (auto& part : m_parts) {
        part->SetPosition(int32_t(m_x), int32_t(m_y));
    }
}

void HeliStage::FlyStep() {
    const InputPoint mouse = GetMousePosition();
    const Box body = ActorFrameBox(*m_parts[kBody]);
    const Flight next = Fly({m_x, m_y}, mouse.x, mouse.y, body.bottom - body.top);
    // Kept as doubles because a step can be as small as 0.2 pixel, which whole numbers would lose.
    m_x = next.x;
    m_y = next.y;
    PlaceHelicopter();
}

void HeliStage::TurnStep() {
    BaseActor& body = *m_parts[kBody];
    // A turn that is still playing is not cut short; m_turn already names the facing it ends with.
    if (!ActorStopped(body)) {
        return;
    }
    const Box box = ActorFrameBox(body);
    const TurnChange change = NextTurn(m_turn, (box.left + box.right) / 2, GetMousePosition().x);
    if (change.sequence >= 0) {
        body.ShowSequence(kBodySequences[size_t(change.sequence)], 0);
        m_turn = change.turn;
    }
}

void HeliStage::PlaceTug(Tug& tug) {
    const int32_t x = tug.tugX >> 16;
    for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
        actor->SetPosition(x, tug.tugY);
    }
}

void HeliStage::SailTugs() {
    for (Tug& tug : m_tugs) {
        // A bag taken last tick raises the cap, and the tug then speeds up to it by 1024 a tick,
        // which makes 64 ticks for each further pixel per tick.
        tug.speedCap = SpeedCap(tug.bags);
    }
    for (Tug& tug : m_tugs) {
        if (tug.afloat != 0) {
            tug.tugSpeed = std::min(tug.speedCap, tug.tugSpeed + tug.accel);
            tug.tugX += tug.fromLeft != 0 ? tug.tugSpeed : -tug.tugSpeed;
            PlaceTug(tug);
            const GSI_CSprite* sprite = tug.tug->Sprite();
            const int32_t step = WaveStep(tug.tugSpeed, sprite ? sprite->StepCount() : 0);
            for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
                SetStep(*actor, step);
            }
            if (OffScreen(ActorFrameBox(*tug.tug))) {
                RetireTug(tug);
            }
            continue;
        }
        if (tug.waitTicks > 0) {
            --tug.waitTicks;
            continue;
        }
        tug.fromLeft = int32_t(NextRandom() % 2);
        const int32_t lane = int32_t(NextRandom() % kLanes);
        // A taken lane costs a new wait of 0 to 19 ticks. When the boat is in the lane no wait is
        // set, so the tug draws side and lane again on the next tick.
        if (m_laneBusy[size_t(lane)] != 0) {
            tug.waitTicks = int32_t(NextRandom() % 20);
        } else if (!(Boating() && m_boatRunning != 0 && m_boatLane == lane)) {
            tug.lane = lane;
            LaunchTug(tug);
        }
    }
}

void HeliStage::LaunchTug(Tug& tug) {
    m_laneBusy[size_t(tug.lane)] = 1;
    tug.speedCap = 2 * kOne;
    tug.tugSpeed = 0;
    tug.accel = kAccel;
    tug.tugX = (tug.fromLeft != 0 ? kFromLeftX : kFromRightX) * kOne;
    tug.tugY = kLaneY[size_t(tug.lane)];
    PlaceTug(tug);
    tug.hit = 0;
    tug.tug->ShowSequenceIndex(uint32_t(tug.fromLeft), 0);
    // Sequence 0 is for coming from the right and 1 from the left; bag B's pair follows at 2 and
    // 3.
    tug.bagA->ShowSequenceIndex(uint32_t(tug.fromLeft), 0);
    tug.bagB->ShowSequenceIndex(uint32_t(tug.fromLeft + 2), 0);
    for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
        ShowActor(*actor, true);
    }
    tug.bags = 3;
    tug.afloat = 1;
}

// Frees the lane for others. It hides only the tug, and leaves bags and fromLeft as they were,
// which CheckPassedTug relies on for the sinking picture.
void HeliStage::RetireTug(Tug& tug) {
    ShowActor(*tug.tug, false);
    tug.afloat = 0;
    tug.waitTicks = 10 + int32_t(NextRandom() % 20);
    if (tug.lane >= 0) {
        m_laneBusy[size_t(tug.lane)] = 0;
    }
    tug.lane = -1;
}

void HeliStage::RunBoat() {
    BaseActor& boat = *m_boat;
    if (m_boatRunning == 0) {
        if (m_boatWait > 0) {
            --m_boatWait;
            return;
        }
        const int32_t lane = int32_t(NextRandom() % kLanes);
        // The boat needs an empty lane; a taken one means another draw next tick, without a new
        // wait. The boat does not mark its lane busy, SailTugs compares m_boatLane instead.
        if (m_laneBusy[size_t(lane)] != 0) {
            return;
        }
        PlayEffect("activities/helicopter/speedboat");
        m_boatLane = lane;
        m_boatRunning = 1;
        m_boatFromLeft = int32_t(NextRandom() % 2);
        m_boatWait = 5;
        boat.SetPosition(m_boatFromLeft != 0 ? kFromLeftX : kFromRightX, kLaneY[size_t(lane)]);
        boat.ShowSequence(m_boatFromLeft != 0 ? "RIGHT" : "LEFT", 0);
        ShowActor(boat, true);
        return;
    }
    boat.m_x += m_boatFromLeft != 0 ? kBoatStep : -kBoatStep;
    // No tug can be in the boat's own lane, so only the neighbours are tested, and lanes 0 and 3
    // have just one.
    if (m_boatLane - 1 >= 0) {
        CheckPassedTug(m_boatLane - 1);
    }
    if (m_boatLane + 1 < kLanes) {
        CheckPassedTug(m_boatLane + 1);
    }
    const Box box = ActorFrameBox(boat);
    if (box.right < kFromLeftX + 1) {
        boat.m_x = kFromRightX - 1;
    } else if (box.left >= kFromRightX) {
        boat.m_x = kFromLeftX - 1;
    } else {
        return;
    }
    m_boatRunning = 0;
    ShowActor(boat, false);
}

void HeliStage::CheckPassedTug(int lane) {
    // m_laneBusy lets one tug at a time into a lane, so the first match is the only one.
    const auto sailing = std::find_if(m_tugs.begin(), m_tugs.end(), [lane](const Tug& tug) {
        return tug.afloat != 0 && tug.lane == lane;
    });
    if (sailing == m_tugs.end()) {
        return;
    }
    Tug& tug = *sailing;
    const Box tugBox = ActorFrameBox(*tug.tug);
    const bool alongside = SpansTouch(tugBox, ActorFrameBox(*m_boat));
    // Works in two stages: the tug is marked while the boat is alongside, and goes down on a later
    // tick once the boat has moved clear. A tug partly off the screen is not marked. Only the x
    // spans count, as the two sail in different lanes.
    if (tug.hit == 0) {
        if (WhollyOnScreen(tugBox) && alongside) {
            tug.hit = 1;
        }
        return;
    }
    if (alongside) {
        return;
    }
    PlayEffect("activities/helicopter/sink");
    tug.sinking->SetPosition(tug.tug->m_x, tug.tug->m_y);
    for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
        ShowActor(*actor, false);
    }
    RetireTug(tug);
    tug.tugX = kFromRightX * kOne;
    // Bag B alone on a tug from the left is bags 2, which gives picture 1 + 4 = 5.
    tug.sinking->ShowSequenceIndex(uint32_t(SinkSequence(tug.bags, tug.fromLeft)), 0);
    ShowActor(*tug.sinking, true);
}

void HeliStage::LowerHook() {
    if (m_hookState != kHookRaised) {
        return;
    }
    for (const int part : {kChain, kHook, kShadow}) {
        m_parts[size_t(part)]->ShowSequence("DEFAULT", 0);
        ShowActor(*m_parts[size_t(part)], true);
    }
    m_hookState = kHookLowering;
    PlayEffect("activities/helicopter/hook_down_only");
}

void HeliStage::HookCycle() {
    if (m_hookState == kHookLowering && ActorStopped(*m_parts[kHook])) {
        m_hookState = kHookWaiting;
        m_hookDeadline = timeGetTime() + kHookWaitMs;
    }
    // The signed difference stays right when the millisecond counter wraps round to 0: a deadline
    // still 2000 ahead gives -2000 on either side of the wrap.
    const bool gaveUp = m_hookState == kHookWaiting && int32_t(timeGetTime() - m_hookDeadline) > 0;
    if (m_carrying != 0 || gaveUp) {
        ShowActor(*m_parts[kChain], false);
        ShowActor(*m_parts[kHook], false);
        const char* sequence = m_carrying != 0 ? "BAG" : "NOBAG";
        m_hookState = m_carrying != 0 ? kHookRisingBag : kHookRisingEmpty;
        // Cleared as soon as the lift starts, so this block runs once for each catch. The sequence
        // and state above must be chosen first.
        m_carrying = 0;
        m_parts[kHookUp]->ShowSequence(sequence, 0);
        ShowActor(*m_parts[kHookUp], true);
        m_parts[kShadow]->ShowSequence(sequence, 0);
    }
    if ((m_hookState == kHookRisingEmpty || m_hookState == kHookRisingBag) &&
        ActorStopped(*m_parts[kHookUp])) {
        m_hookState = kHookRaised;
        ShowActor(*m_parts[kHookUp], false);
    }
}

bool HeliStage::HookDown() const {
    const BaseActor& hook = *m_parts[kHook];
    return Shown(hook) && ActorStopped(hook);
}

Box HeliStage::HookCatchBox() const {
    return HookBox(ActorFrameBox(*m_parts[kHook]));
}

void HeliStage::HookBags() {
    // One lowering catches one bag at most: m_carrying stops the search, and by the next HookBags
    // HookCycle has hidden the hook.
    if (m_carrying != 0 || !HookDown()) {
        return;
    }
    const Box hook = HookCatchBox();
    for (Tug& tug : m_tugs) {
        if (tug.afloat == 0) {
            continue;
        }
        for (const int bit : {1, 2}) {
            BaseActor& bag = bit == 1 ? *tug.bagA : *tug.bagB;
            // The bit has to be set too, because a bag already taken still moves along with its
            // tug.
            if (m_carrying == 0 && (tug.bags & bit) != 0 && BoxesTouch(ActorFrameBox(bag), hook)) {
                PlayEffect("activities/helicopter/pickup");
                tug.bags &= ~bit;
                ShowActor(bag, false);
                m_carrying = 1;
            }
        }
    }
    // The early return above means m_carrying can only have been set in this call, so a bag is
    // counted once.
    if (m_carrying != 0) {
        AddScore(-1);
    }
}

bool HeliStage::WinTest() {
    // Waits for the last bag to come up. HookCycle ends the rising state once the lift has
    // stopped, so this has to be asked between the end of the lift and that call.
    if ((m_hookState != kHookRisingEmpty && m_hookState != kHookRisingBag) ||
        !ActorStopped(*m_parts[kHookUp]) || GetScore() != 0) {
        return false;
    }
    m_won = 1;
    return true;
}

void HeliStage::RenderPlayfield() {
    // The board may draw the stage once more after it let go of its objects.
    if (!m_made) {
        return;
    }
    std::array<BaseActor*, 2 * heli::kSlots + 1> sorted{};
    size_t count = 0;
    for (const Tug& tug : m_tugs) {
        sorted[count++] = tug.tug.get();
    }
    // The boat and the sinking tugs are made with the second level.
    if (m_boat) {
        for (const Tug& tug : m_tugs) {
            sorted[count++] = tug.sinking.get();
        }
        sorted[count++] = m_boat.get();
    }
    const auto key = [](const BaseActor* actor) {
        return actor->Sprite() != nullptr ? ActorFrameBox(*actor).bottom : 0;
    };
    // Bubble sort by falling bottom edge: the actor reaching lowest on the screen is drawn first
    // and the highest one last, over the others. Equal ones keep their order.
    for (size_t pass = 1; pass < count; ++pass) {
        for (size_t i = 0; i + pass < count; ++i) {
            if (key(sorted[i]) < key(sorted[i + 1])) {
                std::swap(sorted[i], sorted[i + 1]);
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        for (const Tug& tug : m_tugs) {
            if (tug.tug.get() == sorted[i]) {
                // Bags are not sorted themselves; they go just before their tug and so lie behind
                // it.
                tug.bagA->Draw();
                tug.bagB->Draw();
            }
        }
        sorted[i]->Draw();
    }
    for (auto& part : m_parts) {
        part->Draw();
    }
}

void HeliStage::FadeOutPlayfield() {
    for (Tug& tug : m_tugs) {
        for (BaseActor* actor : {tug.tug.get(), tug.bagA.get(), tug.bagB.get()}) {
            FadeActor(*actor, false);
        }
    }
    for (const int part : {kBody, kRotor, kShadow, kChain, kHook, kHookUp}) {
        FadeActor(*m_parts[size_t(part)], false);
    }
    if (m_boat && m_level - 1 == 1) {
        FadeActor(*m_boat, false);
    }
}

bool HeliStage::PlayfieldFading() const {
    // The body's fade speaks for the whole scene. It is dereferenced unchecked, so this must not
    // be asked after ReleaseObjects.
    const GSI_CSprite* sprite = m_parts[kBody]->Sprite();
    return sprite != nullptr && sprite->FadeMode() != GSI_FadeMode::None;
}

void HeliStage::ReleaseObjects() {
    for (auto& part : m_parts) {
        part.reset();
    }
    for (Tug& tug : m_tugs) {
        tug.tug.reset();
        tug.sinking.reset();
        tug.bagA.reset();
        tug.bagB.reset();
        tug.afloat = 0;
    }
    m_boat.reset();
    m_made = false;
    SetBackdrop(kBoardBackdrop);
}
