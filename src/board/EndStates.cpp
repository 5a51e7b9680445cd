// States 29, 30, 34, 35 and 39: the winner dialog, the closing film, the
// play-again dialog, the restart through a fade to black, and the credits
// that end the program.
#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/ImageSurface.h"
#include "GSI/Transitions.h"
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/MousePointer.h"
#include "board/SavedGame.h"
#include "board/ScreenParts.h"
#include "board/Winners.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

namespace {

// The least time the winner dialog stays up; a longer speech extends it.
constexpr uint32_t kWinnerShowMs = 5000;
constexpr uint32_t kOutroHoldMs = 1000;
constexpr double kScreenFadeStep = 8.0;
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
constexpr const char* kBlack = "data/gfx/boardgfx/black.png";

enum : int32_t { kWinnerOpen = 0, kWinnerShow = 1, kWinnerWait = 2 };
// The hold step has no case of its own in Outro and is handled by the default branch.
enum : int32_t { kOutroFetch = 0, kOutroFetching = 1, kOutroFilm = 2, kOutroHold = 3 };
enum : int32_t { kPlayAgainOpen = 0, kPlayAgainShow = 1, kPlayAgainChoose = 2 };
enum : int32_t { kFadeStart = 0, kFading = 1 };
enum : int32_t { kCreditsOpen = 0, kCreditsRolling = 1, kCreditsFading = 2 };
enum : int { kAreaPlayAgain = 1 };

} // namespace

// Takes one step per call and returns kGameEnd until the dialog has gone, then leaves for the
// film. The step only moves past kWinnerOpen once earlier speech is over, so the log entry and the
// clearing of the saved game happen once.
uint32_t BoardGame::GameEnd() {
    int32_t& step = m_step[kGameEnd];
    const uint32_t now = timeGetTime();
    if (step == kWinnerOpen) {
        if (!m_presenter.SpeechIdle()) {
            return kGameEnd;
        }
        LogGameEnd(m_model);
        // Cleared as soon as the game is decided, not when the dialog goes:
        // a game quit from the winner dialog must not be offered again.
        ClearSavedGame();
        m_winnerDialog = LoadScreenSprite("data/gfx/dialogs/d_wintie.gas");
        m_winnerDialog->SetSequence(WinnerSequence(FindWinners(m_model).mask));
        step = kWinnerShow;
        return kGameEnd;
    }
    if (step == kWinnerShow) {
        const Winners winners = FindWinners(m_model);
        m_winnerDialog->Play();
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        PlaySound("dialogue/dialogue_win", false, 1.0f);
        // With now at 20000 the deadline is 25000.
        m_endDeadline = now + kWinnerShowMs;
        m_presenter.Speak(kSpeechWinner, winners.lastIsPerson ? 1 : 0, winners.count);
        step = kWinnerWait;
        return kGameEnd;
    }
    // Both conditions must be met: a winner speech lasting until 27000 keeps the dialog up beyond
    // a deadline of 25000, and a short one still leaves it up for the full 5 seconds.
    if (!m_presenter.SpeechIdle() || ClockSince(now, m_endDeadline) < 0) {
        return kGameEnd;
    }
    PlaySound("dialogue/dialogue_down", false, 1.0f);
    m_winnerDialog.Reset();
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return Leave(kOutro);
}

// Fetches first, plays the film, holds its last picture for a second, then brings the board's
// music, pointer and picture back for the play-again dialog.
uint32_t BoardGame::Outro() {
    int32_t& step = m_step[kOutro];
    const uint32_t now = timeGetTime();
    switch (step) {
    case kOutroFetch:
        m_view.BeginFetch();
        step = kOutroFetching;
        break;
    case kOutroFetching:
        // The board music and pointer stay until the fetch reports that it is done, so the wait
        // happens with the board still in place.
        if (m_view.FetchStep()) {
            StopMusic(m_boardMusic);
            ShowMousePointer(false);
            m_film.Open("fmv/outro.bik");
            m_videoPlaying = true;
            step = kOutroFilm;
        }
        break;
    case kOutroFilm:
        // Advance is used instead of Step because Step would close the film and reload the
        // backdrop at once, leaving no last frame to hold. A film skipped with the left button
        // gets the same hold.
        if (m_film.Advance()) {
            m_endDeadline = now + kOutroHoldMs;
            step = kOutroHold;
        }
        break;
    default:
        if (ClockSince(now, m_endDeadline) < 0) {
            break;
        }
        // The film was drawn into the backdrop, so it is closed before the board's picture is set
        // there.
        m_film.Close();
        m_videoPlaying = false;
        m_boardMusic = PlayMusic("music\\board1S", true, 1.0f);
        ShowMousePointer(true);
        SetBackdrop("data/gfx/Localisation/board.png");
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        return Leave(kPlayAgain);
    }
    return kOutro;
}

// Each call handles one step; the answer is kept in m_playAgain and acted on in the closing step,
// one call after the click.
uint32_t BoardGame::PlayAgain() {
    int32_t& step = m_step[kPlayAgain];
    switch (step) {
    case kPlayAgainOpen:
        // The question is not loaded or spoken until the presenter has finished what he was
        // saying.
        if (m_presenter.SpeechIdle()) {
            m_playAgainDialog.Load("data/gfx/Localisation/d_playagain.gas",
                                   "data/gfx/Localisation/d_playagain_hi.gas");
            m_mouse.LoadMap("data/gfx/hotspot/playagain.png");
            m_presenter.Speak(kSpeechPlayAgain);
            step = kPlayAgainShow;
        }
        break;
    case kPlayAgainShow:
        m_playAgainDialog.Show();
        step = kPlayAgainChoose;
        break;
    case kPlayAgainChoose: {
        m_playAgainDialog.Hover(m_mouse.AreaUnderMouse(), m_presenter, kSpeechPlayAgainChoice);
        // The presenter's area gives his help line and leaves the dialog up.
        int clicked = 0;
        if (m_mouse.ClickedOverArea(clicked) && clicked != kPresenterArea) {
            // Area 1 means yes; a click on any other area than that and the presenter's counts as
            // no.
            m_playAgain = clicked == kAreaPlayAgain;
            m_playAgainDialog.Hide();
            step = kClosingStep;
        }
        break;
    }
    default:
        m_playAgainDialog.Release();
        LogPlayAgain(m_playAgain);
        if (!m_playAgain) {
            return Leave(kCredits);
        }
        m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
        ShowMousePointer(false);
        return Leave(kRestart);
    }
    return kPlayAgain;
}

// Fades to a black picture, makes the backdrop black as well, and hands over to NewGame.
uint32_t BoardGame::Restart() {
    if (m_step[kRestart] == kFadeStart) {
        m_black = LoadImageSurface(kBlack, kScreenWidth, kScreenHeight, true);
        ShowMousePointer(false);
        if (m_black) {
            GSI_CrossFadeIn(kScreenFadeStep, m_black.get());
        }
        m_step[kRestart] = kFading;
        return kRestart;
    }
    if (!GSI_IsCrossFadeDone()) {
        return kRestart;
    }
    // The cross-fade was given a raw pointer to m_black, so it must be stopped before the surface
    // is freed.
    GSI_StopCrossFade();
    m_black.reset();
    ShowMousePointer(true);
    // Keeps the screen black once the cross-fade no longer covers it.
    SetBackdrop(kBlack);
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return Leave(kNewGame);
}

// Reached from a "no" in PlayAgain and from leaving the player selection. It returns kCredits in
// every step, so no other state follows.
uint32_t BoardGame::Credits() {
    int32_t& step = m_step[kCredits];
    switch (step) {
    case kCreditsOpen:
        // Nothing of the board runs or shows under the credits.
        m_boardActive = false;
        m_videoPlaying = false;
        m_winnerDialog.Reset();
        ShowMousePointer(false);
        // Does nothing if the music reference is already empty, as it can be when coming from the
        // selection.
        StopMusic(m_boardMusic);
        m_credits.Open();
        LogCredits();
        step = kCreditsRolling;
        break;
    case kCreditsRolling:
        // Update is not called again after this, so the fade and the music's fade-out are started
        // once.
        if (m_credits.Update()) {
            m_credits.BeginEnd();
            step = kCreditsFading;
        }
        break;
    case kCreditsFading:
        if (GSI_IsFadeToBlackDone()) {
            m_credits.Close();
            LogExit(0);
            RequestQuit();
            // This step falls to the default branch, which does nothing, so the exit is logged and
            // the quit requested only once.
            step = kClosingStep;
        }
        break;
    default:
        break;
    }
    return kCredits;
}

void BoardGame::RenderEndDialogs() {
    m_playAgainDialog.Render();
    m_quitDialog.Render();
}
