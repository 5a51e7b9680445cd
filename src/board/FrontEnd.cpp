// States 0 to 5: a new game, the logos, the saved-game question, the
// introduction, the player selection and the board coming up.
#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "GSI/Transitions.h"
#include "GSI/dd/DisplayState.h"
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/MousePointer.h"
#include "board/SavedGame.h"
#include "board/ScreenParts.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <array>

namespace {

constexpr double kScreenFadeStep = 8.0;
constexpr uint16_t kWhite = 0xffff;

// The logo films after the splash, in order.
constexpr std::array<const char*, 2> kLogoFilms{"fmv/qrv.bik", "fmv/bwick.bik"};

// Logos sub-states: the splash, then per film one step playing it and one
// waiting for the button to come up.
enum : int32_t { kSplashStart = 0, kSplashFading = 1, kFirstFilm = 2 };

// New-or-saved areas.
enum : int { kAreaNewGame = 1, kAreaSavedGame = 2 };

// The splash over a white screen, fading out.
void StartSplashFade(platform::Surface* splash) {
    // White goes under the splash first, so that white is what appears as it fades.
    if (platform::Surface* const backdrop = GSI_BackdropSurface()) {
        GSI_DDColourFill(*backdrop, kWhite);
    }
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    if (splash != nullptr) {
        GSI_CrossFadeOut(kScreenFadeStep, splash);
    }
}

// What the screen shows now, for a cross-fade from it.
GSI_SurfacePtr CopyOfScreen() {
    // Without a back buffer there is nothing to copy, and ShowBoard then starts no cross-fade.
    if (!g_GSIDisplay.back) {
        return nullptr;
    }
    GSI_SurfacePtr copy = GSI_DDCreateSurfaceCaps(g_GSIDisplay.width, g_GSIDisplay.height,
                                                  platform::SurfaceMemory::System);
    GSI_DDBlt(*copy, nullptr, g_GSIDisplay.back.get(), nullptr, GSI_DDBltOp::Copy);
    return copy;
}

} // namespace

// Sets the game back to its start and picks the next state. The logos run only while m_boardShown
// is 0; ShowBoard raises it, so a restart after a game goes straight to the introduction.
uint32_t BoardGame::NewGame() {
    SeedRandom(double(timeGetTime()));
    m_model.Reset();
    m_pendingState[0] = kNoPendingState;
    m_selectedActivity = -1;
    m_boardRun = false;
    m_abort = false;
    m_reward = false;
    m_firstTurnHelp = true;
    // Made here for every game, even one that will be loaded, and released by ShowBoard once the
    // board has faded in.
    m_selection = std::make_unique<PlayerSelection>();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    m_boardActive = false;
    return m_boardShown > 0 ? kIntro : kLogos;
}

uint32_t BoardGame::Logos() {
    int32_t& step = m_step[kLogos];
    if (step == kSplashStart) {
        ShowMousePointer(false);
        StartSplashFade(m_fadeImage.get());
        step = kSplashFading;
        return kLogos;
    }
    if (step == kSplashFading) {
        if (!GSI_IsCrossFadeDone()) {
            return kLogos;
        }
        // The splash has gone, so the fade is ended before the first film takes over the backdrop.
        GSI_StopCrossFade();
        m_film.Open(kLogoFilms[0]);
        m_videoPlaying = true;
        step = kFirstFilm;
        return kLogos;
    }
    // Steps from 2 on come in pairs: 2 plays film 0 and 3 waits after it, 4 plays film 1 and 5
    // waits after it. Step 4 gives (4 - 2) / 2 = 1 with remainder 0, so film 1 is playing.
    const size_t film = size_t(step - kFirstFilm) / 2;
    const bool playing = (step - kFirstFilm) % 2 == 0;
    if (playing) {
        if (m_film.Step()) {
            m_videoPlaying = false;
            ++step;
        }
        return kLogos;
    }
    // Waits for the button to come up, because the press that skipped one film would otherwise
    // skip the next at once.
    if (IsButtonDown(0) != 0) {
        return kLogos;
    }
    if (film + 1 < kLogoFilms.size()) {
        m_film.Open(kLogoFilms[film + 1]);
        m_videoPlaying = true;
        ++step;
        return kLogos;
    }
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return Leave(SavedGameExists() ? kNewOrSaved : kIntro);
}

// The first call sets the screen up; later calls follow the mouse until one of the two buttons is
// clicked. Clicks on other areas leave the question up.
uint32_t BoardGame::NewOrSaved() {
    if (m_step[kNewOrSaved] == 0) {
        SetBackdrop("data/gfx/Localisation/newsaved.png");
        m_mouse.LoadMap("data/gfx/hotspot/newsaved.png");
        m_savedHighlight = LoadScreenSprite("data/gfx/Localisation/savegame.gas");
        m_savedHover.Forget();
        m_line.Say("p1_mm_1");
        ShowMousePointer(true);
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        m_step[kNewOrSaved] = 1;
        return kNewOrSaved;
    }
    m_mouse.Update();
    const DialogHover hover =
        HoverDialogButtons(m_mouse.AreaUnderMouse(), *m_savedHighlight, m_savedHover);
    if (hover.button != 0 && m_savedHover.Due(!m_line.Playing())) {
        m_line.Say(hover.button == kAreaNewGame ? "r_ng_1" : "r_og_1");
    }
    int clicked = 0;
    if (!m_mouse.ClickedOverArea(clicked)) {
        return kNewOrSaved;
    }
    if (clicked == kAreaNewGame) {
        // Choosing a new game gives up the saved one, so it is not offered at the next start.
        ClearSavedGame();
        m_savedHighlight.Reset();
        return Leave(kIntro);
    }
    if (clicked == kAreaSavedGame) {
        m_savedHighlight.Reset();
        // A saved game that fails to load leads to the introduction, as for a new game, but is not
        // cleared here. One that loads skips both the introduction and the player selection.
        if (LoadSavedGame(*this)) {
            PrepareLoadedBoard();
            return Leave(kShowBoard);
        }
        return Leave(kIntro);
    }
    return kNewOrSaved;
}

// Does for a loaded game what Selection does with its own Load call, and then adds what a new game
// lacks: the tokens on their squares and the booths already owned. Load comes first, and squares
// without an owner are skipped.
void BoardGame::PrepareLoadedBoard() {
    m_view.Load(m_model);
    for (int i = 0; i < m_model.PlayerCount(); ++i) {
        m_view.PlaceToken(m_model.PlayerAt(i));
    }
    for (const Square& square : m_model.m_squares) {
        if (square.ownership) {
            m_view.ShowOwnedBooth(m_model, square.index);
        }
    }
}

// Empties the caller's reference as well, so a second call does nothing.
void StopMusic(CSoundRef& music) {
    if (music) {
        music->Stop();
        music.Reset();
    }
}

uint32_t BoardGame::Intro() {
    if (m_step[kIntro] == 0) {
        // After a restart the board music that Outro started again is still playing.
        StopMusic(m_boardMusic);
        ShowMousePointer(false);
        m_film.Open("fmv/intro.bik");
        m_videoPlaying = true;
        m_step[kIntro] = 1;
        return kIntro;
    }
    if (!m_film.Step()) {
        return kIntro;
    }
    m_videoPlaying = false;
    // Step has already closed the film and reloaded the old backdrop, so the selection's picture
    // is set only now.
    SetBackdrop("data/gfx/selection/select.png");
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return Leave(kSelection);
}

uint32_t BoardGame::Selection() {
    ShowMousePointer(true);
    if (!m_selection->Step()) {
        return kSelection;
    }
    // Checked before the players are added, so leaving for the credits does not touch the model.
    if (m_selection->leave) {
        return Leave(kCredits);
    }
    const PlayerSelection& chosen = *m_selection;
    const int count = chosen.playerCount;
    m_model.m_currentPlayer = count - 1;
    // Playing alone with a count of 4 gives one human: slot 0 is added with false and slots 1 to 3
    // with true. Otherwise the count is all human and every slot gets false.
    m_model.m_humanCount = chosen.alone ? 1 : count;
    for (int i = 0; i < count; ++i) {
        m_model.AddPlayer(chosen.slots[size_t(i)], i >= m_model.m_humanCount);
    }
    m_view.Load(m_model);
    LogGameStart(m_model);
    return Leave(kShowBoard);
}

uint32_t BoardGame::ShowBoard() {
    if (m_step[kShowBoard] == 0) {
        m_view.ShowTokens(m_model);
        m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
        m_boardActive = true;
        // Must be taken before the backdrop changes, as the old screen is what fades out over the
        // board.
        m_previousScreen = CopyOfScreen();
        SetBackdrop("data/gfx/Localisation/board.png");
        if (m_previousScreen) {
            GSI_CrossFadeOut(kScreenFadeStep, m_previousScreen.get());
        }
        ShowMousePointer(false);
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        m_step[kShowBoard] = 1;
        return kShowBoard;
    }
    if (!GSI_IsCrossFadeDone()) {
        return kShowBoard;
    }
    GSI_StopCrossFade();
    // The fade used this surface through a raw pointer, so it is freed only after the fade has
    // been stopped.
    m_previousScreen.reset();
    ShowMousePointer(true);
    m_selection.reset();
    m_boardMusic = PlayMusic("music\\board1S", true, 1.0f);
    // Makes NewGame skip the logos from now on.
    ++m_boardShown;
    return Leave(kPresenterIntro);
}

void BoardGame::RenderFrontEnd() {
    // The state is tested first because the selection already exists while the saved-game question
    // is up and would otherwise be drawn there.
    if (m_state == kNewOrSaved) {
        if (m_savedHighlight) {
            GSI_AddRenderEntry(*m_savedHighlight, GSI_kRenderDirty);
        }
    } else if (m_selection) {
        m_selection->Render();
    }
}
