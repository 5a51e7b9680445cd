// The turn up to the landing: the presenter's entrance, passing the turn and
// rolling, the throw, choosing the destination and driving there, with the
// reward for passing square 0 on the way.
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/SavedGame.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

namespace {

constexpr uint32_t kPromptRepeatMs = 30000;
// The first two wrong clicks let the person try again; the third ends the choice, and the token
// drives to the right square all the same.
constexpr int32_t kWrongClicksAllowed = 3;
constexpr int32_t kStartJumpRoll = 6;

} // namespace

void BoardGame::ClearTurnFlags() {
    m_passFlag = false;
    m_startAnnounced = false;
    m_timers.nextExitLine = 0;
    m_timers.hoveredWallet = -1;
    m_timers.nextWalletLine = 0;
}

void BoardGame::Roll() {
    LogRoll(m_model.CurrentPlayer(), m_model.RollDie());
}

// Speaks at most once per 30 seconds. A caller that sets nextPrompt to the present time gets its
// first prompt at once. promptCount goes up after the line is spoken, so a caller that passes it
// on sends 0 with the first prompt and 1 with the second.
void BoardGame::PromptWhenDue(int32_t kind, int32_t a, int32_t b, int32_t c) {
    const uint32_t now = timeGetTime();
    if (ClockSince(now, m_timers.nextPrompt) < 0) {
        return;
    }
    m_presenter.Speak(kind, a, b, c);
    ++m_timers.promptCount;
    m_timers.nextPrompt = now + kPromptRepeatMs;
}

// m_coinFalling must start false, or the first PayCoins would credit a coin that was never shown.
void BoardGame::StartCoins(int32_t count) {
    m_coinsLeft = count;
    m_coinFalling = false;
}

// Called once per tick until it answers true. A coin is credited when its animation has ended, not
// when it starts. With 2 coins, the first call plays one; when that has ended, a call adds 1 and
// plays the second; when that has ended, a call adds 1, hides the coin and answers true. Further
// calls pay nothing and answer true again, which MoveToken relies on while it waits for the event
// animation.
bool BoardGame::PayCoins() {
    if (m_view.CoinPlaying()) {
        return false;
    }
    Player& player = m_model.CurrentPlayer();
    if (m_coinFalling) {
        BoardModel::AddMoney(player, 1);
        PlaySound("fmv/fmv_go", false, 1.0f);
        --m_coinsLeft;
    }
    m_coinFalling = m_coinsLeft > 0;
    if (m_coinFalling) {
        m_view.PlayCoin(player.colour);
        return false;
    }
    m_view.HideCoin();
    return true;
}

uint32_t BoardGame::PresenterIntro() {
    int32_t& step = m_step[kPresenterIntro];
    if (step == 0) {
        m_view.BeginEntrance(m_model);
        step = 1;
        return kPresenterIntro;
    }
    if (!m_view.EntranceStep()) {
        return kPresenterIntro;
    }
    m_model.m_currentPlayer = (m_model.m_currentPlayer + 1) % m_model.PlayerCount();
    m_view.HighlightWallet(m_model);
    m_view.ShowDie(m_model.m_dieValue);
    // The first player has just been chosen above, so TurnStart must not advance again.
    m_rollAgain = true;
    m_presenter.Speak(kSpeechWelcome);
    return Leave(kTurnStart);
}

uint32_t BoardGame::TurnStart() {
    int32_t& step = m_step[kTurnStart];
    if (step == 0) {
        if (!m_presenter.SpeechIdle()) {
            return kTurnStart;
        }
        ClearTurnFlags();
        // A repeated turn keeps its player and is not saved here; otherwise the turn passes on,
        // from the last player back to the first, and the game is saved with the new player set.
        if (!m_rollAgain) {
            m_model.m_currentPlayer = (m_model.m_currentPlayer + 1) % m_model.PlayerCount();
            SaveGame(m_model, m_interruptedState);
            m_view.HighlightWallet(m_model);
            m_view.ShowDie(m_model.m_dieValue);
        }
        m_rollAgain = false;
        m_view.RememberTokenFrame(m_model.CurrentPlayer());
        // Makes a person's first prompt due on this same tick.
        m_timers.nextPrompt = timeGetTime();
        m_timers.promptCount = 0;
        LogTurn(m_model);
        step = 1;
    }
    Player& player = m_model.CurrentPlayer();
    if (step == 1 && player.IsHuman()) {
        return PersonRolls() ? Leave(kDieThrow) : kTurnStart;
    }
    if (step == 1) {
        // The computer's prompt is spoken once: kClosingStep keeps later ticks from repeating it
        // while they wait for the speech to end before rolling.
        m_presenter.Speak(kSpeechRollPrompt, player.colour, 0, 0);
        step = kClosingStep;
    }
    if (!player.IsHuman() && !m_presenter.SpeechIdle()) {
        return kTurnStart;
    }
    Roll();
    m_firstTurnHelp = false;
    return Leave(kDieThrow);
}

uint32_t BoardGame::DieThrow() {
    int32_t& step = m_step[kDieThrow];
    Player& player = m_model.CurrentPlayer();
    if (step == 0) {
        m_passFlag = player.square + m_model.m_dieValue >= kSquareCount;
        // Whole division turns remainders 0 to 99 into 0, 100 to 199 into 1 and 200 to 299 into 2.
        m_view.BeginThrow(int32_t(NextRandom() % 300 / 100));
        step = 1;
        return kDieThrow;
    }
    return m_view.ThrowStep(m_model.m_dieValue) ? Leave(MoveAfterRoll()) : kDieThrow;
}

uint32_t BoardGame::MoveAfterRoll() {
    const Player& player = m_model.CurrentPlayer();
    if (!player.IsHuman()) {
        return kMoveToken;
    }
    // Wraps past the last square: from two squares before square 0, a 5 leads to square 3.
    m_destination = (player.square + m_model.m_dieValue) % kSquareCount;
    return kChooseDestination;
}

bool BoardGame::PersonRolls() {
    Player& player = m_model.CurrentPlayer();
    m_view.Rock(player);
    PromptWhenDue(kSpeechRollPrompt, player.colour, 1, m_timers.promptCount);
    if (!m_mouse.WasAreaClicked(kDieArea)) {
        return false;
    }
    Roll();
    m_view.RestoreTokenFrame(player);
    return true;
}

uint32_t BoardGame::ChooseDestination() {
    int32_t& step = m_step[kChooseDestination];
    Player& player = m_model.CurrentPlayer();
    if (step == 0) {
        m_wrongClicks = 0;
        m_timers.nextPrompt = timeGetTime();
        step = 1;
    }
    if (step == 1) {
        m_view.Rock(player);
        PromptWhenDue(kSpeechMoveSquares, player.colour, m_model.m_dieValue);
        int area = 0;
        // Areas 1 to kSquareCount stand for squares 0 to kSquareCount - 1; a click on another area
        // does not count as a wrong one.
        if (!m_mouse.ClickedOverArea(area) || area < 1 || area > kSquareCount) {
            return kChooseDestination;
        }
        m_mouse.WasAreaClicked(area);
        if (area - 1 != m_destination) {
            if (++m_wrongClicks < kWrongClicksAllowed) {
                m_presenter.Speak(kSpeechWrongSquareFirst, player.colour, m_model.m_dieValue);
                return kChooseDestination;
            }
            m_presenter.Speak(kSpeechWrongSquareSecond, player.colour, m_model.m_dieValue);
        }
        step = kClosingStep;
    }
    if (!m_presenter.SpeechIdle()) {
        return kChooseDestination;
    }
    m_view.RestoreTokenFrame(player);
    return Leave(kMoveToken);
}

uint32_t BoardGame::MoveToken() {
    enum Step { kStart, kJumping, kDriving, kPassReward };
    int32_t& step = m_step[kMoveToken];
    Player& player = m_model.CurrentPlayer();
    switch (step) {
    case kStart: {
        m_moveFrom = player.square;
        // Left unwrapped until the pass test below, since after the modulo a completed lap could
        // not be told from a short move.
        m_moveTarget = player.square + m_model.m_dieValue;
        m_passFlag = m_moveTarget >= kSquareCount;
        m_moveTarget %= kSquareCount;
        // A 6 from square 0 plays an event instead of a drive and earns no pass reward. The token
        // is put on its target at once, and kJumping only waits for the event to end.
        if (player.square == 0 && m_model.m_dieValue == kStartJumpRoll) {
            m_passFlag = false;
            m_view.ShowEvent(player, TokenEventFile(player, "start"));
            PlaySound(TokenSound(player, "roll_6"), false, 1.0f);
            player.square = m_moveTarget;
            m_view.PlaceToken(player);
            step = kJumping;
            return kMoveToken;
        }
        m_view.BeginDrive(player, m_moveTarget);
        step = kDriving;
        return kMoveToken;
    }
    case kJumping:
        return m_view.EventPlaying() ? kMoveToken : Arrive();
    case kDriving:
        switch (m_view.DriveStep(player)) {
        case DriveEvent::Arrived:
            return Arrive();
        case DriveEvent::PassedStart:
            // A move that completes no lap may still report square 0; it drives on without a
            // reward.
            if (!m_passFlag) {
                m_view.ResumeDrive(player);
                return kMoveToken;
            }
            m_view.ShowEvent(player, TokenEventFile(player, "go"));
            // Landing exactly on square 0 is paid as well, but announced as a square, not as a
            // pass.
            if (m_moveTarget == 0) {
                m_presenter.Speak(kSpeechSquare, 0);
            } else {
                m_presenter.Speak(kSpeechPassedAndPaid);
            }
            m_startAnnounced = true;
            StartCoins(kPassRewardAmount);
            step = kPassReward;
            return kMoveToken;
        case DriveEvent::Driving:
            return kMoveToken;
        }
        return kMoveToken;
    default:
        // PayCoins stands first so that coins keep falling while the event still plays; the drive
        // resumes only when both are done.
        if (!PayCoins() || m_view.EventPlaying()) {
            return kMoveToken;
        }
        LogReward(player, kPassRewardAmount, "pass");
        m_view.ResumeDrive(player);
        step = kDriving;
        return kMoveToken;
    }
}

uint32_t BoardGame::Arrive() {
    Player& player = m_model.CurrentPlayer();
    // The drive branch of MoveToken does not set the square itself, so it is set here; after a
    // jump this writes the same value again.
    player.square = m_moveTarget;
    m_view.EndDrive(player);
    LogMove(player, m_moveFrom, m_moveTarget, m_passFlag);
    return Leave(kLanded);
}
