/*
 * Holds the board's sprites and turns the state of the board model into sprites shown, hidden or
 * played. Load has to run first: it makes the lasting sprites once, clears what an earlier game
 * left and hands tokens and wallets to the players. Longer animations are started by one method
 * and followed by a step or query method, which the caller repeats until it reports the end.
 * Rides, joins and effects are made when wanted, so their references may be empty, while the
 * lasting sprites are used unchecked. The mouse hover and ShowInfoPanel share one panel, and flags
 * record whether the hover holds it.
 */
#include "board/BoardView.h"

#include "GSI/RenderEntry.h"
#include "board/MoneyCounter.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kCentreX = 320;
constexpr int32_t kCentreY = 240;
// The information panel and the pot counter carry offsets from here.
constexpr int32_t kPanelX = 330;
constexpr int32_t kPanelY = 250;
constexpr int32_t kFadeStep = 32;
constexpr int32_t kPresenterFadeStep = 16;
// How long the mouse must be over the squares before the information panel follows it.
constexpr uint32_t kPanelDelayMs = 500;
constexpr uint16_t kLooseChangeSquare = 16;
// The train's die shows from this frame of the train's "DICE".
constexpr uint32_t kTrainDieFrame = 3;
// The one booth whose ride has a second highlight area.
constexpr int32_t kRollerBooth = 4;

// This table and the three after it are indexed by colour id, so their order must match the colour
// constants.
constexpr std::array<std::string_view, kColourCount> kTokenFiles{
    "data/gfx/boardgfx/redcar.gas", "data/gfx/boardgfx/yelcar.gas", "data/gfx/boardgfx/blucar.gas",
    "data/gfx/boardgfx/grecar.gas"};
constexpr std::array<std::string_view, kColourCount> kWalletSequences{"REDWAL", "YELWAL", "BLUWAL",
                                                                      "GREWAL"};
constexpr std::array<std::string_view, kColourCount> kTrainFiles{
    "data/gfx/boardgfx/rtrain.gas", "data/gfx/boardgfx/ytrain.gas", "data/gfx/boardgfx/btrain.gas",
    "data/gfx/boardgfx/gtrain.gas"};
constexpr std::array<std::string_view, kColourCount> kTrainDieFiles{
    "data/gfx/boardgfx/rtraindice.gas", "data/gfx/boardgfx/ytraindice.gas",
    "data/gfx/boardgfx/btraindice.gas", "data/gfx/boardgfx/gtraindice.gas"};
constexpr std::array<std::string_view, kThrowCount> kThrowFiles{"data/gfx/boardgfx/veladice.gas",
                                                                "data/gfx/boardgfx/finger.gas",
                                                                "data/gfx/boardgfx/velawhack.gas"};
constexpr std::array<std::string_view, kThrowCount> kThrowEndFiles{
    "data/gfx/boardgfx/diceends.gas", "data/gfx/boardgfx/fingend.gas",
    "data/gfx/boardgfx/velawhackends.gas"};

// The train standing at each rail square, by colour id.
struct RailTrain {
    int32_t square;
    int32_t colour;
};
constexpr std::array<RailTrain, 4> kRailTrains{
    {{5, kYellow}, {13, kGreen}, {21, kBlue}, {29, kRed}}};

SpriteRef MakeSprite(std::string_view path) {
    return SpriteRef(new GSI_CSprite(path, SPRITE_LOADONDRAW));
}

// Shown at (320, 240) at its first step, hidden until wanted.
SpriteRef MakeHidden(std::string_view path, int32_t x = kCentreX, int32_t y = kCentreY) {
    SpriteRef sprite = MakeSprite(path);
    sprite->SetSequence(0u);
    sprite->m_xPos = x;
    sprite->m_yPos = y;
    sprite->m_visible = false;
    return sprite;
}

// Also puts the sprite back at the centre. The caller gives a sequence number, often a die value
// less one.
void PlayFromStart(GSI_CSprite& sprite, uint32_t sequence) {
    sprite.SetSequence(sequence);
    sprite.m_xPos = kCentreX;
    sprite.m_yPos = kCentreY;
    sprite.Play();
}

// A missing or hidden sprite counts as still, so a wait on it ends instead of hanging on an
// animation nobody sees.
bool StandsStill(const SpriteRef& sprite) {
    return !sprite || !sprite->m_visible || !sprite->IsPlaying();
}

// Changes only the step and visibility; sequence and position stay as they were.
void ShowStep(GSI_CSprite& sprite, uint32_t step) {
    sprite.SetFrame(step);
    sprite.m_visible = true;
}

// "booth01.gas" and the like: a two-digit number of a booth file.
std::string BoothFile(std::string_view stem, int32_t number) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(stem) + digits + ".gas";
}

} // namespace

BoardView::BoardView() = default;

BoardView::~BoardView() = default;

// Runs for each new game, with the players already added. Sprites are handed out by colour, so two
// players of one colour would share a token and a wallet.
void BoardView::Load(BoardModel& model) {
    if (!m_loaded) {
        LoadBoardSprites();
        m_loaded = true;
    }
    // Has to come after the loading, since it uses the sprites unchecked, and before the loop
    // below, since it hides the wallets that the loop shows.
    ClearBoard();
    for (int i = 0; i < model.PlayerCount(); ++i) {
        Player& player = model.PlayerAt(i);
        player.token = m_tokens[size_t(player.colour)];
        player.walletSprite = m_wallets[size_t(player.colour)];
        player.walletSprite->SetFrame(0);
        player.walletSprite->m_visible = true;
        LoadMoneyCounters(player);
    }
    // The order holds plain pointers to players, which must not outlast their game. While it is
    // empty no token is drawn.
    m_drawOrder.clear();
}

void BoardView::LoadBoardSprites() {
    for (int colour = 0; colour < kColourCount; ++colour) {
        m_tokens[size_t(colour)] = MakeHidden(kTokenFiles[size_t(colour)]);
        m_wallets[size_t(colour)] = MakeHidden("data/gfx/boardgfx/wallets.gas");
        // All four wallets come from one file and differ only in their sequence.
        m_wallets[size_t(colour)]->SetSequence(kWalletSequences[size_t(colour)]);
        m_trains[size_t(colour)] = MakeHidden(kTrainFiles[size_t(colour)]);
        m_trainDice[size_t(colour)] = MakeHidden(kTrainDieFiles[size_t(colour)]);
    }
    for (int booth = 0; booth < kBoothCount; ++booth) {
        // Booth ids count from 0 and the files from 1: booth 0 is booth01.gas.
        m_booths[size_t(booth)] = MakeHidden(BoothFile("data/gfx/boardgfx/booth", booth + 1));
    }
    for (int group = 0; group < kGroupCount; ++group) {
        // Group files also count from 1 but have no leading zero: group 0 is dbooth_grp1.gas.
        m_doubleBooths[size_t(group)] =
            MakeHidden("data/gfx/boardgfx/dbooth_grp" + std::to_string(group + 1) + ".gas");
    }
    for (int kind = 0; kind < kThrowCount; ++kind) {
        m_throws[size_t(kind)] = MakeHidden(kThrowFiles[size_t(kind)]);
        m_throwEnds[size_t(kind)] = MakeHidden(kThrowEndFiles[size_t(kind)]);
    }
    m_glow = MakeHidden("data/gfx/boardgfx/glowsq.gas");
    m_infoPanel = MakeHidden("data/gfx/Localisation/rollouts.gas", kPanelX, kPanelY);
    m_potCurrency = MakeHidden("data/gfx/localisation/rollovercurrency.gas", kPanelX, kPanelY);
    m_potCount = MakeHidden("data/gfx/boardgfx/rollovercount.gas", kPanelX, kPanelY);
    m_pot = MakeHidden("data/gfx/boardgfx/loose.gas");
    // The same file as the pot, in a second sprite, so that the rise can play while the still pot
    // keeps its old step.
    m_potUp = MakeHidden("data/gfx/boardgfx/loose.gas");
    m_exit = MakeHidden("data/gfx/Localisation/exit.gas");
    m_die = MakeHidden("data/gfx/boardgfx/dicespin.gas");
    m_entrance = MakeHidden("data/gfx/boardgfx/velaintr.gas");
    m_fetch = MakeHidden("data/gfx/boardgfx/velatrap.gas");
    m_cardHolding = MakeHidden("data/gfx/boardgfx/velachan.gas");
    m_card = MakeHidden("data/gfx/Localisation/chanshow.gas");
    m_coin = MakeHidden("data/gfx/boardgfx/moneyin.gas");
}

void BoardView::ClearBoard() {
    // A new game starts on a board without owners, cars or animations.
    for (const auto* group : {&m_tokens, &m_wallets, &m_trains, &m_trainDice}) {
        for (const SpriteRef& sprite : *group) {
            sprite->m_visible = false;
        }
    }
    for (const SpriteRef& booth : m_booths) {
        booth->m_visible = false;
    }
    for (const SpriteRef& booth : m_doubleBooths) {
        booth->m_visible = false;
    }
    HideDieAnimations();
    PutCardAway();
    ReleaseRides();
    m_join.Reset();
    m_event.Reset();
    // Cleared with the sprites, so that no pointer to a player of the last game remains.
    m_eventPlayer = nullptr;
    m_driver = nullptr;
    m_fireworks.Reset();
    m_waterShow.Reset();
    m_coin->m_visible = false;
    m_pot->m_visible = false;
    m_potUp->m_visible = false;
    // A restored pot that already holds amounts therefore counts as grown at the next RefreshPot,
    // which plays one rise.
    m_potCountShown = 0;
    HideInfoPanel();
}

void BoardView::ShowTokens(BoardModel& model) {
    for (int i = 0; i < model.PlayerCount(); ++i) {
        PlaceToken(model.PlayerAt(i));
        model.PlayerAt(i).token->m_visible = true;
    }
    SortTokens(model);
}

// The path is cut into sequences of 50 steps, numbered from 1. Position 120 gives sequence 120 /
// 50 + 1 = 3 and step 20; position 50 is step 0 of sequence 2.
void BoardView::PlaceToken(Player& player) {
    GSI_CSprite& token = *player.token;
    const int32_t position = kSquares[size_t(player.square)].pathPosition;
    // Stopped first, so a running drive cannot carry the token on from the step set below.
    token.Stop();
    // The start square has sequence 0 to itself, outside the division by 50.
    if (player.square == 0) {
        token.SetSequence(0u);
    } else {
        token.SetSequence(uint32_t(position / 50 + 1));
        token.SetFrame(uint32_t(position % 50));
    }
    token.m_xPos = kCentreX;
    token.m_yPos = kCentreY;
}

// The step of a booth sprite is its owner's colour id. A booth still for sale is left as it is.
void BoardView::ShowOwnedBooth(const BoardModel& model, int32_t square) {
    const Square& record = model.m_squares[size_t(square)];
    if (!record.ownership) {
        return;
    }
    const uint32_t colour = uint32_t(record.ownership->owner->colour);
    // A complete pair is shown by its group's double booth, so both single booths must go or they
    // would be drawn as well.
    if (record.ownership->pairOwned == 1) {
        m_booths[size_t(record.booth)]->m_visible = false;
        m_booths[size_t(model.m_squares[size_t(record.partner)].booth)]->m_visible = false;
        ShowStep(*m_doubleBooths[size_t(record.group)], colour);
    } else {
        ShowStep(*m_booths[size_t(record.booth)], colour);
    }
}

void BoardView::HighlightWallet(BoardModel& model) {
    for (int i = 0; i < model.PlayerCount(); ++i) {
        model.PlayerAt(i).walletSprite->SetFrame(i == model.m_currentPlayer ? 1 : 0);
    }
}

// Rests the die on the last step of the value's sequence: a 4 uses sequence 3. Values start at 1,
// as 0 would wrap round to a huge sequence number.
void BoardView::ShowDie(int32_t dieValue) {
    GSI_CSprite& die = *m_die;
    die.SetSequence(uint32_t(dieValue - 1));
    die.SetFrame(uint32_t(die.StepCount() - 1));
    die.m_visible = true;
}

void BoardView::SetExitHovered(bool hovered) {
    m_exit->SetFrame(hovered ? 1 : 0);
}

void BoardView::ShowExitFace(bool activity) {
    m_exit->SetSequence(activity ? 1u : 0u);
    m_exit->m_visible = true;
}

// Hides the wallets, the die and the exit, and lists them for EntranceStep to bring back as the
// presenter passes.
void BoardView::BeginEntrance(BoardModel& model) {
    m_toFadeIn.clear();
    for (int i = 0; i < model.PlayerCount(); ++i) {
        m_toFadeIn.push_back(model.PlayerAt(i).walletSprite.Get());
    }
    m_toFadeIn.push_back(m_die.Get());
    m_toFadeIn.push_back(m_exit.Get());
    for (GSI_CSprite* sprite : m_toFadeIn) {
        sprite->m_visible = false;
    }
    m_exit->SetSequence(0u);
    PlayFromStart(*m_entrance, 0);
}

// Called repeatedly until it returns true, when the entrance has ended and been hidden.
bool BoardView::EntranceStep() {
    const int16_t presenterLeft = GSI_SpriteScreenRect(*m_entrance).left;
    const bool over = StandsStill(m_entrance);
    // A sprite fades in once the presenter's left edge has come as far left as its own: with a
    // wallet at 150, an edge at 200 still waits and one at 150 starts the fade. Removing it from
    // the list keeps the fade from starting again.
    std::erase_if(m_toFadeIn, [&](GSI_CSprite* sprite) {
        // The end of the entrance brings in whatever the presenter did not pass.
        if (!over && presenterLeft > GSI_SpriteScreenRect(*sprite).left) {
            return false;
        }
        sprite->FadeIn(kFadeStep, 0);
        return true;
    });
    if (over) {
        m_entrance->m_visible = false;
    }
    return over;
}

// Starts the chain that ThrowStep follows: phase 0 fetches, 1 throws, 2 plays the ending and 3 is
// done. The kind picks both the throw and its matching ending.
void BoardView::BeginThrow(int32_t kind) {
    m_throwKind = kind;
    m_throwPhase = 0;
    m_die->FadeOut(kFadeStep, 0);
    PlayFromStart(*m_fetch, 0);
}

// Moves on at most one phase per call and returns true from the call that shows the die. The value
// must already be settled, since phase 1 uses it to choose the ending: a 5 plays sequence 4.
bool BoardView::ThrowStep(int32_t dieValue) {
    GSI_CSprite& throwing = *m_throws[size_t(m_throwKind)];
    GSI_CSprite& ending = *m_throwEnds[size_t(m_throwKind)];
    switch (m_throwPhase) {
    case 0:
        if (StandsStill(m_fetch)) {
            m_fetch->m_visible = false;
            PlayFromStart(throwing, 0);
            m_throwPhase = 1;
        }
        return false;
    case 1:
        if (!throwing.IsPlaying()) {
            throwing.m_visible = false;
            PlayFromStart(ending, uint32_t(dieValue - 1));
            m_throwPhase = 2;
        }
        return false;
    case 2:
        if (!ending.IsPlaying()) {
            // The ending stays visible beside the die until HideDieAnimations puts it away.
            ShowDie(dieValue);
            m_throwPhase = 3;
        }
        return m_throwPhase == 3;
    default:
        return true;
    }
}

void BoardView::HideDieAnimations() {
    for (const SpriteRef& ending : m_throwEnds) {
        ending->m_visible = false;
    }
    for (int colour = 0; colour < kColourCount; ++colour) {
        m_trains[size_t(colour)]->m_visible = false;
        m_trainDice[size_t(colour)]->m_visible = false;
    }
    // With no train chosen, TrainStill answers false.
    m_train = -1;
}

void BoardView::BeginCardFetch() {
    m_fetchingCard = true;
    PlayFromStart(*m_fetch, 0);
}

// Follows two animations in turn, the fetch and then the presenter holding the card. The call that
// changes over still returns false, so the second gets its time.
bool BoardView::CardFetchStep() {
    if (m_fetchingCard) {
        if (StandsStill(m_fetch)) {
            m_fetch->m_visible = false;
            PlayFromStart(*m_cardHolding, 0);
            m_fetchingCard = false;
        }
        return false;
    }
    // The holding sprite stays visible at its end, which keeps the standing presenter away until
    // PutCardAway.
    return StandsStill(m_cardHolding);
}

void BoardView::OpenCard(int32_t card) {
    PlayFromStart(*m_card, uint32_t(card));
}

// Tests only that the card is not playing, so it is meaningful after OpenCard.
bool BoardView::CardOpen() const {
    return !m_card->IsPlaying();
}

void BoardView::FadeOutCard() {
    m_card->FadeOut(kFadeStep, 0);
}

bool BoardView::CardHidden() const {
    return !m_card->m_visible;
}

void BoardView::PutCardAway() {
    m_fetch->m_visible = false;
    m_cardHolding->m_visible = false;
    m_card->m_visible = false;
}

// Shows the single booth even when the pair is complete, unlike ShowOwnedBooth. The booth must
// have an owner.
void BoardView::ShowSingleBooth(const BoardModel& model, int32_t square) {
    const Square& record = model.m_squares[size_t(square)];
    ShowStep(*m_booths[size_t(record.booth)], uint32_t(record.ownership->owner->colour));
}

void BoardView::HideSingleBooth(int32_t square) {
    // Reads the fixed board table rather than the model, so no owner is needed.
    m_booths[size_t(kSquares[size_t(square)].booth)]->m_visible = false;
}

// The throw endings are not counted, so the standing figure can return while an ending is still on
// the board.
bool BoardView::PresenterAnimating() const {
    const auto shown = [](const SpriteRef& sprite) { return sprite && sprite->m_visible; };
    return shown(m_entrance) || shown(m_fetch) || shown(m_cardHolding) ||
           std::any_of(m_throws.begin(), m_throws.end(), shown);
}

// Brings the figure back with a single fade, and only after this method has hidden it. A figure
// hidden elsewhere with no animation showing stays hidden.
void BoardView::RefreshPresenter(GSI_CSprite& figure) {
    if (PresenterAnimating()) {
        m_presenterStepsAside = true;
        figure.m_visible = false;
    } else if (m_presenterStepsAside) {
        m_presenterStepsAside = false;
        figure.FadeIn(kPresenterFadeStep, 0);
    }
}

// Makes the ride's sprite on first need; UpdateRides releases it when the animation stops. For a
// landing, m_ridePlaying stays true until then.
void BoardView::PlayRide(int32_t booth, bool landing) {
    SpriteRef& slot = m_rides[size_t(booth)];
    if (!slot) {
        slot = MakeSprite(kRides[size_t(booth)].animation);
    }
    // A ride that was highlighted now ends with its animation, not when the mouse leaves its area.
    m_rideHighlighted[size_t(booth)] = false;
    slot->ShowSequence("DEFAULT", kCentreX, kCentreY);
    slot->Play();
    PlaySound(kRides[size_t(booth)].sound, false, 1.0f);
    if (landing) {
        m_ridePlaying = true;
        m_landingRide = booth;
    }
}

void BoardView::HighlightRide(int32_t booth, bool secondArea) {
    SpriteRef& slot = m_rides[size_t(booth)];
    if (!slot) {
        slot = MakeSprite(kRides[size_t(booth)].animation);
    }
    slot->ShowSequence(secondArea ? "HIGHLIGHT2" : "HIGHLIGHT", kCentreX, kCentreY);
    slot->Play();
    m_rideHighlighted[size_t(booth)] = true;
    // One flag serves all booths because UpdateRides reads it for the roller booth alone.
    m_secondHighlight = secondArea;
}

bool BoardView::RideHighlighted() const {
    return std::find(m_rideHighlighted.begin(), m_rideHighlighted.end(), true) !=
           m_rideHighlighted.end();
}

// Releases rides that are finished: a highlight when the mouse leaves its area, any other ride
// when its animation stops.
void BoardView::UpdateRides(int32_t areaUnderMouse) {
    for (int booth = 0; booth < kBoothCount; ++booth) {
        SpriteRef& slot = m_rides[size_t(booth)];
        if (!slot) {
            continue;
        }
        if (m_rideHighlighted[size_t(booth)]) {
            const bool second = booth == kRollerBooth && m_secondHighlight;
            // Areas are character codes: booth 4 has area '4', or '@' while its second highlight
            // shows.
            const int32_t area = second ? '@' : '0' + booth;
            if (area != areaUnderMouse) {
                m_rideHighlighted[size_t(booth)] = false;
                slot.Reset();
            }
        } else if (!slot->IsPlaying()) {
            slot.Reset();
            // Only the landing's own ride ends the wait; other rides may stop earlier without
            // touching it.
            if (booth == m_landingRide) {
                m_ridePlaying = false;
                m_landingRide = -1;
            }
        }
    }
}

void BoardView::ReleaseRides() {
    for (SpriteRef& slot : m_rides) {
        slot.Reset();
    }
    m_rideHighlighted.fill(false);
    m_ridePlaying = false;
    m_landingRide = -1;
}

// The owner's colour step is set before the fade, so the booth appears in the right colour from
// the start.
void BoardView::FadeInBooth(const BoardModel& model, int32_t square) {
    const Square& record = model.m_squares[size_t(square)];
    GSI_CSprite& booth = *m_booths[size_t(record.booth)];
    booth.SetFrame(uint32_t(record.ownership->owner->colour));
    booth.FadeIn(kFadeStep, 0);
}

bool BoardView::BoothFading(int32_t square) const {
    return m_booths[size_t(kSquares[size_t(square)].booth)]->FadeMode() != GSI_FadeMode::None;
}

// Expects the pair to be complete already. Groups count from 1 in the file name, so group 2 gives
// a name ending in g3.gas.
void BoardView::JoinBooths(const BoardModel& model, int32_t square) {
    const Square& record = model.m_squares[size_t(square)];
    const int32_t colour = record.ownership->owner->colour;
    char path[64];
    std::snprintf(path, sizeof path, "data/gfx/boardgfx/dbooth_j%cg%d.gas",
                  kColours[size_t(colour)].letter, record.group + 1);
    m_join = MakeSprite(path);
    PlayFromStart(*m_join, 0);
    // The double booth is put in place at once beneath the join, which is drawn after it, and so
    // remains when the join stops.
    ShowOwnedBooth(model, square);
}

bool BoardView::JoinPlaying() const {
    return m_join && m_join->IsPlaying();
}

void BoardView::PlayFireworks() {
    // A fresh sprite replaces any show still running.
    m_fireworks = MakeSprite("data/gfx/effects/fx_fireworks.gas");
    PlayFromStart(*m_fireworks, 0);
}

void BoardView::PlayWaterShow() {
    m_waterShow = MakeSprite("data/gfx/effects/fx_watershow.gas");
    PlayFromStart(*m_waterShow, 0);
}

void BoardView::ReleaseStoppedEffects() {
    // The list holds pointers to the members, so Reset empties the members themselves and not
    // copies.
    for (SpriteRef* effect : {&m_fireworks, &m_waterShow}) {
        if (*effect && !(*effect)->IsPlaying()) {
            effect->Reset();
        }
    }
}

// The square must be one of the four in kRailTrains, as the result of the search is used directly.
// The train's colour comes from the square and not from the player: square 13 sends the green one.
void BoardView::EnterTrain(int32_t railSquare) {
    const auto rail =
        std::find_if(kRailTrains.begin(), kRailTrains.end(),
                     [&](const RailTrain& train) { return train.square == railSquare; });
    m_train = rail->colour;
    m_trainDieShown = false;
    GSI_CSprite& train = *m_trains[size_t(m_train)];
    train.ShowSequence("DEFAULT", kCentreX, kCentreY);
    train.Play();
    PlaySound("board/sprites/train_enter", false, 1.0f);
}

bool BoardView::TrainStill() const {
    // Without a train this is false, which also keeps -1 from being used as an index.
    return m_train >= 0 && !m_trains[size_t(m_train)]->IsPlaying();
}

// Needs the train chosen by EnterTrain, as does TrainDieStep.
void BoardView::ThrowTrainDie() {
    GSI_CSprite& train = *m_trains[size_t(m_train)];
    train.ShowSequence("DICE", kCentreX, kCentreY);
    train.Play();
    PlaySound("board/sprites/train_dice", false, 1.0f);
}

bool BoardView::TrainDieStep(int32_t dieValue) {
    GSI_CSprite& train = *m_trains[size_t(m_train)];
    // Tests for the frame or a later one, because a slow update can step over frame 3. The flag
    // lets the die start only once per train.
    if (!m_trainDieShown && train.m_frame >= kTrainDieFrame) {
        PlayFromStart(*m_trainDice[size_t(m_train)], uint32_t(dieValue - 1));
        m_trainDieShown = true;
    }
    // The end is that of the train's animation; the die's own is not waited for.
    return !train.IsPlaying();
}

void BoardView::PlayCoin(int32_t colour) {
    m_coin->ShowSequence(kColours[size_t(colour)].sequence, kCentreX, kCentreY);
    m_coin->Play();
}

bool BoardView::CoinPlaying() const {
    return m_coin->m_visible && m_coin->IsPlaying();
}

void BoardView::HideCoin() {
    m_coin->m_visible = false;
}

// Meant to be called again and again: it compares the pot with the count last shown, plays a rise
// when it has grown, and updates the still pot once no rise is running.
void BoardView::RefreshPot(const LooseChangePot& pot) {
    const int count = pot.Count();
    if (count > m_potCountShown) {
        // Only the top amount picks the rise, so several amounts added between two calls give one
        // animation.
        m_potUp->ShowSequence(pot.At(count - 1) == 3 ? "3UP" : "2UP", kCentreX, kCentreY);
        m_potUp->Play();
    }
    // Stored before the early return below, or each call during the rise would start it afresh.
    m_potCountShown = count;
    if (m_potUp->m_visible && m_potUp->IsPlaying()) {
        return;
    }
    m_potUp->m_visible = false;
    GSI_CSprite& still = *m_pot;
    still.SetSequence("DEFAULT");
    // Counts beyond the last step stay on it: with 10 steps, a count of 25 shows step 9.
    still.SetFrame(uint32_t(std::min(count, int(still.StepCount()) - 1)));
    still.m_visible = count > 0;
}

// Called while the mouse is over a square, with its number. The glow moves at once, while the
// panel waits for the delay.
void BoardView::HoverSquares(int32_t square, const LooseChangePot& pot) {
    const uint32_t now = timeGetTime();
    if (square != m_hoveredSquare) {
        // The delay runs from the first square, not from each new one: entering at 1000 ms and
        // moving on at 1300 still brings the panel at 1500.
        if (m_hoveredSquare < 0) {
            m_hoverSince = now;
        }
        m_hoveredSquare = square;
        ShowStep(*m_glow, uint32_t(square));
        PlaySound("global/s_rolovr", false, 1.0f);
    }
    // The unsigned difference stays right when the millisecond clock wraps round to 0.
    if (!m_panelFollows && now - m_hoverSince >= kPanelDelayMs) {
        m_panelFollows = true;
        m_hoverOwnsPanel = true;
        m_infoPanel->FadeIn(kFadeStep, 0);
    }
    if (!m_panelFollows) {
        return;
    }
    m_infoPanel->SetFrame(uint32_t(square));
    const bool onPot = square == kLooseChangeSquare;
    for (const SpriteRef& counter : {m_potCurrency, m_potCount}) {
        // The step is the pot's total itself, so a total of 7 shows step 7.
        counter->SetFrame(uint32_t(pot.Total()));
        counter->m_visible = onPot;
    }
}

// Once the hover is gone, further calls return at once, so the fade-out is started only once.
// m_hoverOwnsPanel stays set, which lets DropHover still remove the fading panel.
void BoardView::HideHover() {
    if (m_hoveredSquare < 0) {
        return;
    }
    m_hoveredSquare = -1;
    m_glow->m_visible = false;
    if (m_panelFollows) {
        m_panelFollows = false;
        m_infoPanel->FadeOut(kFadeStep, 0);
        m_potCurrency->m_visible = false;
        m_potCount->m_visible = false;
    }
}

// Takes the hover and its panel away without a fade. A panel from ShowInfoPanel is left alone,
// because that method clears both conditions tested here.
void BoardView::DropHover() {
    if (m_hoveredSquare < 0 && !m_hoverOwnsPanel) {
        return;
    }
    HideInfoPanel();
}

// Takes the panel over from the hover, so a later HideHover or DropHover does not remove it.
void BoardView::ShowInfoPanel(int32_t square) {
    m_hoveredSquare = -1;
    m_panelFollows = false;
    m_hoverOwnsPanel = false;
    m_glow->m_visible = false;
    m_infoPanel->SetFrame(uint32_t(square));
    // A fade-in also turns round a hover panel's fade-out, which would hide it.
    m_infoPanel->FadeIn(kFadeStep, 0);
}

// Hides the panel at once, whoever holds it, and makes the next hover wait out its delay again.
void BoardView::HideInfoPanel() {
    m_hoveredSquare = -1;
    m_panelFollows = false;
    m_hoverOwnsPanel = false;
    for (const SpriteRef& sprite : {m_glow, m_infoPanel, m_potCurrency, m_potCount}) {
        sprite->m_visible = false;
    }
}

bool BoardView::InfoPanelShown() const {
    return m_infoPanel->m_visible;
}
