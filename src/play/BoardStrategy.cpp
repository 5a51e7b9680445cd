/*
 * Turns the board game's current state into the robot's next input. Decide sends a running
 * activity to that activity's strategy, with or without a click map; otherwise it needs a map and
 * lets PlayBoard pick a helper by state. The helpers keep nothing between calls, so each decision
 * is made afresh from the board; only the activity's strategy lives on from one call to the next.
 * The random slips share the robot's generator, so the number and order of draws shape how a seed
 * plays out.
 */
#include "play/BoardStrategy.h"

#include "activities/ActivityStage.h"
#include "board/ActivityFactory.h"
#include "board/BoardGame.h"
#include "board/PlayerSelection.h"
#include "board/Wallet.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr uint32_t kIdleTicks = 2;
constexpr uint32_t kFilmHoldTicks = 6;
constexpr uint32_t kFilmWatchTicks = 20;

// Click areas of the screens the robot plays.
constexpr int kAreaAlone = 1;
constexpr int kAreaOthers = 2;
constexpr int kAreaFirstPlace = 5;
constexpr int kAreaCurtain = 9;
constexpr int kAreaNewGame = 1;
constexpr int kAreaSavedGame = 2;
constexpr int kAreaStay = 2;
constexpr int kAreaDie = 33;
constexpr int kAreaExitSign = 35;
constexpr int kAreaPresenter = 36;
constexpr int kAreaFirstRide = 48;
// The booth dialogs: the second and the first booth, or the one on offer.
constexpr int kAreaSecondBooth = 1;
constexpr int kAreaFirstBooth = 2;
constexpr int kAreaSingleBooth = 1;

// One chance in n.
bool OneIn(CRobot& robot, uint32_t n) {
    // Uses up one number whatever the answer, so adding or moving a call shifts the later draws. n
    // must not be 0.
    return robot.Random().Next() % n == 0;
}

int32_t ColourOfLetter(char letter) {
    const auto found = std::ranges::find(kColours, letter, &ColourInfo::letter);
    // A letter that is not in the table gives the table's size, one past the last colour.
    return int32_t(found - kColours.begin());
}

void SkipOrWatchFilm(CRobot& robot) {
    // Drawn again at each decision, so a film still running after the watched ticks may get a
    // button hold next time.
    if (OneIn(robot, 4)) {
        robot.Wait(kFilmWatchTicks);
    } else {
        robot.HoldButton(kFilmHoldTicks);
    }
}

void PlaySelection(CRobot& robot, const CMouseControl& map, const PlayerSelection& selection) {
    const std::string& people = robot.Settings().players;
    if (selection.dialogOpen) {
        robot.ClickArea(map, kAreaStay);
    } else if (selection.screen == PlayerSelection::kFirst) {
        robot.ClickArea(map, people.size() == 1 ? kAreaAlone : kAreaOthers);
    } else if (selection.screen != PlayerSelection::kSecond) {
        robot.Wait(kIdleTicks);
    } else if (selection.picked > 0 && OneIn(robot, 20)) {
        // Any filled place takes back the last pick, which is then made again.
        robot.ClickArea(map,
                        kAreaFirstPlace + int(robot.Random().Next() % uint32_t(selection.picked)));
    } else if (size_t(selection.picked) < people.size()) {
        // Picks follow the order of the letters: with two picked, the third letter is next.
        // Colours count from 0 and areas from 1, hence the + 1.
        robot.ClickArea(map, ColourOfLetter(people[size_t(selection.picked)]) + 1);
    } else {
        robot.ClickArea(map, kAreaCurtain);
    }
}

// The note a person pays with: what is still due, as far as one note and
// the purse go; sometimes one too large, which the wallet refuses.
void PayNote(CRobot& robot, const CMouseControl& map, const Player& payer) {
    const Wallet& wallet = *payer.wallet;
    // With 9 due and 2 in the purse the note is 2. The lower bound keeps it a valid note even when
    // either amount is 0.
    int32_t note = std::clamp(std::min(wallet.AmountLeft(), payer.money), 1, kNoteCount);
    // The range test comes first, so the largest note is never raised past kNoteCount.
    if (note < kNoteCount && OneIn(robot, 8)) {
        ++note;
    }
    // Each colour has its own block of kNoteCount areas: colour 0 starts at area 1, colour 1 at
    // kNoteCount + 1.
    robot.ClickArea(map, payer.colour * kNoteCount + note);
}

void ChooseSquare(CRobot& robot, const CMouseControl& map, const BoardGame& board) {
    int32_t square = board.m_destination;
    if (OneIn(robot, 8)) {
        // The offset runs from 1 to kSquareCount - 1, so the wrapped result always differs from
        // the destination.
        square = (square + 1 + int32_t(robot.Random().Next() % (kSquareCount - 1))) % kSquareCount;
    }
    robot.ClickArea(map, square + 1);
}

// Now and then the area of a built activity's ride, chosen at random, else 0.
// Draws nothing when none is built, so a seed plays as it did before.
int RandomActivityRide(CRobot& robot) {
    std::vector<int> areas;
    for (size_t booth = 0; booth < kRides.size(); ++booth) {
        if (ActivityBuilt(kRides[booth].activity)) {
            areas.push_back(kAreaFirstRide + int(booth));
        }
    }
    // The empty test also keeps the remainder below from dividing by zero.
    if (areas.empty() || !OneIn(robot, 30)) {
        return 0;
    }
    return areas[robot.Random().Next() % areas.size()];
}

// The die, or now and then the presenter (for help), the exit sign (then
// staying in the game) or, against the computer, an activity ride.
void Roll(CRobot& robot, const CMouseControl& map, const BoardGame& board) {
    // A ride is considered only at the start of a turn, not on the train, and only when at least
    // one player is not human.
    const bool freeRun =
        board.m_state == kTurnStart && board.m_model.m_humanCount != board.m_model.PlayerCount();
    if (const int ride = freeRun ? RandomActivityRide(robot) : 0; ride > 0) {
        robot.ClickArea(map, ride);
    } else if (OneIn(robot, 25)) {
        robot.ClickArea(map, kAreaPresenter);
    } else if (OneIn(robot, 40)) {
        // Each draw happens only after the ones before it failed: with no ride chosen, this gets
        // 24/25 of 1/40, or 2.4 percent, and the die 93.6 percent.
        robot.ClickArea(map, kAreaExitSign);
    } else {
        robot.ClickArea(map, kAreaDie);
    }
}

void PlayBoard(CRobot& robot, const CMouseControl& map, BoardGame& board) {
    // Tested left to right, so the current player is asked for only when the board is active and
    // has players.
    const bool person = board.m_boardActive && board.m_model.PlayerCount() > 0 &&
                        board.m_model.CurrentPlayer().IsHuman();
    // A case returns once it has queued its input; one that finds nothing to do yet breaks out to
    // the short wait at the end.
    switch (board.m_state) {
    case kLogos:
    case kIntro:
        SkipOrWatchFilm(robot);
        return;
    case kNewOrSaved:
        robot.ClickArea(map, robot.Settings().saved == RobotSavedGame::New ? kAreaNewGame
                                                                           : kAreaSavedGame);
        return;
    case kSelection:
        if (board.m_selection) {
            PlaySelection(robot, map, *board.m_selection);
            return;
        }
        break;
    case kTurnStart:
    case kTrain:
        if (person) {
            Roll(robot, map, board);
            return;
        }
        break;
    case kChooseDestination:
        ChooseSquare(robot, map, board);
        return;
    case kPayment:
        // Holding back while a note is in the air makes the robot pay one note at a time.
        if (person && board.m_model.CurrentPlayer().wallet->Paying() &&
            !board.m_model.CurrentPlayer().wallet->NoteInAir()) {
            PayNote(robot, map, board.m_model.CurrentPlayer());
            return;
        }
        break;
    case kChooseBooth:
        if (board.m_chanceView.DialogShown()) {
            robot.ClickArea(map, OneIn(robot, 2) ? kAreaSecondBooth : kAreaFirstBooth);
            return;
        }
        break;
    case kConfirmBooth:
        if (board.m_chanceView.DialogShown()) {
            robot.ClickArea(map, kAreaSingleBooth);
            return;
        }
        break;
    case kRideVideo:
    case kChanceDrive:
        SkipOrWatchFilm(robot);
        return;
    case kQuitDialog:
        robot.ClickArea(map, kAreaStay);
        return;
    default:
        break;
    }
    robot.Wait(kIdleTicks);
}

} // namespace

void CBoardStrategy::PlayActivity(CRobot& robot, const CMouseControl* map) {
    // Null both when no activity is current and when the current one is not an ActivityStage.
    auto* stage = dynamic_cast<ActivityStage*>(g_BoardGame->CurrentActivity());
    if (stage == nullptr) {
        robot.Wait(kIdleTicks);
        return;
    }
    // Remembering the stage even when no strategy was made for it avoids repeating the lookup at
    // every decision of the same run.
    if (stage != m_stage) {
        m_stage = stage;
        m_activity = MakeActivityStrategy(stage->m_typeId);
    }
    if (!m_activity) {
        robot.Wait(kIdleTicks);
        return;
    }
    m_activity->Decide(robot, map, *stage, robot.Settings().aim);
}

void CBoardStrategy::Decide(CRobot& robot, const CMouseControl* map) {
    if (g_BoardGame == nullptr) {
        robot.Wait(kIdleTicks);
        return;
    }
    if (g_BoardGame->m_state == kActivity) {
        PlayActivity(robot, map);
        return;
    }
    // m_stage is only compared, never followed. Clearing it here gives the next run a new strategy
    // even if its stage is allocated at the same address.
    m_stage = nullptr;
    m_activity.reset();
    if (map == nullptr) {
        robot.Wait(kIdleTicks);
        return;
    }
    PlayBoard(robot, *map, *g_BoardGame);
}
