/*
 * Runs the two screens where the player chooses to play alone or with others and then picks cars,
 * with an exit dialog over the first. Step is called until it returns true: screen selects the
 * handler, step the stage within it, and Render draws what Step left behind. slots holds the
 * colours in the order picked, picked counts them and available marks those still free, so the
 * three have to change together. At the end either leave is set, or playerCount, slots and alone
 * hold the result.
 */
#include "board/PlayerSelection.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "board/ScreenParts.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <string_view>

namespace {

constexpr const char* kSelectBackdrop = "data/gfx/selection/select.png";
constexpr const char* kFirstMap = "data/gfx/hotspot/select1.png";
constexpr const char* kSecondMap = "data/gfx/hotspot/select2.png";
constexpr const char* kAccept = "global/accept";
constexpr const char* kRollover = "global/s_rolovr";

// How long the first screen waits before it asks its question again; speaking a hovered sign's
// name restarts the wait.
constexpr uint32_t kFirstPromptMs = 20000;
constexpr uint32_t kSecondPromptMs = 10000;
constexpr int kMusicFadeTicks = 32;
constexpr int kReleaseFadeTicks = 32;

// Per colour, red, yellow, blue, green.
constexpr std::array<const char*, 4> kCarFiles{
    "data/gfx/selection/s_redcar.gas", "data/gfx/selection/s_yelcar.gas",
    "data/gfx/selection/s_blucar.gas", "data/gfx/selection/s_grecar.gas"};
constexpr std::array<const char*, 4> kCarSounds{"board/tokens/red_tok1", "board/tokens/yel_tok1",
                                                "board/tokens/blu_tok1", "board/tokens/gre_tok1"};
// Indexed by colour like the tables above, so the endings run 1, 4, 3, 2 and must not be sorted.
constexpr std::array<const char*, 4> kPickLines{"v_pb2_1", "v_pb2_4", "v_pb2_3", "v_pb2_2"};

// The car sequences by index.
constexpr uint32_t kCarParked = 0;
// The highlight adds 1 to either base: a free car under the mouse shows sequence 1, a taken one
// sequence 3.
constexpr uint32_t kCarTaken = 2;
constexpr uint32_t kCarHighlighted = 1; // added to either

constexpr const char* kGreetings[] = {"p2_mm_1", "p2_mm_1a", "p2_mm_1b"};
constexpr const char* kChooseCar[] = {"v_pc_1", "v_pc_2", "v_pc_3"};
constexpr const char* kNextPlayer[] = {"v_pf_1", "v_pf_2", "v_pf_3"};
constexpr const char* kPickOrStart[] = {"v_pg_1", "v_pg_2", "v_pg_3"};

// First screen areas.
enum : int { kAreaAlone = 1, kAreaOthers = 2, kAreaSign = 10, kAreaRepeat = 11 };
// Second screen areas.
enum : int { kAreaFirstCar = 1, kAreaFirstPlace = 5, kAreaCurtain = 9 };
// Exit dialog areas.
enum : int { kAreaLeave = 1, kAreaStay = 2 };

// What the first screen's signs are called when hovered.
const char* FirstScreenName(int area) {
    // Areas without a name give null, which FirstHover also takes as the sign to play no rollover
    // sound.
    switch (area) {
    case kAreaAlone:
        return "ro_sc_1";
    case kAreaOthers:
        return "ro_cg_1";
    case kAreaSign:
        return "r_ex_1";
    default:
        return nullptr;
    }
}

void Restart(GSI_CSprite& sprite, uint32_t sequence) {
    sprite.SetSequence(sequence);
    sprite.Play();
}

// An empty reference is skipped, so sprites that are not loaded need no check by the caller.
void Draw(const WRef<GSI_CSprite>& sprite) {
    if (sprite) {
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    }
}

// Starts the fade and drops the reference at once, so this class has no further hold on the sound
// while it fades.
void FadeAway(CSoundRef& sound) {
    if (sound) {
        sound->FadeOut(kReleaseFadeTicks, true);
        sound.Reset();
    }
}

// The abrupt counterpart of FadeAway, used when the selection is left for good. Calling it twice
// does no harm, as the reference is empty after the first time.
void StopNow(CSoundRef& sound) {
    if (sound) {
        sound->Stop();
        sound.Reset();
    }
}

} // namespace

// Returns true when the selection is over, either finished or left. Load sets screen to kFirst, so
// the first call loads and already steps the first screen. A click that sets kDone, kLeave or
// kBackToFirst takes effect in the next call, since the switch has already chosen its handler.
bool PlayerSelection::Step() {
    if (screen == kLoading) {
        Load();
    }
    m_mouse.Update();
    // The roll animation waits until the first question has been asked, and pauses while the
    // dialog covers the screen.
    if (active && !dialogOpen && m_prompted) {
        StepRoll();
    }
    switch (screen) {
    case kFirst:
        dialogOpen ? StepDialog() : StepFirst();
        break;
    case kSecond:
        StepSecond();
        break;
    case kBackToFirst:
        BackToFirst();
        break;
    case kDone:
        Finish();
        return true;
    case kLeave:
        Release();
        leave = true;
        return true;
    default:
        break;
    }
    return false;
}

// Loads the sprites for both screens at once; the cars stay hidden until EnterSecond. The click
// map has to match the screen shown, so it is set together with the backdrop here and wherever the
// screen changes.
void PlayerSelection::Load() {
    m_footsteps = PlaySound("selection/footsteps", false, 1.0f);
    for (size_t colour = 0; colour < m_cars.size(); ++colour) {
        m_cars[colour] = LoadScreenSprite(kCarFiles[colour]);
        m_cars[colour]->ShowSequence("PARKED", 320, 240);
        m_cars[colour]->m_visible = false;
    }
    m_alone = LoadScreenSprite("data/gfx/selection/yself.gas");
    m_others = LoadScreenSprite("data/gfx/selection/others.gas");
    m_greeter = LoadScreenSprite("data/gfx/selection/newhello.gas");
    m_curtain = LoadScreenSprite("data/gfx/selection/curtain.gas");
    m_sign = LoadScreenSprite("data/gfx/Localisation/ps_sign.gas");
    m_background = LoadScreenSprite("data/gfx/selection/s_bgan.gas");
    m_lights = LoadScreenSprite("data/gfx/selection/s_lite.gas");
    m_roll = LoadScreenSprite("data/gfx/selection/s_roll.gas");
    m_patch = LoadScreenSprite("data/gfx/selection/s_patch.gas");
    m_patch->m_visible = true;
    SetBackdrop(kSelectBackdrop);
    m_mouse.LoadMap(kFirstMap);
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    picked = 0;
    active = true;
    screen = kFirst;
    step = 0;
}

// m_rollDue is empty while no start time is chosen. After each run a new one is drawn, so the
// pause counts from the end of the animation.
void PlayerSelection::StepRoll() {
    if (m_roll->IsPlaying()) {
        return;
    }
    if (!m_rollDue) {
        // Gives a pause of 3 to 7 whole seconds: a random 12 leaves 2 after % 5, so 3000 + 2000 =
        // 5000 ms.
        m_rollDue = timeGetTime() + 3000 + (NextRandom() % 5) * 1000;
    } else if (ClockSince(timeGetTime(), *m_rollDue) >= 0) {
        Restart(*m_roll, 0);
        m_rollDue.reset();
    }
}

// Plays the entrance in order: footsteps, greeter, greeting, then the signs and the first
// question. Each stage returns until the one before has ended. Step 3 means the entrance is over,
// and only then does StepFirst react to the mouse.
void PlayerSelection::StepFirstEntry() {
    switch (step) {
    case 0:
        if (m_footsteps && !m_footsteps->IsStopped()) {
            return;
        }
        m_music = PlayMusic("music\\selection1s", true, 1.0f);
        if (m_music) {
            m_music->FadeIn(kMusicFadeTicks);
        }
        Restart(*m_greeter, 0);
        PlaySound("s_mmdor1", false, 1.0f);
        step = 1;
        return;
    case 1:
        if (m_greeter->IsPlaying()) {
            return;
        }
        SayOneOf(kGreetings, 3);
        Restart(*m_greeter, 1);
        step = 2;
        return;
    default:
        // Holding the button down cuts the greeting short.
        if (m_line.Playing() && IsButtonDown(0) == 0) {
            return;
        }
        m_alone->m_visible = true;
        m_others->m_visible = true;
        m_sign->ShowSequence("EXIT", 320, 240);
        Restart(*m_background, 0);
        m_line.Say("v_pa_1");
        m_promptDue = timeGetTime() + kFirstPromptMs;
        m_prompted = true;
        // Due at once, so the first roll starts without the random pause.
        m_rollDue = timeGetTime();
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        step = 3;
        return;
    }
}

// A choice only sets alone and moves to kSecond with step 0; the new screen is set up by
// EnterSecond in the next call. The spoken reminder needs both silence and a passed due time.
void PlayerSelection::StepFirst() {
    if (step < 3) {
        StepFirstEntry();
        return;
    }
    FirstHover(m_mouse.AreaUnderMouse());
    int clicked = 0;
    if (m_mouse.ClickedOverArea(clicked)) {
        switch (clicked) {
        case kAreaAlone:
        case kAreaOthers:
            PlaySound(kAccept, false, 1.0f);
            alone = clicked == kAreaAlone;
            if (alone) {
                SayOneOf(kChooseCar, 3);
            } else {
                m_line.Say("v_pe_1");
            }
            screen = kSecond;
            step = 0;
            return;
        case kAreaSign:
            PlaySound(kAccept, false, 1.0f);
            OpenDialog();
            return;
        case kAreaRepeat:
            m_line.Say("v_pa_1");
            break;
        default:
            break;
        }
    }
    if (!m_line.Playing() && ClockSince(timeGetTime(), m_promptDue) >= 0) {
        m_line.Say("v_pa_1");
        m_promptDue = timeGetTime() + kFirstPromptMs;
    }
}

void PlayerSelection::FirstHover(int area) {
    const char* const name = FirstScreenName(area);
    // Track stands first so that it is called for unnamed areas too; with the operands swapped,
    // moving off a sign would go unnoticed.
    if (m_hover.Track(area) && name != nullptr) {
        PlaySound(kRollover, false, 1.0f);
    }
    m_alone->SetFrame(area == kAreaAlone ? 1 : 0);
    m_others->SetFrame(area == kAreaOthers ? 1 : 0);
    m_sign->SetFrame(area == kAreaSign ? 1 : 0);
    if (name != nullptr && m_hover.Due(!m_line.Playing())) {
        m_line.Say(name);
        m_promptDue = timeGetTime() + kFirstPromptMs;
    }
}

void PlayerSelection::EnterSecond() {
    m_alone->m_visible = false;
    m_others->m_visible = false;
    m_mouse.LoadMap(kSecondMap);
    for (const WRef<GSI_CSprite>& car : m_cars) {
        car->m_visible = true;
    }
    m_sign->ShowSequence("BACK", 320, 240);
    m_promptDue = timeGetTime() + kSecondPromptMs;
    // The two maps reuse area numbers: 1 is the choice to play alone on the first and a car on
    // this one, so the old hover must not carry over.
    m_hover.Forget();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    step = 1;
}

// Clicks come before hover and drawing state, so a pick shows in the same call. If the click
// changed the screen, the rest is skipped.
void PlayerSelection::StepSecond() {
    if (step == 0) {
        EnterSecond();
    }
    const int area = m_mouse.AreaUnderMouse();
    int clicked = 0;
    if (m_mouse.ClickedOverArea(clicked)) {
        SecondClick(clicked);
        if (screen != kSecond) {
            return;
        }
    }
    SecondHover(area);
    ShowCars();
    StepCurtain();
    // The lights start with the first pick and go out when the last one is taken back.
    if (picked > 0 && !m_lights->m_visible) {
        Restart(*m_lights, 0);
    } else if (picked == 0) {
        m_lights->m_visible = false;
    }
    SecondPrompts();
}

// When playing alone, SecondClick hides the three cars not chosen but leaves them marked
// available, so visibility has to be checked as well.
bool PlayerSelection::Available(int32_t colour) const {
    return available[size_t(colour)] && (!alone || m_cars[size_t(colour)]->m_visible);
}

// Areas 1 to 4 are cars and 5 to 8 the places they fill. A click on area 3 gives colour 2, blue,
// which goes into the next free slot. Playing alone allows one pick, otherwise four; a taken
// colour or a pick beyond the limit is ignored.
void PlayerSelection::SecondClick(int area) {
    if (area >= kAreaFirstCar && area < kAreaFirstCar + 4) {
        const int32_t colour = area - kAreaFirstCar;
        if (!available[size_t(colour)] || (alone ? picked != 0 : picked >= 4)) {
            return;
        }
        PlaySound(kAccept, false, 1.0f);
        m_line.Say(kPickLines[size_t(colour)]);
        slots[size_t(picked)] = colour;
        ++picked;
        available[size_t(colour)] = false;
        if (alone) {
            for (size_t other = 0; other < m_cars.size(); ++other) {
                m_cars[other]->m_visible = int32_t(other) == colour;
            }
        }
        // Only a request: SecondPrompts speaks it once the line for this pick has ended.
        m_pickPrompt = true;
    } else if (area >= kAreaFirstPlace && area < kAreaFirstPlace + 4) {
        // Any filled place takes back the last pick, whichever was clicked.
        if (area - kAreaFirstPlace >= picked) {
            return;
        }
        PlaySound(kAccept, false, 1.0f);
        // Lowered first, so that picked now indexes the last filled slot: with three picks, a
        // click on area 5 frees slots[2], not slots[0].
        --picked;
        available[size_t(slots[size_t(picked)])] = true;
        slots[size_t(picked)] = -1;
        m_pickPrompt = false;
        if (alone) {
            for (const WRef<GSI_CSprite>& car : m_cars) {
                car->m_visible = true;
            }
        }
    } else if (area == kAreaCurtain) {
        // The curtain does nothing until a car is picked, so Finish can count on slots[0] being
        // filled.
        if (picked > 0) {
            screen = kDone;
        }
    } else if (area == kAreaSign) {
        PlaySound(kAccept, false, 1.0f);
        screen = kBackToFirst;
    } else if (area == kAreaRepeat) {
        RepeatPrompt();
    }
}

// Fits the line to the progress so far: the opening question with no pick, and a different line
// for one player than for several once there is one.
void PlayerSelection::RepeatPrompt() {
    if (picked == 0) {
        m_line.Say(alone ? "v_pb_1" : "v_pe_1");
    } else if (alone) {
        m_line.Say("v_pd_1");
    } else {
        SayOneOf(kPickOrStart, 3);
    }
}

// Works out which car to highlight, -1 for none. Over any filled place it is the last one picked,
// the same car a click there would take back. The car's sound plays only when the highlight moves
// to another car, not on each step.
void PlayerSelection::SecondHover(int area) {
    int32_t car = -1;
    if (area >= kAreaFirstCar && area < kAreaFirstCar + 4 && Available(area - kAreaFirstCar)) {
        car = area - kAreaFirstCar;
    } else if (area >= kAreaFirstPlace && area < kAreaFirstPlace + 4 &&
               area - kAreaFirstPlace < picked) {
        car = slots[size_t(picked - 1)];
    }
    if (car != m_highlightedCar && car >= 0) {
        PlaySound(kCarSounds[size_t(car)], false, 1.0f);
    }
    m_highlightedCar = car;
    // Needs phase 0, so a curtain already moving is not started again.
    if (area == kAreaCurtain && picked > 0 && m_curtainPhase == 0) {
        Restart(*m_curtain, 0);
        m_curtainPhase = 1;
    }
    if (m_hover.Track(area) && area == kAreaSign) {
        PlaySound(kRollover, false, 1.0f);
    }
    m_sign->SetFrame(area == kAreaSign ? 1 : 0);
}

void PlayerSelection::ShowCars() {
    for (size_t colour = 0; colour < m_cars.size(); ++colour) {
        GSI_CSprite& car = *m_cars[colour];
        const uint32_t sequence = (available[colour] ? kCarParked : kCarTaken) +
                                  (int32_t(colour) == m_highlightedCar ? kCarHighlighted : 0);
        // The sequence is set only when it differs, so an unchanged car is left alone.
        if (car.Sequence() != sequence) {
            car.SetSequence(sequence);
        }
    }
}

// Phase 1 plays sequence 0 and phase 2 sequence 1; then the curtain is hidden and the phase
// returns to 0. If the mouse is still on it, SecondHover starts it again in the next step.
void PlayerSelection::StepCurtain() {
    if (m_curtainPhase == 0 || m_curtain->IsPlaying()) {
        return;
    }
    if (m_curtainPhase == 1) {
        Restart(*m_curtain, 1);
        m_curtainPhase = 2;
        return;
    }
    m_curtain->SetSequence(0u);
    m_curtain->m_visible = false;
    m_curtainPhase = 0;
}

// Stays silent while a line plays. A waiting pick prompt goes first and is used up even when all
// four cars are taken, where nothing is said. After that come the timed reminders.
void PlayerSelection::SecondPrompts() {
    if (m_line.Playing()) {
        return;
    }
    if (m_pickPrompt) {
        m_pickPrompt = false;
        if (alone) {
            m_line.Say("v_pd_1");
        } else if (picked <= 3) {
            SayOneOf(kNextPlayer, 3);
        }
        return;
    }
    if (ClockSince(timeGetTime(), m_promptDue) < 0) {
        return;
    }
    // Moved on in each case, but a lone player who has already picked hears no reminder.
    m_promptDue = timeGetTime() + kSecondPromptMs;
    if (picked == 0) {
        SayOneOf(kChooseCar, 3);
    } else if (!alone) {
        SayOneOf(kPickOrStart, 3);
    }
}

// Undoes all picks and puts the first screen back as it was after its entrance.
void PlayerSelection::BackToFirst() {
    for (size_t colour = 0; colour < m_cars.size(); ++colour) {
        m_cars[colour]->m_visible = false;
        available[colour] = true;
        slots[colour] = -1;
    }
    picked = 0;
    m_pickPrompt = false;
    m_highlightedCar = -1;
    m_lights->m_visible = false;
    m_curtain->m_visible = false;
    m_curtainPhase = 0;
    m_mouse.LoadMap(kFirstMap);
    m_alone->m_visible = true;
    m_others->m_visible = true;
    m_sign->ShowSequence("EXIT", 320, 240);
    m_promptDue = timeGetTime() + kFirstPromptMs;
    m_hover.Forget();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    screen = kFirst;
    // Skips StepFirstEntry, so the footsteps, greeting and music are not started a second time.
    step = 3;
}

// Turns the picks into the result. The sprites are kept and active stays true, so Render goes on
// drawing the screen until Release is called.
void PlayerSelection::Finish() {
    playerCount = picked;
    if (picked == 1) {
        // One colour alone plays the computer in the next colour.
        playerCount = 2;
        // The remainder wraps past the last colour: green, 3, is paired with (3 + 1) % 4 = 0, red.
        slots[1] = (slots[0] + 1) % 4;
        // Also holds for someone who chose to play with others but picked just one car.
        alone = true;
    }
    FadeAway(m_footsteps);
    FadeAway(m_music);
}

// screen stays kFirst; dialogOpen alone sends Step and Render to the dialog, so closing it resumes
// the first screen where it was.
void PlayerSelection::OpenDialog() {
    dialogOpen = true;
    SetBackdrop("data/gfx/localisation/psdialog.png");
    m_dialogHighlight = LoadScreenSprite("data/gfx/selection/psdialoghi.gas");
    m_mouse.LoadMap("data/gfx/hotspot/hs_psdialog.png");
    m_line.Say("exit_ns");
    m_dialogHover.Forget();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

// The hovered button is 0 for none and otherwise has the same number as its click area. Leaving
// only sets screen here; the next Step releases everything and reports the end.
void PlayerSelection::StepDialog() {
    const DialogHover hover =
        HoverDialogButtons(m_mouse.AreaUnderMouse(), *m_dialogHighlight, m_dialogHover);
    if (hover.changed && hover.button != 0) {
        PlaySound(kRollover, false, 1.0f);
    }
    if (hover.button != 0 && m_dialogHover.Due(!m_line.Playing())) {
        m_line.Say(hover.button == kAreaLeave ? "r_exit_y" : "r_exitn");
    }
    int clicked = 0;
    if (!m_mouse.ClickedOverArea(clicked)) {
        return;
    }
    if (clicked == kAreaLeave) {
        PlaySound(kAccept, false, 1.0f);
        screen = kLeave;
    } else if (clicked == kAreaStay) {
        PlaySound(kAccept, false, 1.0f);
        CloseDialog();
    }
}

void PlayerSelection::CloseDialog() {
    m_dialogHighlight.Reset();
    dialogOpen = false;
    SetBackdrop(kSelectBackdrop);
    m_mouse.LoadMap(kFirstMap);
    // The dialog's map used the same area numbers, so hovering starts afresh on the first screen.
    m_hover.Forget();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
}

// count has to be the length of the array, or less, and not 0: the pointer carries no size and the
// random number is reduced by it.
void PlayerSelection::SayOneOf(const char* const* names, uint32_t count) {
    m_line.Say(names[NextRandom() % count]);
}

// Clearing active is what stops Render, which would otherwise use the cars released here without a
// check.
void PlayerSelection::Release() {
    StopNow(m_footsteps);
    StopNow(m_music);
    for (WRef<GSI_CSprite>& car : m_cars) {
        car.Reset();
    }
    for (WRef<GSI_CSprite>* sprite :
         {&m_alone, &m_others, &m_greeter, &m_curtain, &m_sign, &m_background, &m_lights, &m_roll,
          &m_patch, &m_dialogHighlight}) {
        sprite->Reset();
    }
    active = false;
}

// Entries are added from the background forward, with the lights and sign last. While the dialog
// is open its highlight is the only sprite, as the rest is in the backdrop image.
void PlayerSelection::Render() {
    if (!active) {
        return;
    }
    if (dialogOpen) {
        Draw(m_dialogHighlight);
        return;
    }
    Draw(m_background);
    Draw(m_roll);
    Draw(m_patch);
    Draw(m_greeter);
    if (screen == kFirst) {
        Draw(m_alone);
        Draw(m_others);
    } else {
        for (int32_t place = 0; place < picked; ++place) {
            GSI_CSprite& car = *m_cars[size_t(slots[size_t(place)])];
            // The frame is the place number: slots of 2, 0 draw blue with frame 0 and red with
            // frame 1. Taken cars are drawn here and free ones in the loop below, so no car is
            // added twice.
            car.SetFrame(uint32_t(place));
            GSI_AddRenderEntry(car, GSI_kRenderDirty);
        }
        for (size_t colour = 0; colour < m_cars.size(); ++colour) {
            if (available[colour]) {
                Draw(m_cars[colour]);
            }
        }
        Draw(m_curtain);
    }
    Draw(m_lights);
    Draw(m_sign);
}
