// Chance cards: drawing one on a chance square, the presenter fetching and
// showing it, the booth it gives (chosen in a dialog by a person, at random
// by the computer, taken over from a former owner with its animation) and
// the drive by the camera film that a move card sends the token on.
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/ScreenParts.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

namespace {

constexpr uint32_t kCardShownMs = 3000;
constexpr uint32_t kLastFrameHoldMs = 1000;
// The computer takes the second of two booths above this (of 0 to 99).
constexpr uint32_t kSecondBoothAbove = 49;

// The areas run against the pair's order: in the choice dialog area 1 is the second booth and area
// 2 the first. The single-booth dialog uses area 1 for its one button.
enum : int { kAreaSecondBooth = 1, kAreaFirstBooth = 2, kAreaSingleBooth = 1 };

// The camera films by colour id: two laps of the track, so half the frame
// count is one lap.
constexpr std::array<std::string_view, kColourCount> kCameraFilms{
    "fmv/camr12.bik", "fmv/camy12.bik", "fmv/camb12.bik", "fmv/camg12.bik"};
// Frames of the first lap where the car skids; the second lap's follow one
// lap later.
constexpr std::array<int32_t, 4> kSkidFrames{59, 98, 158, 198};

// The current player's own booths count as owned too. The result picks the presenter's line, not
// the booth on offer.
bool BothOwned(const BoardModel& model, const ChanceCard& card) {
    return model.OwnerOf(card.first) != nullptr && model.OwnerOf(card.second) != nullptr;
}

// The booth a card offers the player, and whether the other one of the pair
// is offered as well. Never one of the player's own.
struct BoothOffer {
    int32_t target;
    bool both;
};

// Free booths go first. For card 0, squares 14 and 15: both free offers both; 15 free and 14 owned
// offers 15 alone; both owned by rivals offers both; 14 the player's own and 15 a rival's offers
// 15. The pair must not belong wholly to the player, as the result would then be a booth he
// already has.
BoothOffer OfferBooths(const BoardModel& model, const ChanceCard& card, const Player& player) {
    const Player* first = model.OwnerOf(card.first);
    const Player* second = model.OwnerOf(card.second);
    if (first == nullptr || second == nullptr) {
        // At least one owner is null here, so equal pointers mean that both booths are free.
        return first == second ? BoothOffer{card.first, true}
                               : BoothOffer{first == nullptr ? card.first : card.second, false};
    }
    if (first == &player) {
        return {card.second, false};
    }
    return {card.first, second != &player};
}

} // namespace

uint32_t BoardGame::LandOnChance() {
    // The card is drawn once, on landing, and m_lastCard carries it through the states that
    // follow.
    m_lastCard = m_model.DrawCard();
    return kChancePresenter;
}

uint32_t BoardGame::ChancePresenter() {
    int32_t& step = m_step[kChancePresenter];
    if (step == 0) {
        // The fetch waits until the presenter has finished speaking; once it has begun, later
        // calls go straight to CardFetchStep.
        if (!m_presenter.SpeechIdle()) {
            return kChancePresenter;
        }
        m_view.BeginCardFetch();
        step = 1;
    }
    return m_view.CardFetchStep() ? Leave(kChanceCard) : kChancePresenter;
}

uint32_t BoardGame::ChanceCard() {
    enum Step { kOpen, kOpening, kShown, kFading };
    int32_t& step = m_step[kChanceCard];
    // The leading :: is needed because this method's own name hides the struct inside the class.
    const ::ChanceCard& card = kChanceCards[size_t(m_lastCard)];
    switch (step) {
    case kOpen:
        m_view.OpenCard(card.id);
        step = kOpening;
        return kChanceCard;
    case kOpening:
        if (!m_view.CardOpen()) {
            return kChanceCard;
        }
        // The three seconds count from the moment the card stands open, so the opening animation
        // doesn't shorten the reading time.
        m_cardDeadline = timeGetTime() + kCardShownMs;
        if (card.type == CardType::Move) {
            m_presenter.Speak(kSpeechChanceCard, card.id);
        }
        step = kShown;
        return kChanceCard;
    case kShown:
        // Both conditions must hold: a long announcement keeps the card up past its deadline, and
        // a short one doesn't take it away early.
        if (!m_presenter.SpeechIdle() || ClockSince(timeGetTime(), m_cardDeadline) < 0) {
            return kChanceCard;
        }
        m_view.FadeOutCard();
        step = kFading;
        return kChanceCard;
    default:
        if (!m_view.CardHidden()) {
            return kChanceCard;
        }
        m_view.PutCardAway();
        // CarryOutCard runs once, after the card is put away, and its result is the state to go on
        // to.
        return Leave(CarryOutCard());
    }
}

uint32_t BoardGame::CarryOutCard() {
    const ::ChanceCard& card = kChanceCards[size_t(m_lastCard)];
    if (card.type == CardType::Booth) {
        return CarryOutBoothCard(card);
    }
    m_cardTarget = card.first;
    LogCard(m_model.CurrentPlayer(), card.id, m_cardTarget);
    // A charge of 0 goes straight to the drive. Card 13 has a charge of 3, so 3 is noted for the
    // pot and the payment leads on to the drive to square 10.
    if (card.second == 0) {
        return kChanceDrive;
    }
    m_paymentPotSum = card.second;
    return BeginPayment(nullptr, card.second, kChanceDrive);
}

// A booth card isn't logged here, since the choice dialog or the random draw can still change the
// target; TakeBooth logs the final one.
uint32_t BoardGame::CarryOutBoothCard(const ::ChanceCard& card) {
    const Player& player = m_model.CurrentPlayer();
    const BoothOffer offer = OfferBooths(m_model, card, player);
    m_cardTarget = offer.target;
    if (player.IsHuman()) {
        return offer.both ? kChooseBooth : kConfirmBooth;
    }
    // When both are on offer the target is the first booth; draws of 50 to 99 switch it to the
    // second, which makes the odds even.
    if (offer.both && NextRandom() % 100 > kSecondBoothAbove) {
        m_cardTarget = card.second;
    }
    return kTakeBooth;
}

uint32_t BoardGame::ChooseBooth() {
    enum Step { kOpen, kShow, kChoose };
    int32_t& step = m_step[kChooseBooth];
    const ::ChanceCard& card = kChanceCards[size_t(m_lastCard)];
    if (step == kOpen) {
        m_chanceView.OpenChoice(m_model.m_squares[size_t(card.first)].group, m_mouse);
        m_boothHover.Forget();
        step = kShow;
        return kChooseBooth;
    }
    if (step == kShow) {
        m_chanceView.ShowDialog();
        // This state is entered with both booths free or both owned by rivals, so one test tells
        // the two lines apart.
        m_presenter.Speak(BothOwned(m_model, card) ? kSpeechChooseOwnedBooths
                                                   : kSpeechChooseFreeBooths);
        step = kChoose;
        return kChooseBooth;
    }
    const DialogHover hover =
        HoverDialogButtons(m_mouse.AreaUnderMouse(), m_chanceView.Highlight(), m_boothHover);
    // With no button under the mouse this falls back to the first booth, but the value is then not
    // used.
    const int32_t hovered = hover.button == kAreaSecondBooth ? card.second : card.first;
    if (hover.button != 0 && m_boothHover.Due(m_presenter.SpeechIdle())) {
        m_presenter.Speak(kSpeechBoothName, kSquares[size_t(hovered)].booth);
    }
    int clicked = 0;
    // Clicks elsewhere leave the dialog open, so the player has to pick one of the two booths.
    if (!m_mouse.ClickedOverArea(clicked) ||
        !(clicked == kAreaSecondBooth || clicked == kAreaFirstBooth)) {
        return kChooseBooth;
    }
    m_cardTarget = clicked == kAreaSecondBooth ? card.second : card.first;
    m_chanceView.CloseDialog(m_mouse);
    return Leave(kTakeBooth);
}

uint32_t BoardGame::ConfirmBooth() {
    enum Step { kOpen, kShow, kConfirm };
    int32_t& step = m_step[kConfirmBooth];
    const ::ChanceCard& card = kChanceCards[size_t(m_lastCard)];
    const int32_t booth = kSquares[size_t(m_cardTarget)].booth;
    if (step == kOpen) {
        m_chanceView.OpenSingle(booth, m_mouse);
        m_boothHover.Forget();
        step = kShow;
        return kConfirmBooth;
    }
    if (step == kShow) {
        m_chanceView.ShowDialog();
        // Both owned means here that the other booth is the player's and the offered one a
        // rival's; otherwise the offered booth is the free one.
        if (BothOwned(m_model, card)) {
            m_presenter.Speak(kSpeechConfirmOwnedBooth, m_model.m_humanCount);
        } else {
            m_presenter.Speak(kSpeechConfirmFreeBooth);
        }
        step = kConfirm;
        return kConfirmBooth;
    }
    // Other areas count as 0, so they neither light the highlight nor have the booth's name
    // spoken.
    const int area = m_mouse.AreaUnderMouse() == kAreaSingleBooth ? kAreaSingleBooth : 0;
    m_boothHover.Track(area);
    m_chanceView.Highlight().m_visible = area != 0;
    if (area != 0 && m_boothHover.Due(m_presenter.SpeechIdle())) {
        m_presenter.Speak(kSpeechBoothName, booth);
    }
    int clicked = 0;
    if (!m_mouse.ClickedOverArea(clicked) || clicked != kAreaSingleBooth) {
        return kConfirmBooth;
    }
    m_chanceView.CloseDialog(m_mouse);
    return Leave(kTakeBooth);
}

uint32_t BoardGame::TakeBooth() {
    Player& player = m_model.CurrentPlayer();
    const Square& target = m_model.m_squares[size_t(m_cardTarget)];
    // The owner has to be read before Buy, which makes the current player the owner; ReplaceBooth
    // or the fade-in is then chosen by this earlier value.
    m_formerOwner = m_model.OwnerOf(m_cardTarget);
    m_model.Buy(m_cardTarget, player);
    LogCard(player, m_lastCard, m_cardTarget);
    m_boothSquare = m_cardTarget;
    if (m_formerOwner == nullptr) {
        if (!player.IsHuman()) {
            m_presenter.Speak(kSpeechChanceBoothFree);
        }
        return kBoothFadeIn;
    }
    m_chanceView.BeginTakeover(target.booth, player.colour, m_formerOwner->colour);
    // The former owner's still booth goes, so that it doesn't stand beneath the takeover
    // animation.
    m_view.HideSingleBooth(m_cardTarget);
    if (!player.IsHuman()) {
        m_presenter.Speak(kSpeechChanceBoothTaken);
    }
    return kReplaceBooth;
}

uint32_t BoardGame::ReplaceBooth() {
    enum Step { kStart, kMovingIn, kMovingOut };
    int32_t& step = m_step[kReplaceBooth];
    const Square& target = m_model.m_squares[size_t(m_boothSquare)];
    if (step == kStart) {
        m_chanceView.StartIn();
        step = kMovingIn;
        return kReplaceBooth;
    }
    // The old booth starts to leave once the new one's animation has passed the set point. There
    // is no return after that, so the end checks below run on the same tick.
    if (step == kMovingIn) {
        if (!m_chanceView.InPassedOutStart()) {
            return kReplaceBooth;
        }
        m_chanceView.StartOut();
        PlaySound("board/booths/booth_replace", false, 1.0f);
        step = kMovingOut;
    }
    // The two animations may end at different times, so the still booth appears as soon as the
    // incoming one is over, even while the other is still leaving.
    if (m_chanceView.InOver()) {
        m_view.ShowSingleBooth(m_model, m_boothSquare);
    }
    if (!m_chanceView.InOver() || !m_chanceView.OutOver()) {
        return kReplaceBooth;
    }
    m_chanceView.EndTakeover();
    return Leave(target.ownership->pairOwned == 1 ? kBoothsJoin : kTurnStart);
}

uint32_t BoardGame::ChanceDrive() {
    enum Step { kStart, kDriving, kHolding };
    int32_t& step = m_step[kChanceDrive];
    Player& player = m_model.CurrentPlayer();
    ChanceFilm& film = m_chanceFilm;
    if (step == kStart) {
        if (!m_presenter.SpeechIdle()) {
            return kChanceDrive;
        }
        m_view.ReleaseRides();
        StopMusic(m_boardMusic);
        film.music = PlayMusic("music\\fmvlowcam", true, 1.0f);
        m_film.Open(kCameraFilms[size_t(player.colour)]);
        CVideoPlayer& video = m_film.Player();
        const int32_t lap = video.FrameCount() / 2;
        const int32_t start = kSquares[size_t(player.square)].cameraFrame;
        // The starting square is kept because player.square is overwritten before the code tests
        // whether the start was passed.
        film.from = player.square;
        film.stop = kSquares[size_t(m_cardTarget)].cameraFrame % video.FrameCount();
        // A target behind the start is reached in the film's second lap. In a film of 400 frames,
        // a start at 150 and a target at 30 give a stop at 30 + 200 = 230.
        if (film.stop < start) {
            film.stop += lap;
        }
        video.Seek(start);
        film.lastFrame = start;
        m_videoPlaying = true;
        step = kDriving;
        return kChanceDrive;
    }
    if (step == kDriving) {
        const bool skipped = m_film.Advance();
        const int32_t frame = m_film.Player().CurrentFrame();
        // The sounds come before the stop test, so one that falls on the last frame is still
        // played.
        PlayDriveSounds(frame);
        // Skipping ends the film early but still goes through the one-second hold and the same
        // arrival steps.
        if (!skipped && frame < film.stop) {
            return kChanceDrive;
        }
        film.holdUntil = timeGetTime() + kLastFrameHoldMs;
        step = kHolding;
        return kChanceDrive;
    }
    if (ClockSince(timeGetTime(), film.holdUntil) < 0) {
        return kChanceDrive;
    }
    m_film.Close();
    m_videoPlaying = false;
    StopMusic(film.music);
    m_boardMusic = PlayMusic("music\\board1S", true, 1.0f);
    // The square must be set first, since PlaceToken puts the token on the square the player now
    // has.
    player.square = m_cardTarget;
    m_view.PlaceToken(player);
    // Driving goes forward, so a lower target means the start was passed. Going from square 20 to
    // 0 counts too, and gets the start square's own line.
    const bool passed = m_cardTarget < film.from;
    LogMove(player, film.from, m_cardTarget, passed);
    if (!passed) {
        return Leave(kLanded);
    }
    if (m_cardTarget == 0) {
        m_presenter.Speak(kSpeechSquare, 0);
    } else {
        m_presenter.Speak(kSpeechPassedByFilm);
    }
    m_startAnnounced = true;
    return Leave(kPassReward);
}

// The film can advance several frames between calls, so each frame since the last call is checked.
// From 57 to 60 this tests 58, 59 and 60 and plays the skid of frame 59 once; frame lap, where the
// second lap begins, has its own sound.
void BoardGame::PlayDriveSounds(int32_t frame) {
    const int32_t lap = m_film.Player().FrameCount() / 2;
    for (int32_t shown = m_chanceFilm.lastFrame + 1; shown <= frame; ++shown) {
        if (shown == lap) {
            PlaySound("fmv/fmv_go", false, 1.0f);
        }
        for (const int32_t skid : kSkidFrames) {
            if (shown == skid || shown == skid + lap) {
                PlaySound("fmv/fmv_skid", false, 1.0f);
            }
        }
    }
    // The maximum keeps the mark from moving back, so a lower frame number can't make sounds play
    // twice.
    m_chanceFilm.lastFrame = std::max(m_chanceFilm.lastFrame, frame);
}
