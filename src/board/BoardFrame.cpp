// The per-tick frame around the board's handlers: board input (the exit
// sign, the presenter's help, ride highlights, wallet names), the hover
// glow and information panel, and the sprites that follow the model.
#include "GSI/RenderList.h"
#include "GSI/Transitions.h"
#include "board/ActivityFactory.h"
#include "board/BoardGame.h"
#include "board/MoneyCounter.h"
#include "board/MousePointer.h"
#include "board/PresenterHelp.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>

namespace {

constexpr uint32_t kExitLineDelayMs = 2000;
constexpr uint32_t kWalletLineDelayMs = 2000;
constexpr uint32_t kHoverLineRepeatMs = 60000;
constexpr uint32_t kIdleRideEveryMs = 5000;
constexpr int32_t kRollerBooth = 4;

// States in which hovering over the squares shows nothing.
constexpr std::array<uint32_t, 7> kNoHoverPanelStates{
    kActivity, kPayment, kChooseBooth, kConfirmBooth, kGameEnd, kPlayAgain, kQuitDialog};

bool NoScreenFade() {
    return GSI_IsCrossFadeDone() && GSI_IsFadeToBlackDone();
}

// The booth of the activity ride under a click-map area, or -1; a ride
// whose activity is not built counts as a ride without one.
int32_t ActivityRideAt(int area) {
    // The roller answers to two click areas: kSecondRollerArea maps straight to booth 4, which
    // kFirstRideArea + 4 also reaches. The range is tested before kRides is indexed, so an area
    // off the rides gives -1.
    const int32_t booth = area == kSecondRollerArea ? kRollerBooth : area - kFirstRideArea;
    if (booth < 0 || booth >= kBoothCount || !ActivityBuilt(kRides[size_t(booth)].activity)) {
        return -1;
    }
    return booth;
}

} // namespace

// m_mouse is updated first so that the click and hover handlers work on this tick's pointer.
// Clicks come before hover, so a click that changes m_state is already seen by the hover code.
void BoardGame::UpdateBoardInput() {
    m_mouse.Update();
    if (MousePointerShown()) {
        HandleBoardClicks();
        HandleBoardHover();
    }
    if (m_state != kActivity && m_state != kActivityWon && m_state != kActivityLost) {
        m_view.UpdateRides(m_mouse.AreaUnderMouse());
    }
    const uint32_t now = timeGetTime();
    // The next idle ride is timed from the start of this one: played at 12000, the next may come
    // from 17000, or later if the presenter is moving or the turn has left its start.
    if (m_state == kTurnStart && !m_view.PresenterAnimating() &&
        ClockSince(now, m_timers.nextIdleRide) >= 0) {
        m_view.PlayRide(int32_t(NextRandom() % kBoothCount), false);
        m_timers.nextIdleRide = now + kIdleRideEveryMs;
    }
    m_view.UpdateEvent();
}

void BoardGame::HandleBoardClicks() {
    int area = 0;
    if (!m_mouse.ClickedOverArea(area)) {
        return;
    }
    if (area == kExitArea && NoScreenFade()) {
        m_mouse.WasAreaClicked(area);
        if (m_state == kActivity) {
            m_abort = true;
            m_presenter.StopSpeech();
        } else if (m_state != kQuitDialog) {
            // The state is switched without Leave, so the interrupted handler's m_step keeps its
            // value and the handler can go on where it stopped.
            m_interruptedState = m_state;
            m_state = kQuitDialog;
        }
    } else if (area == kPresenterArea && m_presenter.SpeechIdle() && m_presenter.PresenterShown()) {
        m_mouse.WasAreaClicked(area);
        m_presenter.StopSpeech();
        SpeakHelp();
    } else if (const int32_t ride = FreeRunPossible() ? ActivityRideAt(area) : -1; ride >= 0) {
        m_mouse.WasAreaClicked(area);
        // This just records the choice; Update turns it into kActivity later in the same tick if
        // the state is kTurnStart.
        StartActivity(kRides[size_t(ride)].activity);
    }
}

void BoardGame::SpeakHelp() {
    if (m_state == kActivity && m_activity) {
        m_activity->Help();
        return;
    }
    const SpeechRequest help = HelpRequest(*this);
    if (help.kind >= 0) {
        const auto& [a, b, c, d] = help.arguments;
        m_presenter.Speak(help.kind, a, b, c, d);
    }
}

void BoardGame::HandleBoardHover() {
    const int area = m_mouse.AreaUnderMouse();
    const uint32_t now = timeGetTime();

    const bool onExit = area == kExitArea;
    // Entering the sign sets a short wait, staying on it a long one: entered at 10000, the line
    // comes at 12000 and again at 72000. Leaving and coming back starts the short wait anew.
    if (onExit != m_timers.exitHovered) {
        m_timers.exitHovered = onExit;
        m_view.SetExitHovered(onExit);
        if (onExit) {
            PlaySound("global/s_rolovr", false, 1.0f);
            m_timers.nextExitLine = now + kExitLineDelayMs;
        }
    } else if (onExit && ClockSince(now, m_timers.nextExitLine) >= 0) {
        m_presenter.Speak(kSpeechExitSign, m_state == kActivity ? 1 : 0);
        m_timers.nextExitLine = now + kHoverLineRepeatMs;
    }

    // Idle speech is part of the test, so the highlight goes out when he starts to talk and comes
    // back, with its sound, when he stops under a resting pointer.
    const bool onPresenter =
        area == kPresenterArea && m_presenter.SpeechIdle() && m_presenter.PresenterShown();
    if (onPresenter != m_timers.presenterHighlighted) {
        m_timers.presenterHighlighted = onPresenter;
        m_presenter.Highlight(onPresenter);
        if (onPresenter) {
            PlaySound("global/s_rolovr", false, 1.0f);
        }
    }

    const int32_t ride = FreeRunPossible() ? ActivityRideAt(area) : -1;
    // The area is compared, not the ride, because the roller's two areas are highlighted
    // separately; crossing from one to the other speaks the name again.
    if (ride >= 0 && area != m_timers.highlightedRideArea) {
        m_view.HighlightRide(ride, area == kSecondRollerArea);
        m_presenter.Speak(kSpeechRideName, ride);
    }
    m_timers.highlightedRideArea = ride >= 0 ? area : -1;

    const int32_t colour = area - kFirstWalletArea;
    const bool onWallet =
        colour >= 0 && colour < kColourCount && m_model.FindPlayerByColour(colour) != nullptr;
    if (!onWallet) {
        m_timers.hoveredWallet = -1;
        return;
    }
    if (colour != m_timers.hoveredWallet) {
        m_timers.hoveredWallet = colour;
        m_timers.walletHoverSince = now;
    }
    // walletHoverSince restarts when the pointer reaches another wallet, while nextWalletLine is
    // shared by them all: after a line at 12000, the other wallets stay silent until 72000. The
    // unsigned subtraction stays right when the clock wraps.
    if (now - m_timers.walletHoverSince >= kWalletLineDelayMs &&
        ClockSince(now, m_timers.nextWalletLine) >= 0) {
        m_presenter.Speak(kSpeechWalletOwner, colour);
        m_timers.nextWalletLine = now + kHoverLineRepeatMs;
    }
}

void BoardGame::UpdateHoverPanel() {
    if (std::find(kNoHoverPanelStates.begin(), kNoHoverPanelStates.end(), m_state) !=
        kNoHoverPanelStates.end()) {
        m_view.DropHover();
        return;
    }
    const int area = m_mouse.AreaUnderMouse();
    // Click areas count the squares from 1, so area 1 is square 0.
    if (area >= 1 && area <= kSquareCount) {
        m_view.HoverSquares(area - 1, m_model.m_pot);
    } else {
        m_view.HideHover();
    }
}

void BoardGame::ReleaseStoppedEffects() {
    m_view.ReleaseStoppedEffects();
}

// Runs after the handler, so m_state is already the next state. The comparisons rely on the order
// of the state values: nothing up to kShowBoard, tokens and presenter during kPresenterIntro,
// money and pot after it.
void BoardGame::RefreshBoardSprites() {
    if (m_state <= kShowBoard) {
        return;
    }
    m_view.SortTokens(m_model);
    m_view.RefreshPresenter(m_presenter.Figure());
    if (m_state <= kPresenterIntro) {
        return;
    }
    if (!m_videoPlaying) {
        UpdateMoneyCounters(m_model);
    }
    m_view.RefreshPot(m_model.m_pot);
}

bool BoardGame::BoardAnimating() const {
    return m_view.TokenAnimating() || m_view.RidePlaying();
}

void BoardGame::ShowSquareInfo(int32_t square) {
    m_view.ShowInfoPanel(square);
}

void BoardGame::HideSquareInfo() {
    m_view.HideInfoPanel();
}
