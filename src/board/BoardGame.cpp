/*
 * Drives the game one tick at a time. While the board is up, Update first runs input, the broke
 * test and speech, any of which may come before a change of m_state; then it calls the handler
 * that kHandlers holds for m_state and takes the answer as the next state. Handlers keep their
 * progress in m_step, which Leave zeroes on the way out. Sprites are refreshed last, so they show
 * what the handler changed.
 */
#include "board/BoardGame.h"

BoardGame* g_BoardGame = nullptr;

// Indexed by state value, so the order must match the state constants; an entry out of place would
// run another state's handler.
const std::array<BoardGame::Handler, kBoardStateCount> BoardGame::kHandlers{
    &BoardGame::NewGame,
    &BoardGame::Logos,
    &BoardGame::NewOrSaved,
    &BoardGame::Intro,
    &BoardGame::Selection,
    &BoardGame::ShowBoard,
    &BoardGame::PresenterIntro,
    &BoardGame::TurnStart,
    &BoardGame::DieThrow,
    &BoardGame::ChancePresenter,
    &BoardGame::ChanceCard,
    &BoardGame::MoveToken,
    &BoardGame::Landed,
    &BoardGame::BuyBooth,
    &BoardGame::TakeBooth,
    &BoardGame::BoothFadeIn,
    &BoardGame::BoothsJoin,
    &BoardGame::ChooseDestination,
    &BoardGame::Activity,
    &BoardGame::ActivityWon,
    &BoardGame::ActivityLost,
    &BoardGame::SpareWait,
    &BoardGame::Payment,
    &BoardGame::Show,
    &BoardGame::Train,
    &BoardGame::SparePending,
    &BoardGame::ChooseBooth,
    &BoardGame::ConfirmBooth,
    &BoardGame::ReplaceBooth,
    &BoardGame::GameEnd,
    &BoardGame::Outro,
    &BoardGame::RideVideo,
    &BoardGame::ChanceDrive,
    &BoardGame::PassReward,
    &BoardGame::PlayAgain,
    &BoardGame::Restart,
    &BoardGame::CollectLooseChange,
    &BoardGame::GoToLunch,
    &BoardGame::QuitDialog,
    &BoardGame::Credits,
};

BoardGame::BoardGame() {
    SetStageHost(&m_stageHost);
}

// The stage goes first: it hands the click map back to m_mouse.
BoardGame::~BoardGame() {
    SetTarget(nullptr);
    m_activity.Reset();
    SetStageHost(nullptr);
}

uint32_t BoardGame::TakePending() {
    const uint32_t state = m_pendingState[0];
    m_pendingState[0] = kNoPendingState;
    return state;
}

uint32_t BoardGame::Leave(uint32_t next) {
    m_step[m_state] = 0;
    return next;
}

int BoardGame::Update() {
    if (m_boardActive) {
        const bool boardShown = !m_videoPlaying && m_state > kPresenterIntro;
        if (boardShown) {
            UpdateBoardInput();
            UpdateHoverPanel();
        }
        ReleaseStoppedEffects();
        // IsBroke answers true just once per game, so its answer must be acted on here; the
        // handler for game end then runs in this same tick.
        if (m_state != m_previousState && m_model.IsBroke()) {
            m_state = kGameEnd;
        }
        m_presenter.UpdateSpeech();
        if (m_state == kTurnStart && m_selectedActivity != -1) {
            m_state = kActivity;
        }
    }
    m_previousState = m_state;
    m_state = (this->*kHandlers[m_state])();
    if (m_boardActive) {
        RefreshBoardSprites();
    }
    return 1;
}

// States that wait two ticks; nothing enters them.
uint32_t BoardGame::SpareWait() {
    // The count is 1 on the first tick, which stays, and 2 on the second, which leaves.
    return ++m_step[kSpareWait] < 2 ? kSpareWait : Leave(kTurnStart);
}

uint32_t BoardGame::SparePending() {
    return ++m_step[kSparePending] < 2 ? kSparePending : Leave(TakePending());
}
