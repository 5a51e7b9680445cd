// Interim: what the wallet and front-end units provide to the turn, declared
// here until those units are merged (MoneyCounter.h, Wallet.h, the front end).
#pragma once

class BoardModel;
struct Player;

void LoadMoneyCounters(Player& player);
void UpdateMoneyCounters(BoardModel& model);
void RenderMoneyCounters(const Player& player);

class Wallet {
public:
    void Render() {}
};
