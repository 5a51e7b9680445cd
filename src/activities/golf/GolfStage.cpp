/*
 * Runs a level as a small state machine on top of ActivityStage: while playing, PlayStep turns the
 * dial and watches for a click, Shot lets the dial run on to a target boundary and waits for the
 * putter, and Arriving waits for the ball, scores it and goes back to playing. PreloadLevel must
 * come before LayOutLevel, as it creates the actors that the other methods dereference. The dial's
 * position counts two units to a picture step, and m_dialShown holds the unit on screen, so a shot
 * is judged by what the player sees.
 */
#include "activities/golf/GolfStage.h"

#include "input/InputDevices.h"
#include "input/MouseControl.h"
#include "sound/SoundSystem.h"

using namespace golf;

namespace {

constexpr ActivityInfo kGolfInfo{
    .type = kMiniGolf,
    .music = "music\\golf1s",
    .clickMap = kActivityClickMap,
    .scoreIcon = "data/gfx/golf/scoreicon.gas",
    .clock = true,
    .score = true,
    .pointerInIntro = false,
};

constexpr ActivityLevel kLevel{"data/gfx/golf/minigolf.png", 60000, 5, 5};

constexpr std::array<const char*, kActivityLevels> kDialFiles{"data/gfx/golf/level1/turn.gas",
                                                              "data/gfx/golf/level2/turn.gas",
                                                              "data/gfx/golf/level3/turn.gas"};
constexpr const char* kPutterFile = "data/gfx/golf/putter.gas";

// Actors 2 to 13 (the last level's rebounds; the flags cannot be blocked)
// and 14 to 25 (the targets), in target order.
constexpr std::array<const char*, kTargets> kBlockedFiles{
    "data/gfx/golf/level3/noig.gas", "data/gfx/golf/flag1.gas",
    "data/gfx/golf/level3/note.gas", "data/gfx/golf/flag2.gas",
    "data/gfx/golf/level3/nowi.gas", "data/gfx/golf/flag3.gas",
    "data/gfx/golf/level3/noca.gas", "data/gfx/golf/flag4.gas",
    "data/gfx/golf/level3/nosk.gas", "data/gfx/golf/flag5.gas",
    "data/gfx/golf/level3/noof.gas", "data/gfx/golf/flag6.gas"};
constexpr std::array<const char*, kTargets> kTargetFiles{
    "data/gfx/golf/igloo.gas",  "data/gfx/golf/flag1.gas",    "data/gfx/golf/teepee.gas",
    "data/gfx/golf/flag2.gas",  "data/gfx/golf/windmill.gas", "data/gfx/golf/flag3.gas",
    "data/gfx/golf/castle.gas", "data/gfx/golf/flag4.gas",    "data/gfx/golf/skelter.gas",
    "data/gfx/golf/flag5.gas",  "data/gfx/golf/office.gas",   "data/gfx/golf/flag6.gas"};

constexpr uint32_t kSpriteFlags = SPRITE_SHOW | SPRITE_DEFAULT;
constexpr int32_t kFadeStep = 32;
constexpr int kPresenterArea = 36;

// An actor without a sprite counts as finished, so Shot and Arriving cannot wait on it for ever.
bool Playing(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite != nullptr && sprite->IsPlaying();
}

void DecodeAll(BaseActor& actor) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->Animation()->LoadFrames(0, sprite->Animation()->FrameCount());
    }
}

// Shows a still of sequence at the screen's centre, without playing it.
void ShowStill(BaseActor& actor, const char* sequence, uint32_t step, bool visible) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->ShowSequence(sequence, kActorCentreX, kActorCentreY);
        sprite->SetFrame(step);
        sprite->Stop();
        sprite->m_visible = visible;
    }
}

void SetStep(BaseActor& actor, uint32_t step) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->SetFrame(step);
    }
}

void Fade(BaseActor& actor, bool in) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        in ? sprite->FadeIn(kFadeStep, 0) : sprite->FadeOut(kFadeStep, 0);
    }
}

void Hide(BaseActor& actor) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->Stop();
        sprite->m_visible = false;
    }
}

} // namespace

GolfStage::GolfStage(int32_t level) : ActivityStage(kGolfInfo, level) {
    m_typeId = kMiniGolf;
    m_level = level;
}

const ActivityLevel& GolfStage::LevelSetting(int32_t) const {
    return kLevel;
}

void GolfStage::PreloadLevel() {
    // The actors are made once and kept for later levels until ReleaseObjects clears m_made.
    if (!m_made) {
        for (auto& actor : m_golfActors) {
            actor = std::make_unique<BaseActor>();
        }
        m_made = true;
    }
    BaseActor& dial = Actor(kDial);
    // m_level is used as an index unchecked, so it has to be 0 to 2.
    dial.SetAnimation(kDialFiles[size_t(m_level)], kSpriteFlags);
    if (GSI_CSprite* sprite = dial.Sprite()) {
        sprite->Animation()->LoadSequence("DEFAULT");
    }
    ShowStill(dial, "DEFAULT", 0, true);
    RegisterPreload(dial, true);
    // Only the last level can rebound a ball, so the blocked actors get pictures only there;
    // LayOutLevel makes the same test.
    if (m_level == kLastLevel) {
        for (int target = 0; target < kTargets; ++target) {
            BaseActor& blocked = Actor(kFirstBlocked + target);
            blocked.SetAnimation(kBlockedFiles[size_t(target)], kSpriteFlags);
            RegisterPreload(blocked, false);
        }
    }
    BaseActor& putter = Actor(kPutter);
    putter.SetAnimation(kPutterFile, kSpriteFlags);
    ShowStill(putter, "DEFAULT", 0, true);
    RegisterPreload(putter, true);
    for (int target = 0; target < kTargets; ++target) {
        BaseActor& actor = Actor(kFirstTarget + target);
        actor.SetAnimation(kTargetFiles[size_t(target)], kSpriteFlags);
        RegisterPreload(actor, false);
    }
    Fade(dial, true);
    Fade(putter, true);
}

void GolfStage::LayOutLevel() {
    if (m_level == kLastLevel) {
        for (int target = 0; target < kTargets; ++target) {
            BaseActor& blocked = Actor(kFirstBlocked + target);
            DecodeAll(blocked);
            ShowStill(blocked, "DEFAULT", 0, false);
        }
    }
    m_dialSpeed = kDialSpeed;
    BaseActor& dial = Actor(kDial);
    DecodeAll(dial);
    ShowStill(dial, "DEFAULT", 0, true);
    // Without a sprite the count is 0, and TurnDial then skips its wrap rather than divide by
    // zero.
    m_dialSteps = dial.Sprite() ? dial.Sprite()->StepCount() : 0;
    BaseActor& putter = Actor(kPutter);
    DecodeAll(putter);
    ShowStill(putter, "DEFAULT", 0, true);
    for (int target = 0; target < kTargets; ++target) {
        BaseActor& actor = Actor(kFirstTarget + target);
        DecodeAll(actor);
        ShowStill(actor, "DEFAULT", 0, false);
    }
    m_settled = 0;
    m_dialPos = 0;
    m_dialShown = 0;
}

bool GolfStage::ReadyToStart() {
    return IsButtonDown(0) == 0;
}

void GolfStage::ClearPendingClicks() {
    int area = 0;
    if (CMouseControl* map = PlayerActor::ClickMapController(); map && map->ClickedOverArea(area)) {
        map->WasAreaClicked(area);
    }
}

void GolfStage::TurnDial() {
    // Keeps the unit before the move, which is the one PlayStep has just drawn or Shot will draw
    // on its next tick.
    m_dialShown = DialUnit();
    m_dialPos += m_dialSpeed;
    const int32_t units = 2 * m_dialSteps;
    if (units > 0) {
        // Wraps the whole units and keeps the fraction: with 120 steps there are 240 units, and
        // unit 240 becomes 0.
        m_dialPos = ((DialUnit() % units) << 16) | (m_dialPos & 0xFFFF);
    }
}

void GolfStage::PlayStep() {
    const int32_t shown = DialUnit();
    // Two units share a step, so each picture stays for two ticks at one unit per tick.
    SetStep(Actor(kDial), uint32_t(shown / 2));
    TurnDial();
    int area = 0;
    CMouseControl* map = PlayerActor::ClickMapController();
    if (map == nullptr || !map->ClickedOverArea(area) || area == 0 || area == kPresenterArea) {
        return;
    }
    map->WasAreaClicked(area);
    PlaySound("activities/minigolf/take_a_shot", false, 1.0f);
    Actor(kPutter).ShowSequence("DEFAULT", 0);
    // Makes Shot look for a new target instead of using the previous shot's.
    m_settled = 0;
    m_state = kStateShot;
}

// Shot and Arriving do not call PlayStep, so no second click is taken while a ball is under way.
int GolfStage::UpdateOwnState() {
    if (m_state == kStateShot) {
        return Shot();
    }
    if (m_state == kStateArriving) {
        return Arriving();
    }
    return ActivityStage::UpdateOwnState();
}

int GolfStage::Shot() {
    if (UpdateClock() != 0) {
        TimeUp();
        return kResultRunning;
    }
    BaseActor& putter = Actor(kPutter);
    if (m_settled == 0) {
        // Draws the step that is about to be tested, so the dial comes to rest on the very picture
        // that chose the target. On the first level with 120 steps, a click at step 21 lets it run
        // on to step 30, which is target 3.
        SetStep(Actor(kDial), uint32_t(m_dialShown / 2));
        const std::optional<int> target = SettledTarget(m_dialShown / 2, m_dialSteps, m_level);
        if (!target) {
            // The ball waits for the dial to reach the next target.
            TurnDial();
            return kResultRunning;
        }
        m_settled = 1;
        m_target = *target;
    }
    if (Playing(putter)) {
        return kResultRunning;
    }
    SetStep(putter, 0);
    m_shotActor = m_target + kFirstTarget;
    m_scoreRow = m_target;
    // With 240 steps, target 2 reached at step 140 is blocked and plays actor 4; reached at step
    // 20 it is open and plays actor 16.
    if (m_level == kLastLevel && IsBlocked(m_target, m_dialShown / 2, m_dialSteps)) {
        m_shotActor = m_target + kFirstBlocked;
        m_scoreRow = -1;
    }
    putter.ShowSequence("RECOIL", 0);
    Actor(m_shotActor).ShowSequence("PLAY", 0);
    PlaySound(ArrivalSound(m_shotActor), false, 1.0f);
    m_state = kStateArriving;
    return kResultRunning;
}

int GolfStage::Arriving() {
    if (UpdateClock() != 0) {
        TimeUp();
        return kResultRunning;
    }
    BaseActor& ball = Actor(m_shotActor);
    if (Playing(ball)) {
        return kResultRunning;
    }
    // A row of -1 marks a rebound, which leaves the counter and the putter's recoil alone. A flag
    // comes through here too but adds 0.
    if (m_scoreRow != -1) {
        ShowStill(Actor(kPutter), "DEFAULT", 0, true);
        AddScore(TargetScore(m_scoreRow));
    }
    Hide(ball);
    // PlayStep takes over again, and the dial goes on from one unit past where it settled.
    m_state = kStagePlaying;
    return kResultRunning;
}

void GolfStage::RenderPlayfield() {
    // Array order is drawing order: the dial lies lowest, then the putter, the blocked obstacles
    // and the targets. Released slots are empty and skipped.
    for (auto& actor : m_golfActors) {
        if (actor) {
            actor->Draw();
        }
    }
}

void GolfStage::FadeOutPlayfield() {
    Fade(Actor(kPutter), false);
    Fade(Actor(kDial), false);
}

bool GolfStage::PlayfieldFading() const {
    // The dial stands for both, since it fades by the same step as the putter. The slot is empty
    // after ReleaseObjects.
    const GSI_CSprite* sprite = m_golfActors[kDial] ? m_golfActors[kDial]->Sprite() : nullptr;
    return sprite != nullptr && sprite->FadeMode() != GSI_FadeMode::None;
}

void GolfStage::ReleaseObjects() {
    for (auto& actor : m_golfActors) {
        actor.reset();
    }
    m_made = false;
}
