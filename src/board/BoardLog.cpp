#include "board/BoardLog.h"

void LogGameStart(const BoardModel&) {}
void LogTurn(const BoardModel&) {}
void LogRoll(const Player&, int32_t) {}
void LogMove(const Player&, int32_t, int32_t, bool) {}
void LogLand(const Player&, int32_t) {}
void LogBuy(const Player&, int32_t, int32_t) {}
void LogPayment(const Player&, const Player*, int32_t, int32_t) {}
void LogReward(const Player&, int32_t, std::string_view) {}
void LogSpeech(int32_t, std::string_view) {}
void LogGameEnd(const BoardModel&) {}
