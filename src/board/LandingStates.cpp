// Landing on a square and what follows it: the announcement, the landing
// rule of the square's kind, buying and joining booths, the shows, the train,
// the ride's film, the loose change and going to lunch, and the money that
// comes back after an activity.
#include "GSI/RenderList.h"
#include "GSI/Transitions.h"
#include "board/ActivityFactory.h"
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/MousePointer.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>

namespace {

// The square of the 'r' entry in kRails; LandOnRail gives it one more sound.
constexpr int32_t kRedRail = 29;
constexpr int32_t kLunchSquare = 10;
constexpr int32_t kActivityReward = 2;

// The rail squares and the colour letter of their rails.
struct Rail {
    int32_t square;
    char letter;
};
// LandOnRail searches this by square number and uses the result directly, so a square whose kind
// leads there needs an entry here.
constexpr std::array<Rail, 4> kRails{{{5, 'y'}, {13, 'g'}, {21, 'b'}, {29, 'r'}}};

// The two shows: the token's animation, the effect and the two sounds.
struct ShowInfo {
    int32_t square;
    const char* tokenEvent;
    void (BoardView::*effect)();
    std::string_view tokenSound;
    std::string_view sound;
};
// A square that is not listed here gets no effect and no film: Show goes straight on to the next
// turn.
constexpr std::array<ShowInfo, 2> kShows{{
    {8, "fire", &BoardView::PlayFireworks, "board/tokens/firb-43fr", "board/sprites/fireworks"},
    {24, "water", &BoardView::PlayWaterShow, "board/tokens/red_brolly", "board/sprites/watershow"},
}};

} // namespace

// By SquareKind.
const std::array<BoardGame::LandingRule, 9> BoardGame::kLandingRules{{
    {Announcement::SquareUnlessAnnounced, &BoardGame::EndTurn}, // GO
    {Announcement::Square, &BoardGame::LandOnChance},           // CHANCE
    {Announcement::Booth, &BoardGame::LandOnBooth},             // RIDE
    {Announcement::Booth, &BoardGame::LandOnBooth},             // ACTIVITY_RIDE
    {Announcement::Square, &BoardGame::LandOnRail},             // RAIL
    {Announcement::Square, &BoardGame::LandOnShow},             // SHOW
    {Announcement::Square, &BoardGame::EndTurn},                // LUNCH
    {Announcement::None, &BoardGame::LandOnLooseChange},        // LOOSE_CHANGE
    {Announcement::Square, &BoardGame::LandOnGoToLunch},        // GO_TO_LUNCH
}};

// Runs in stages kept in m_step, so it can return kLanded and pick up where it was at the next
// call. It waits for earlier speech, announces the square, waits for that line to end, then lets
// the rule for the square's kind choose the next state. GoToLunch also comes back here after
// moving the token, so square 10 is then announced and handled by its own rule.
uint32_t BoardGame::Landed() {
    int32_t& step = m_step[kLanded];
    Player& player = m_model.CurrentPlayer();
    const Square& square = m_model.m_squares[size_t(player.square)];
    const LandingRule& landing = kLandingRules[size_t(square.kind)];
    if (step == 0) {
        if (!m_presenter.SpeechIdle()) {
            return kLanded;
        }
        m_view.HideDieAnimations();
        LogLand(player, player.square);
        step = 1;
    }
    if (step == 1) {
        Announce(square, landing.announcement);
        step = kClosingStep;
    }
    // Reached in the same call as the announcement and again in each later one, so the rule cannot
    // act while the line is still being spoken.
    if (!m_presenter.SpeechIdle()) {
        return kLanded;
    }
    if (square.booth >= 0 && !m_view.RideHighlighted()) {
        m_view.PlayRide(square.booth, true);
    }
    SelectBoardRun(player, square);
    // The rule runs only in the call that leaves this state, and its return value is the next
    // state.
    return Leave((this->*landing.rule)());
}

// Prepares an activity when a person lands on a square someone else owns and its activity is
// built. A computer player, an unowned square or the player's own square changes nothing. Setting
// m_reward here is what lets ActivityWon pay its coins.
void BoardGame::SelectBoardRun(const Player& player, const Square& square) {
    const int32_t type = ActivityTypeOfSquare(square.index);
    const Player* owner = m_model.OwnerOf(square.index);
    if (!player.IsHuman() || !ActivityBuilt(type) || owner == nullptr || owner == &player) {
        return;
    }
    StartActivity(type);
    m_boardRun = true;
    m_reward = true;
}

// The booth line depends on the owner: nobody, the current player or someone else. Only the last
// also passes on whether the pair is owned.
void BoardGame::Announce(const Square& square, Announcement announcement) {
    switch (announcement) {
    case Announcement::SquareUnlessAnnounced:
        if (m_startAnnounced) {
            return;
        }
        [[fallthrough]];
    case Announcement::Square:
        m_presenter.Speak(kSpeechSquare, square.index);
        return;
    case Announcement::Booth: {
        const Player* owner = m_model.OwnerOf(square.index);
        if (owner == nullptr) {
            m_presenter.Speak(kSpeechBuyBooth, square.index);
        } else if (owner == &m_model.CurrentPlayer()) {
            m_presenter.Speak(kSpeechOwnBooth, square.index);
        } else {
            m_presenter.Speak(kSpeechPayFare, square.index, square.ownership->pairOwned);
        }
        return;
    }
    case Announcement::None:
        return;
    }
}

uint32_t BoardGame::EndTurn() {
    return kTurnStart;
}

// The owner decides: the player's own booth ends the turn, another player's takes the fare and
// then plays the ride's film, and an unowned one goes on to BuyBooth.
uint32_t BoardGame::LandOnBooth() {
    Player& player = m_model.CurrentPlayer();
    const Square& square = m_model.m_squares[size_t(player.square)];
    Player* const owner = m_model.OwnerOf(square.index);
    if (owner == &player) {
        return kTurnStart;
    }
    if (owner != nullptr) {
        return BeginPayment(owner, square.ownership->fare, kRideVideo);
    }
    return kBuyBooth;
}

// The event name joins the rail's letter to "rail", so square 13 gives "grail". The turn goes on
// in Train, where the player rolls again.
uint32_t BoardGame::LandOnRail() {
    Player& player = m_model.CurrentPlayer();
    const auto rail = std::find_if(kRails.begin(), kRails.end(),
                                   [&](const Rail& r) { return r.square == player.square; });
    m_view.ShowEvent(player, TokenEventFile(player, std::string(1, rail->letter) + "rail"));
    if (player.square == kRedRail) {
        PlaySound(TokenSound(player, "rollagain"), false, 1.0f);
    }
    return kTrain;
}

// There is no payee; Show puts the same amount into the pot once the payment is over.
uint32_t BoardGame::LandOnShow() {
    const Player& player = m_model.CurrentPlayer();
    return BeginPayment(nullptr, m_model.m_squares[size_t(player.square)].amount, kShow);
}

// The total is spoken even when it is 0; only the event and its sound need money in the pot.
// CollectLooseChange copes with an empty one.
uint32_t BoardGame::LandOnLooseChange() {
    Player& player = m_model.CurrentPlayer();
    const int32_t total = m_model.m_pot.Total();
    if (total > 0) {
        m_view.ShowEvent(player, TokenEventFile(player, "loose"));
        PlaySound("board/tokens/red_itchy", false, 1.0f);
    }
    m_presenter.Speak(kSpeechLooseChange, total);
    return kCollectLooseChange;
}

// Payment comes before the move, because this amount and the one GoToLunch adds to the pot are
// both read from the square the player still stands on.
uint32_t BoardGame::LandOnGoToLunch() {
    const Player& player = m_model.CurrentPlayer();
    return BeginPayment(nullptr, m_model.m_squares[size_t(player.square)].amount, kGoToLunch);
}

// The first call only notes the square and the second buys it. m_boothSquare then serves
// BoothFadeIn and BoothsJoin, which run after the payment. Buy comes before the payment starts,
// and with no payee the price goes to no other player.
uint32_t BoardGame::BuyBooth() {
    int32_t& step = m_step[kBuyBooth];
    Player& player = m_model.CurrentPlayer();
    if (step == 0) {
        m_boothSquare = player.square;
        step = 1;
        return kBuyBooth;
    }
    const int32_t price = m_model.m_squares[size_t(m_boothSquare)].amount;
    m_model.Buy(m_boothSquare, player);
    LogBuy(player, m_boothSquare, price);
    return Leave(BeginPayment(nullptr, price, kBoothFadeIn));
}

// Starts the fade once, then returns its own state until the view has finished it. A pairOwned of
// 1 leads on to BoothsJoin; otherwise the turn is over.
uint32_t BoardGame::BoothFadeIn() {
    int32_t& step = m_step[kBoothFadeIn];
    if (step == 0) {
        m_view.FadeInBooth(m_model, m_boothSquare);
        PlaySound("board/booths/fade_booths", false, 1.0f);
        step = 1;
        return kBoothFadeIn;
    }
    if (m_view.BoothFading(m_boothSquare)) {
        return kBoothFadeIn;
    }
    const BoothOwnership& ownership = *m_model.m_squares[size_t(m_boothSquare)].ownership;
    return Leave(ownership.pairOwned == 1 ? kBoothsJoin : kTurnStart);
}

// Waits for speech, starts the join, then waits for its animation before calling EndJoin. The
// spoken line is for a human owner only, while the animation and sound play for a computer owner
// too.
uint32_t BoardGame::BoothsJoin() {
    int32_t& step = m_step[kBoothsJoin];
    if (step == 0) {
        if (!m_presenter.SpeechIdle()) {
            return kBoothsJoin;
        }
        m_view.JoinBooths(m_model, m_boothSquare);
        PlaySound("board/booths/booth_join", false, 1.0f);
        const Player& owner = *m_model.OwnerOf(m_boothSquare);
        if (owner.IsHuman()) {
            m_presenter.Speak(kSpeechBoothsJoined, 1);
        }
        step = 1;
        return kBoothsJoin;
    }
    if (m_view.JoinPlaying()) {
        return kBoothsJoin;
    }
    m_view.EndJoin();
    return Leave(kTurnStart);
}

// Follows the payment begun in LandOnShow. It starts everything in one call and waits for nothing;
// RideVideo then holds the film back until speech is over.
uint32_t BoardGame::Show() {
    Player& player = m_model.CurrentPlayer();
    const auto show = std::find_if(kShows.begin(), kShows.end(),
                                   [&](const ShowInfo& s) { return s.square == player.square; });
    if (show == kShows.end()) {
        return kTurnStart;
    }
    m_model.m_pot.Push(m_model.m_squares[size_t(player.square)].amount);
    m_view.ShowEvent(player, TokenEventFile(player, show->tokenEvent));
    (m_view.*show->effect)();
    PlaySound(show->tokenSound, false, 1.0f);
    PlaySound(show->sound, false, 1.0f);
    return kRideVideo;
}

// Once the train is still, the computer rolls and throws at once, while a person is shown the die
// and stays in kWaitingForRoll until PersonRolls returns true. Both meet in kThrowing, which steps
// the die until it is done and then leaves for the state MoveAfterRoll picks.
uint32_t BoardGame::Train() {
    enum Step { kEnter, kArriving, kWaitingForRoll, kThrowing };
    int32_t& step = m_step[kTrain];
    Player& player = m_model.CurrentPlayer();
    switch (step) {
    case kEnter:
        if (!m_presenter.SpeechIdle()) {
            return kTrain;
        }
        m_view.EnterTrain(player.square);
        m_presenter.Speak(kSpeechRail);
        step = kArriving;
        return kTrain;
    case kArriving:
        if (!m_view.TrainStill()) {
            return kTrain;
        }
        if (!player.IsHuman()) {
            Roll();
            m_view.ThrowTrainDie();
            step = kThrowing;
            return kTrain;
        }
        m_view.ShowDie(m_model.m_dieValue);
        m_view.RememberTokenFrame(player);
        m_timers.nextPrompt = timeGetTime();
        m_timers.promptCount = 0;
        step = kWaitingForRoll;
        // A roll is looked for in this same call, not first in the next one.
        [[fallthrough]];
    case kWaitingForRoll:
        if (!PersonRolls()) {
            return kTrain;
        }
        m_view.ThrowTrainDie();
        step = kThrowing;
        return kTrain;
    default:
        return m_view.TrainDieStep(m_model.m_dieValue) ? Leave(MoveAfterRoll()) : kTrain;
    }
}

// While m_videoPlaying is set, Render returns without drawing, so the flag has to be cleared
// before this state is left.
uint32_t BoardGame::RideVideo() {
    int32_t& step = m_step[kRideVideo];
    if (step == 0) {
        if (!m_presenter.SpeechIdle()) {
            return kRideVideo;
        }
        m_view.ReleaseRides();
        m_film.Open(kSquares[size_t(m_model.CurrentPlayer().square)].video);
        m_videoPlaying = true;
        step = 1;
        return kRideVideo;
    }
    if (!m_film.Step()) {
        return kRideVideo;
    }
    m_videoPlaying = false;
    return Leave(kTurnStart);
}

// Comes before the landing: once the coins are paid and speech is over, it hands on to Landed. The
// closing step keeps the reward from being paid or logged again while speech goes on.
uint32_t BoardGame::PassReward() {
    int32_t& step = m_step[kPassReward];
    if (step == 0) {
        StartCoins(kPassRewardAmount);
        step = 1;
    }
    if (step == 1) {
        if (!PayCoins()) {
            return kPassReward;
        }
        LogReward(m_model.CurrentPlayer(), kPassRewardAmount, "pass");
        step = kClosingStep;
    }
    return m_presenter.SpeechIdle() ? Leave(kLanded) : kPassReward;
}

// Pays the pot out one entry at a time: step 2 means coins are being paid, and the next entry is
// popped only when PayCoins returns true. Entries of 2 and 3 are two payments but one log entry of
// 5, summed in m_potCollected. An empty pot runs through to the end in the first call and logs
// nothing.
uint32_t BoardGame::CollectLooseChange() {
    int32_t& step = m_step[kCollectLooseChange];
    if (step == 0) {
        m_potCollected = 0;
        step = 1;
    }
    if (step == 2 && !PayCoins()) {
        return kCollectLooseChange;
    }
    LooseChangePot& pot = m_model.m_pot;
    if (pot.Count() > 0) {
        const int32_t amount = pot.Pop();
        m_potCollected += amount;
        StartCoins(amount);
        PayCoins();
        step = 2;
        return kCollectLooseChange;
    }
    pot.Clear();
    if (m_potCollected > 0) {
        LogReward(m_model.CurrentPlayer(), m_potCollected, "pot");
    }
    return Leave(kTurnStart);
}

uint32_t BoardGame::GoToLunch() {
    int32_t& step = m_step[kGoToLunch];
    Player& player = m_model.CurrentPlayer();
    if (step == 0) {
        // Has to come before player.square changes below; afterwards the index would pick the
        // lunch square's amount.
        m_model.m_pot.Push(m_model.m_squares[size_t(player.square)].amount);
        m_view.ShowEvent(player, "data/gfx/boardgfx/sm_gotolunch.gas",
                         kColours[size_t(player.colour)].sequence);
        PlaySound("board/tokens/lunch", false, 1.0f);
        const int32_t from = player.square;
        // The square is set directly and the next state is kLanded, so PassReward is not entered
        // on the way.
        player.square = kLunchSquare;
        m_view.PlaceToken(player);
        LogMove(player, from, kLunchSquare, false);
        step = 1;
        return kGoToLunch;
    }
    if (m_view.EventPlaying()) {
        return kGoToLunch;
    }
    m_presenter.Speak(kSpeechPassedNoPay);
    return Leave(kLanded);
}

// Waits for the cross fade, shows the pointer again and pays 2 only if m_reward is set, as
// SelectBoardRun does. The flag is cleared before the coins start, so one marked run pays once.
uint32_t BoardGame::ActivityWon() {
    int32_t& step = m_step[kActivityWon];
    if (step == 0) {
        if (!GSI_IsCrossFadeDone()) {
            return kActivityWon;
        }
        ShowMousePointer(true);
        if (!m_reward) {
            return Leave(AfterActivity());
        }
        m_reward = false;
        StartCoins(kActivityReward);
        step = 1;
    }
    if (!PayCoins()) {
        return kActivityWon;
    }
    LogReward(m_model.CurrentPlayer(), kActivityReward, "activity");
    return Leave(AfterActivity());
}

// The reward belongs to the board run just lost: a later free run, won or
// not, earns nothing.
uint32_t BoardGame::ActivityLost() {
    // No step is needed: nothing has changed until the fade is over, so being called again is
    // enough.
    if (!GSI_IsCrossFadeDone()) {
        return kActivityLost;
    }
    ShowMousePointer(true);
    m_reward = false;
    return AfterActivity();
}
