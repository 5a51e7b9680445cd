// The board game's controller: one state machine that runs the whole game,
// from the logos to the credits, one handler per state called once per tick.
// It holds the running activity as its target.
#pragma once

#include "GSI/Sprite.h"
#include "GSI/dd/DDSurface.h"
#include "board/BoardModel.h"
#include "board/BoardStageHost.h"
#include "board/BoardState.h"
#include "board/BoardView.h"
#include "board/ChanceView.h"
#include "board/FilmScreen.h"
#include "board/PlayerSelection.h"
#include "board/Presenter.h"
#include "board/SpeechLine.h"
#include "core/CmdTarget.h"
#include "input/MouseControl.h"
#include "sound/SoundRef.h"
#include "stage/BaseStage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class BoardGame : public CCmdHolder {
public:
    BoardGame();
    ~BoardGame() override;

    // One tick of the game.
    int Update() override;
    // One frame: the render entries of whatever the state shows.
    void Render();

    void SetPending(uint32_t state) { m_pendingState[0] = uint8_t(state); }
    // The pending state, which becomes none.
    uint32_t TakePending();
    // Selects an activity; it starts the next time the turn is at state 7.
    void StartActivity(int32_t type) { m_selectedActivity = type; }
    // In place of the front end and the board: a person against the
    // computer, straight into a free run of type from level (0 to 2); the
    // program ends when the run hands back its result.
    void BeginActivityRun(int32_t type, int32_t level);
    // The running activity's stage, none between activities.
    BaseStage* CurrentActivity() const { return m_activity.Get(); }
    // The current player starts paying amount to payee (none: the bank);
    // pending is the state after the payment. Answers the payment's state.
    uint32_t BeginPayment(Player* payee, int32_t amount, uint32_t pending);

    BoardModel m_model;
    CPresenter m_presenter;
    // The one click-map controller, shared by the board, the front end's
    // screens and the activities.
    CMouseControl m_mouse;
    // The full-screen film of the front end, the rides and the end.
    CFilmScreen m_film;
    // Every board sprite of the presentation.
    BoardView m_view;
    // The booth dialogs and takeovers of chance cards.
    ChanceView m_chanceView;

    uint32_t m_state = kNewGame;
    uint32_t m_previousState = kNewGame; // whose handler ran last, for the broke test
    std::array<uint8_t, 10> m_pendingState{
        kNoPendingState, kNoPendingState, kNoPendingState, kNoPendingState, kNoPendingState,
        kNoPendingState, kNoPendingState, kNoPendingState, kNoPendingState, kNoPendingState};
    // Each handler's own sub-state: 0 on entry, small numbers for its steps,
    // kClosingStep for a closing step.
    std::array<int32_t, kBoardStateCount> m_step{};

    bool m_boardActive = false;  // the board screen is up
    bool m_videoPlaying = false; // a full-screen film plays in place of the board

    // The activity protocol.
    int32_t m_selectedActivity = -1;
    bool m_boardRun = false;        // started by landing on a ride, not a free run
    bool m_abort = false;           // the exit sign was clicked during an activity
    bool m_reward = false;          // from the start of a board run until its reward is paid
    bool m_activityRunOnly = false; // the program plays one free run and ends
    CBoardStageHost m_stageHost{*this};

    // The turn.
    bool m_passFlag = false;       // this move passes or reaches square 0
    bool m_startAnnounced = false; // the pass reward was spoken
    bool m_rollAgain = false;      // the first turn does not pass the turn on
    bool m_firstTurnHelp = false;  // until the computer first rolls
    int32_t m_destination = 0;     // the square a person must click
    int32_t m_wrongClicks = 0;
    uint32_t m_interruptedState = 0; // remembered by the quit dialog
    int32_t m_boothSquare = -1;      // the booth being bought, faded in and joined

    // The chance card being carried out.
    int32_t m_lastCard = -1;         // the card drawn last, -1 before the first
    int32_t m_cardTarget = -1;       // the booth it gives or the square it sends to
    Player* m_formerOwner = nullptr; // of the booth it took

    // The payment.
    int32_t m_paymentPotSum = 0; // goes into the pot when the payment ends (a chance charge)
    bool m_doubledFare = false;  // the fare is for a pair of booths

    // The front end.
    GSI_SurfacePtr m_fadeImage; // the splash, faded out as the first logo
    int32_t m_boardShown = 0;   // times the board came up in this run
    std::unique_ptr<PlayerSelection> m_selection;
    CSoundRef m_boardMusic; // "music\board1S", from the board coming up

private:
    WRef<BaseStage> m_activity;

    // The front end's screens, between their handler's steps.
    GSI_SurfacePtr m_previousScreen; // the board cross-fades in over it
    WRef<GSI_CSprite> m_savedHighlight;
    CHoverName m_savedHover;
    CSpeechLine m_line;

    // The quit dialog.
    WRef<GSI_CSprite> m_quitDialog;
    WRef<GSI_CSprite> m_quitHighlight;
    std::string m_quitMapName; // the click map it replaced
    CHoverName m_quitHover;

    // The prompts of a waiting person and the hover lines.
    struct Timers {
        uint32_t nextPrompt = 0;
        int32_t promptCount = 0;
        uint32_t nextIdleRide = 0;
        bool exitHovered = false;
        uint32_t nextExitLine = 0;
        int32_t hoveredWallet = -1;
        uint32_t walletHoverSince = 0;
        uint32_t nextWalletLine = 0;
        bool presenterHighlighted = false;
        int32_t highlightedRideArea = -1;
    };
    Timers m_timers;

    // The chance card on show and the drive by film.
    uint32_t m_cardDeadline = 0;
    CHoverName m_boothHover;
    struct ChanceFilm {
        int32_t from = 0;      // the token's square
        int32_t stop = 0;      // the frame the drive ends at
        int32_t lastFrame = 0; // the frame of the last tick, for the sounds
        uint32_t holdUntil = 0;
        CSoundRef music;
    };
    ChanceFilm m_chanceFilm;

    // A move: where from and to.
    int32_t m_moveFrom = 0;
    int32_t m_moveTarget = 0;
    // Coins still to drop into the current player's wallet, and whether
    // one is falling.
    int32_t m_coinsLeft = 0;
    bool m_coinFalling = false;
    int32_t m_potCollected = 0;

    // What landing on a square of each kind says and does.
    enum class Announcement { Square, SquareUnlessAnnounced, Booth, None };
    struct LandingRule {
        Announcement announcement;
        uint32_t (BoardGame::*rule)();
    };
    static const std::array<LandingRule, 9> kLandingRules;

    using Handler = uint32_t (BoardGame::*)();
    static const std::array<Handler, kBoardStateCount> kHandlers;

    // Ends the running state's handler: its sub-state starts again at 0 on
    // the next entry.
    uint32_t Leave(uint32_t next);

    uint32_t NewGame();
    uint32_t Logos();
    uint32_t NewOrSaved();
    uint32_t Intro();
    uint32_t Selection();
    uint32_t ShowBoard();
    uint32_t PresenterIntro();
    uint32_t TurnStart();
    uint32_t DieThrow();
    uint32_t ChancePresenter();
    uint32_t ChanceCard();
    uint32_t MoveToken();
    uint32_t Landed();
    uint32_t BuyBooth();
    uint32_t TakeBooth();
    uint32_t BoothFadeIn();
    uint32_t BoothsJoin();
    uint32_t ChooseDestination();
    uint32_t Activity();
    uint32_t ActivityWon();
    uint32_t ActivityLost();
    uint32_t SpareWait();
    uint32_t Payment();
    uint32_t Show();
    uint32_t Train();
    uint32_t SparePending();
    uint32_t ChooseBooth();
    uint32_t ConfirmBooth();
    uint32_t ReplaceBooth();
    uint32_t GameEnd();
    uint32_t Outro();
    uint32_t RideVideo();
    uint32_t ChanceDrive();
    uint32_t PassReward();
    uint32_t PlayAgain();
    uint32_t Restart();
    uint32_t CollectLooseChange();
    uint32_t GoToLunch();
    uint32_t QuitDialog();
    uint32_t Credits();

    // The presentation of a game just loaded: tokens on their squares,
    // owned booths in their owners' colours.
    void PrepareLoadedBoard();
    void ReleaseQuitDialog();

    // The per-tick frame around the handlers once the board is up.
    void UpdateBoardInput();
    void UpdateHoverPanel();
    void ReleaseStoppedEffects();
    void RefreshBoardSprites();

    // Board input under the mouse pointer.
    void HandleBoardClicks();
    void HandleBoardHover();
    void SpeakHelp();

    // What the payment needs of the board's presentation: whether a token
    // drives or a landing's ride animation plays, and the square's panel.
    bool BoardAnimating() const;
    void ShowSquareInfo(int32_t square);
    void HideSquareInfo();

    // The front end's and the quit dialog's drawing: before the board is
    // active the saved-game highlight in state 2, else the player selection.
    void RenderFrontEnd();
    void RenderQuitDialog();
    // While an activity is the scene: the wallets, the exit sign, the
    // activity, then the presenter or his dance.
    void RenderActivity();

    // The activity's start and end around state 18.
    bool FreeRunPossible() const;
    void OpenActivity();
    uint32_t CloseActivity(bool won);
    // After states 19 and 20: the turn goes on, or a lone run ends the program.
    uint32_t AfterActivity();

    // The turn's pieces.
    void ClearTurnFlags();
    void Roll();
    // A waiting person's token rocks and the roll is prompted; true once
    // the die was clicked and rolled.
    bool PersonRolls();
    // After a roll: a computer moves at once, a person clicks the square.
    uint32_t MoveAfterRoll();
    // Speaks the prompt of kind when it is due, then every 30000 ms.
    void PromptWhenDue(int32_t kind, int32_t a, int32_t b, int32_t c = 0);
    void StartCoins(int32_t count);
    // One coin per play of the coin animation; true once all are paid.
    bool PayCoins();
    uint32_t Arrive();
    // Landing on another colour's activity ride selects a board run for a person.
    void SelectBoardRun(const Player& player, const Square& square);
    void Announce(const Square& square, Announcement announcement);

    // The landing rules, each answering the next state.
    uint32_t EndTurn();
    uint32_t LandOnBooth();
    uint32_t LandOnRail();
    uint32_t LandOnShow();
    uint32_t LandOnLooseChange();
    uint32_t LandOnGoToLunch();
    uint32_t LandOnChance();

    // Chance cards: what a card does for the current player.
    uint32_t CarryOutCard();
    uint32_t CarryOutBoothCard(const ::ChanceCard& card);
    void PlayDriveSounds(int32_t frame);
};

// Stops a music and lets it go; nothing for none.
void StopMusic(CSoundRef& music);

// The game's one board, from the init callback to the shutdown callback.
extern BoardGame* g_BoardGame;
