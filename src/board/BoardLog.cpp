/*
 * Turns moments of the game into named events with key and value fields and hands them to
 * EmitGameEvent. The functions read the model and the players but change neither, so a call
 * records the state as it is at that moment and belongs after the change it reports. Events that
 * need a walk over the players ask GameEventsWanted first and skip that work when the answer is
 * no; the others build their few fields without asking. Helpers at the top produce the JSON text
 * that several events share.
 */
#include "board/BoardLog.h"

#include "board/BoardModel.h"
#include "board/Winners.h"
#include "core/GameEvent.h"

#include <algorithm>

namespace {

// The colour is used as an index without a check, so it must be a valid place in kColours.
std::string_view ColourName(const Player& player) {
    return kColours[size_t(player.colour)].name;
}

// {"red":12,"yellow":30,...} in turn order.
std::string MoneyByColour(const BoardModel& model) {
    // Colours serve as the keys, so the players' colours have to differ for the amounts to be told
    // apart.
    CJsonObject money;
    for (int i = 0; i < model.PlayerCount(); ++i) {
        money.Add(ColourName(model.PlayerAt(i)), model.PlayerAt(i).money);
    }
    return money.Text();
}

// [{"colour":"red","computer":false},...] in turn order.
std::string Players(const BoardModel& model) {
    CJsonArray players;
    for (int i = 0; i < model.PlayerCount(); ++i) {
        const Player& player = model.PlayerAt(i);
        players.Add(
            CJsonObject().Add("colour", ColourName(player)).Add("computer", !player.IsHuman()));
    }
    return players.Text();
}

} // namespace

void LogGameStart(const BoardModel& model) {
    if (!GameEventsWanted()) {
        return;
    }
    // Players returns finished JSON text, so it goes in through AddRaw as an array and not as a
    // quoted string.
    EmitGameEvent(CGameEvent("game_start").AddRaw("players", Players(model)));
}

void LogTurn(const BoardModel& model) {
    if (!GameEventsWanted()) {
        return;
    }
    // m_currentPlayer must already name the player whose turn begins, and the money and pot are
    // those before the roll.
    const Player& player = model.PlayerAt(model.m_currentPlayer);
    EmitGameEvent(CGameEvent("turn")
                      .Add("player", ColourName(player))
                      .Add("square", player.square)
                      .AddRaw("money", MoneyByColour(model))
                      .Add("pot", model.m_pot.Total()));
}

void LogRoll(const Player& player, int32_t value) {
    EmitGameEvent(CGameEvent("roll").Add("player", ColourName(player)).Add("value", value));
}

// passedStart is taken from the caller and not worked out from the two squares.
void LogMove(const Player& player, int32_t from, int32_t to, bool passedStart) {
    EmitGameEvent(CGameEvent("move")
                      .Add("player", ColourName(player))
                      .Add("from", from)
                      .Add("to", to)
                      .Add("passed_start", passedStart));
}

// The kind comes from the fixed kSquares table, so square must be a valid index; who owns it plays
// no part.
void LogLand(const Player& player, int32_t square) {
    EmitGameEvent(CGameEvent("land")
                      .Add("player", ColourName(player))
                      .Add("square", square)
                      .Add("kind", SquareKindName(kSquares[size_t(square)].kind)));
}

void LogBuy(const Player& player, int32_t square, int32_t price) {
    EmitGameEvent(CGameEvent("buy")
                      .Add("player", ColourName(player))
                      .Add("square", square)
                      .Add("price", price));
}

void LogCard(const Player& player, int32_t card, int32_t square) {
    // The card's id is its index in kChanceCards. Any type other than Booth is logged as "move".
    const bool booth = kChanceCards[size_t(card)].type == CardType::Booth;
    EmitGameEvent(CGameEvent("card")
                      .Add("player", ColourName(player))
                      .Add("id", card)
                      .Add("type", booth ? "booth" : "move")
                      .Add("square", square));
}

// Both sums are logged because they can differ: TakeMoney stops at zero, so a payer with 5 who
// owes 8 can part with no more than 5.
void LogPayment(const Player& payer, const Player* to, int32_t amount, int32_t paid) {
    CGameEvent event("payment");
    event.Add("payer", ColourName(payer));
    if (to == nullptr) {
        // The key is written even for the bank, so a reader finds "to" in each payment event, as
        // null or as a colour.
        event.AddNull("to");
    } else {
        event.Add("to", ColourName(*to));
    }
    EmitGameEvent(event.Add("amount", amount).Add("paid", paid));
}

void LogReward(const Player& player, int32_t amount, std::string_view why) {
    EmitGameEvent(CGameEvent("reward")
                      .Add("player", ColourName(player))
                      .Add("amount", amount)
                      .Add("why", why));
}

void LogSpeech(int32_t kind, std::string_view line) {
    CGameEvent event("speech");
    event.Add("kind", kind);
    if (line.empty()) {
        // An explicit null keeps a missing line apart from a line of text.
        event.AddNull("line");
    } else {
        event.Add("line", line);
    }
    EmitGameEvent(event);
}

void LogGameEnd(const BoardModel& model) {
    if (!GameEventsWanted()) {
        return;
    }
    const Winners winners = FindWinners(model);
    // The winners form an array because a tie names several: with 40, 25 and 40, the first and
    // third players are listed. A single winner is still an array of one.
    CJsonArray names;
    for (int i = 0; i < model.PlayerCount(); ++i) {
        if (model.PlayerAt(i).money == winners.highest) {
            names.Add(ColourName(model.PlayerAt(i)));
        }
    }
    EmitGameEvent(CGameEvent("game_end")
                      .AddRaw("winner", names.Text())
                      .AddRaw("money", MoneyByColour(model)));
}

// A failed write is logged too, with written as false.
void LogSave(const Player& toRoll, bool written) {
    EmitGameEvent(CGameEvent("save").Add("player", ColourName(toRoll)).Add("written", written));
}

// The player to roll comes from the argument; m_currentPlayer is not read, so it need not be set
// to that player yet.
void LogLoad(const BoardModel& model, const Player& toRoll, std::string_view from) {
    if (!GameEventsWanted()) {
        return;
    }
    EmitGameEvent(CGameEvent("load")
                      .Add("player", ColourName(toRoll))
                      .Add("from", from)
                      .AddRaw("players", Players(model))
                      .AddRaw("money", MoneyByColour(model))
                      .Add("pot", model.m_pot.Total()));
}

void LogPlayAgain(bool again) {
    EmitGameEvent(CGameEvent("play_again").Add("again", again));
}

void LogQuitDialog(uint32_t from, bool quit) {
    // int64_t can hold each uint32_t value, so a state is never logged as a negative number.
    EmitGameEvent(CGameEvent("quit_dialog").Add("from", int64_t(from)).Add("quit", quit));
}

void LogCredits() {
    EmitGameEvent(CGameEvent("credits"));
}

void LogExit(int32_t status) {
    EmitGameEvent(CGameEvent("exit").Add("status", status));
}

void LogActivityStart(int32_t type, int32_t level, bool boardRun) {
    EmitGameEvent(CGameEvent("activity_start")
                      .Add("activity", ActivityStem(type))
                      .Add("level", level + 1)
                      .Add("board_run", boardRun));
}

// Reports one level, while LogActivityEnd gives the result of the whole run and so carries no
// level.
void LogLevelEnd(int32_t type, int32_t level, bool won) {
    EmitGameEvent(CGameEvent("level_end")
                      .Add("activity", ActivityStem(type))
                      .Add("level", level + 1)
                      .Add("result", won ? "won" : "lost"));
}

void LogActivityEnd(int32_t type, bool won) {
    EmitGameEvent(CGameEvent("activity_end")
                      .Add("activity", ActivityStem(type))
                      .Add("result", won ? "won" : "lost"));
}
