// The board's events as the game log records them: one call per event, each
// naming players by colour. Nothing is built when no log is kept.
#pragma once

#include <cstdint>
#include <string_view>

class BoardModel;
struct Player;

void LogGameStart(const BoardModel& model);
void LogTurn(const BoardModel& model);
void LogRoll(const Player& player, int32_t value);
void LogMove(const Player& player, int32_t from, int32_t to, bool passedStart);
void LogLand(const Player& player, int32_t square);
void LogBuy(const Player& player, int32_t square, int32_t price);
// A chance card carried out: the booth it gave, or the square it sends to.
void LogCard(const Player& player, int32_t card, int32_t square);
// to is none for the bank.
void LogPayment(const Player& payer, const Player* to, int32_t amount, int32_t paid);
// why: "pass", "pot" or "activity".
void LogReward(const Player& player, int32_t amount, std::string_view why);
// line is empty when no line was chosen.
void LogSpeech(int32_t kind, std::string_view line);
void LogGameEnd(const BoardModel& model);
// The saved game written at a turn start, for the player about to roll.
void LogSave(const Player& toRoll, bool written);
// A saved game loaded: the players, and the player whose turn begins; from
// names the file it came from ("save", "backup" or "install").
void LogLoad(const BoardModel& model, const Player& toRoll, std::string_view from);
// The answer of the play-again dialog.
void LogPlayAgain(bool again);
// The quit dialog's answer; from is the state it interrupted.
void LogQuitDialog(uint32_t from, bool quit);
void LogCredits();
// The program is about to end with status.
void LogExit(int32_t status);
// Activities by type, levels counted from 0 (logged from 1).
void LogActivityStart(int32_t type, int32_t level, bool boardRun);
void LogLevelEnd(int32_t type, int32_t level, bool won);
void LogActivityEnd(int32_t type, bool won);
