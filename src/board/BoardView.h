// The board screen's sprites and how each one moves: tokens driving, rocking
// and standing in for special-square animations, the wallets, die and
// presenter's throws, booths, trains, rides, effects, coins, the pot, the
// hover glow and information panel, and the exit sign. The states decide
// when; this decides how it looks. Every sprite stands at (320, 240), since
// the animation files carry the screen positions.
#pragma once

#include "GSI/Sprite.h"
#include "board/BoardModel.h"
#include "core/WObject.h"
#include "sound/SoundRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using SpriteRef = WRef<GSI_CSprite>;

// What a driving token did on this tick.
enum class DriveEvent { Driving, PassedStart, Arrived };

// The presenter's throws of the die, chosen at random.
inline constexpr int kThrowCount = 3;

// Areas of the board's click map "data/gfx/hotspot/hsboard.png" besides the
// squares (1 to 32 are squares 0 to 31).
inline constexpr int kDieArea = 33;
inline constexpr int kExitArea = 35;         // '#'
inline constexpr int kPresenterArea = 36;    // '$'
inline constexpr int kFirstRideArea = 48;    // '0' + booth index
inline constexpr int kSecondRollerArea = 64; // '@'
inline constexpr int kFirstWalletArea = 65;  // 'A' + colour id

// "data/gfx/boardgfx/sm_r_start.gas" and the like: a special square's
// animation in the token's colour.
std::string TokenEventFile(const Player& player, std::string_view event);
// "board/tokens/red_roll_6" and the like: a token's sound in its colour.
std::string TokenSound(const Player& player, std::string_view event);

class BoardView {
public:
    BoardView();
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // The board's sprites once per run of the program, then every player's
    // token, wallet and money counter.
    void Load(BoardModel& model);
    void ShowTokens(BoardModel& model);
    // The token on its square's path position.
    void PlaceToken(Player& player);
    // The single booth, or the group's double booth when the pair is
    // joined, in the owner's colour.
    void ShowOwnedBooth(const BoardModel& model, int32_t square);

    // The current player's wallet shows frame 1, the others frame 0.
    void HighlightWallet(BoardModel& model);
    void ShowDie(int32_t dieValue);
    void SetExitHovered(bool hovered);
    // The exit sign's board face, or its face during an activity; shown.
    void ShowExitFace(bool activity);

    // The presenter's entrance: the wallets, die and exit sign fade in as
    // his left edge passes them. True once it is over.
    void BeginEntrance(BoardModel& model);
    bool EntranceStep();

    // Die fades, presenter fetches, throws (kind 0 to 2) and the ending
    // stops on the die's face. True once the ending stands still.
    void BeginThrow(int32_t kind);
    bool ThrowStep(int32_t dieValue);
    // The throw's ending, the trains and their dice.
    void HideDieAnimations();

    // Token driving from its square to target's path position; the skids,
    // the engine loop and the pass across square 0 come with it.
    void BeginDrive(Player& player, int32_t target);
    DriveEvent DriveStep(Player& player);
    void ResumeDrive(Player& player);
    void EndDrive(Player& player);

    // Idle rocking of a waiting person's token.
    void RememberTokenFrame(Player& player);
    void RestoreTokenFrame(Player& player);
    void Rock(Player& player);

    // A special-square animation in the token's place, played once; the
    // token is hidden until it is over (sequence empty: the first).
    void ShowEvent(Player& player, std::string_view path, std::string_view sequence = {});
    // Once per tick: a finished event animation gives the token back.
    void UpdateEvent();
    bool EventPlaying() const { return bool(m_event); }
    bool TokenAnimating() const;
    // Drawing order of the tokens: by the bottom edge of their frames.
    void SortTokens(BoardModel& model);

    // Ride animations: played once (a landing's sets the ride-playing flag)
    // or highlighted while hovered.
    void PlayRide(int32_t booth, bool landing);
    void HighlightRide(int32_t booth, bool secondArea);
    // Releases highlights no longer under the mouse and stopped plays.
    void UpdateRides(int32_t areaUnderMouse);
    void ReleaseRides();
    bool RidePlaying() const { return m_ridePlaying; }
    bool RideHighlighted() const;

    // State 15's fade of a bought booth; true while it runs.
    void FadeInBooth(const BoardModel& model, int32_t square);
    bool BoothFading(int32_t square) const;
    // State 16: the pair's joining animation over the double booth.
    void JoinBooths(const BoardModel& model, int32_t square);
    bool JoinPlaying() const;
    void EndJoin() { m_join.Reset(); }

    // The show effects over the board, released once they stopped.
    void PlayFireworks();
    void PlayWaterShow();
    void ReleaseStoppedEffects();

    // The rail's train enters; once it stands still it can throw its die.
    void EnterTrain(int32_t railSquare);
    bool TrainStill() const;
    void ThrowTrainDie();
    // Once per tick after the throw: the train's die shows from the train's
    // frame 3 on. True once the train's animation is over.
    bool TrainDieStep(int32_t dieValue);

    // One coin into the colour's wallet.
    void PlayCoin(int32_t colour);
    bool CoinPlaying() const;
    void HideCoin();

    // The pot's sprites follow its entries: an added one plays "2UP" or
    // "3UP", a taken one shows the still of the lower count.
    void RefreshPot(const LooseChangePot& pot);

    // The hover glow and the information panel over the squares.
    void HoverSquares(int32_t square, const LooseChangePot& pot);
    // Leaving the squares: the glow goes, the panel fades out.
    void HideHover();
    // At once, when hovering stops counting (payments, dialogs, activities).
    void DropHover();
    void ShowInfoPanel(int32_t square);
    void HideInfoPanel();
    bool InfoPanelShown() const;

    // The presenter fetches a card and holds it up; true once he holds it.
    void BeginCardFetch();
    bool CardFetchStep();
    // The card display opens on the card's picture and stands still once
    // open; fading out hides it, and putting it away ends the holding too.
    void OpenCard(int32_t card);
    bool CardOpen() const;
    void FadeOutCard();
    bool CardHidden() const;
    void PutCardAway();

    // A single booth in its owner's colour, even when its pair is joined.
    void ShowSingleBooth(const BoardModel& model, int32_t square);
    void HideSingleBooth(int32_t square);

    bool PresenterAnimating() const;
    // The presenter's figure steps aside while his other animations show
    // and fades back in after them.
    void RefreshPresenter(GSI_CSprite& figure);

    // The sprites, in the groups the render callback draws.
    std::array<SpriteRef, kColourCount> m_tokens;
    std::array<SpriteRef, kColourCount> m_wallets;
    std::array<SpriteRef, kBoothCount> m_booths;
    std::array<SpriteRef, kGroupCount> m_doubleBooths;
    SpriteRef m_join;
    std::array<SpriteRef, kBoothCount> m_rides;
    std::array<SpriteRef, kColourCount> m_trains;
    std::array<SpriteRef, kColourCount> m_trainDice;
    SpriteRef m_glow;
    SpriteRef m_infoPanel;
    SpriteRef m_potCurrency;
    SpriteRef m_potCount;
    SpriteRef m_pot;
    SpriteRef m_potUp;
    SpriteRef m_exit;
    SpriteRef m_die;
    SpriteRef m_entrance;
    SpriteRef m_fetch;
    SpriteRef m_cardHolding;
    SpriteRef m_card;
    std::array<SpriteRef, kThrowCount> m_throws;
    std::array<SpriteRef, kThrowCount> m_throwEnds;
    SpriteRef m_coin;
    SpriteRef m_fireworks;
    SpriteRef m_waterShow;
    SpriteRef m_event; // stands for m_eventPlayer's token
    Player* m_eventPlayer = nullptr;
    // Players in drawing order, lowest frame bottom first.
    std::vector<Player*> m_drawOrder;

private:
    void LoadBoardSprites();
    void ClearBoard();
    void ShowSide(GSI_CSprite& token, int32_t side);
    void StopRocking(Player& player);

    bool m_loaded = false;

    // Driving.
    Player* m_driver = nullptr;
    int32_t m_startPosition = 0;
    int32_t m_targetPosition = 0;
    int32_t m_side = 0; // counted on past 4 when the drive wraps
    int32_t m_endSide = 0;
    int32_t m_lastFrame = -1;
    bool m_passed = false;
    CSoundRef m_engine;

    // Rocking.
    bool m_rocking = false;
    bool m_rockArmed = false; // m_rockDue is set
    uint32_t m_rockDue = 0;

    // The entrance's fades: wallets, die, exit sign.
    std::vector<GSI_CSprite*> m_toFadeIn;

    // The throw: 0 fetching, 1 throwing, 2 ending, 3 done.
    int32_t m_throwPhase = 0;
    int32_t m_throwKind = 0;
    bool m_fetchingCard = false; // else holding it up

    // Rides: which slots are highlighted, and which second area.
    std::array<bool, kBoothCount> m_rideHighlighted{};
    bool m_secondHighlight = false;
    bool m_ridePlaying = false;
    int32_t m_landingRide = -1;

    int32_t m_train = -1; // colour of the train on the board
    bool m_trainDieShown = false;

    int m_potCountShown = 0;

    int32_t m_hoveredSquare = -1;
    uint32_t m_hoverSince = 0;
    bool m_panelFollows = false;
    bool m_hoverOwnsPanel = false; // shown (or fading out) by hovering
    bool m_presenterStepsAside = false;
};
