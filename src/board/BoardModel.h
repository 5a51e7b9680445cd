// The live board: the squares with their booth ownership, the players, the
// loose-change pot and the die ring, and the small operations that change
// them. Reset makes a new game of it.
#pragma once

#include "GSI/Sprite.h"
#include "board/BoardData.h"
#include "board/ChanceCards.h"
#include "board/Wallet.h"
#include "core/WObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct Player;

// One bought booth, owned by its square.
struct BoothOwnership {
    Player* owner = nullptr;
    uint8_t pairOwned = 0; // 1 when the partner booth has the same owner
    int32_t fare = 0;      // the price, doubled while pairOwned is 1
};

struct Square {
    int32_t index = 0;
    int32_t booth = -1;
    int32_t group = -1;
    int32_t amount = 0;
    int32_t partner = -1;
    std::unique_ptr<BoothOwnership> ownership; // none while the booth is for sale
    SquareKind kind = SquareKind::GO;
};

struct Player {
    int32_t index = 0;  // place in the turn order
    int32_t square = 0; // where the token stands
    int32_t colour = kRed;
    int32_t money = kStartingMoney;
    int32_t isComputer = 0;
    // Idle rocking of a waiting person's token.
    int32_t rockDirection = 1;
    int32_t rockOffset = 0;
    int32_t rockTicks = 0;
    uint32_t savedFrame = 0; // the token's step before an idle animation
    // The player's board sprites: the token (car), the wallet, the money
    // counter's digits and number panel.
    WRef<GSI_CSprite> token;
    WRef<GSI_CSprite> walletSprite;
    std::array<WRef<GSI_CSprite>, 3> digits;
    WRef<GSI_CSprite> numberPanel;
    // Pays for the player, note by note; made with the player.
    std::unique_ptr<Wallet> wallet;
    // Starting levels per activity type; never changed, so a free run starts
    // at level 1.
    std::array<int32_t, kActivityCount> activityLevel{};
    int32_t reserved = 0; // kept in the saved game

    bool IsHuman() const { return isComputer == 0; }
};

// Amounts paid into the pot (2 or 3 each), newest on top.
class LooseChangePot {
public:
    static constexpr int kCapacity = 1023;

    // False, changing nothing, when the stack is full.
    bool Push(int32_t amount);
    // The top amount, taken off; 0 on an empty pot.
    int32_t Pop();
    int Count() const { return m_count; }
    int32_t Total() const { return m_total; }
    // Entry 0 is the oldest amount, Count() - 1 the top.
    int32_t At(int entry) const { return m_stack[size_t(entry) + 1]; }
    void Clear();

private:
    // Stored from the second byte; the first stays 0.
    std::array<uint8_t, kCapacity + 1> m_stack{};
    int m_count = 0;
    int32_t m_total = 0;
};

// 256 die values drawn ahead, so a saved game goes on with the same rolls.
class DieRing {
public:
    static constexpr int kSize = 256;

    // Every slot from a fresh random value; the read position becomes 0.
    void Fill();
    // The value at the read position, replaced by a fresh one; the position
    // moves on, from 255 back to 0.
    int32_t Roll();

    std::array<uint8_t, kSize> m_values{};
    uint8_t m_position = 0;
};

class BoardModel {
public:
    BoardModel();

    // A new game: every booth for sale, the pot empty, the die ring filled,
    // no players, player 3 to move (so the first turn passes to player 0).
    void Reset();

    // Players join in turn order; the front end and the saved game make them.
    Player& AddPlayer(int32_t colour, bool isComputer);
    int PlayerCount() const { return int(m_players.size()); }
    Player& PlayerAt(int index) { return *m_players[size_t(index)]; }
    const Player& PlayerAt(int index) const { return *m_players[size_t(index)]; }
    Player& CurrentPlayer() { return PlayerAt(m_currentPlayer); }
    const Player& CurrentPlayer() const { return PlayerAt(m_currentPlayer); }
    Player* FindPlayerByColour(int32_t colour);

    static void AddMoney(Player& player, int32_t amount);
    // Never below 0.
    static void TakeMoney(Player& player, int32_t amount);
    // Makes the player the owner of the square's booth, replacing any
    // earlier owner; joins the pair when the partner has the same owner.
    void Buy(int32_t square, Player& player);
    // The owner of the square's booth, or none.
    Player* OwnerOf(int32_t square) const;
    int32_t RollDie();

    // 100 swaps of two slots chosen by fresh random values; the position
    // stays where it is.
    void ShuffleDeck();
    // The card at the deck's position, passing over booth cards whose pair
    // one player owns completely; the position moves on past it.
    int32_t DrawCard();
    // The card before the deck's position.
    int32_t LastCard() const;

    // Once per game: true the first time some player's money is 0 or less,
    // recording the richest player (the first in turn order among equals).
    bool IsBroke();
    // The player the broke test recorded, or -1.
    int32_t RichestPlayer() const { return m_richest; }

    std::array<Square, kSquareCount> m_squares;
    LooseChangePot m_pot;
    DieRing m_die;
    int32_t m_dieValue = 1;
    int32_t m_currentPlayer = 3;
    int32_t m_humanCount = 0;
    // A ring read in a circle; its position is kept from game to game.
    std::array<int32_t, kDeckSize> m_chanceDeck = kInitialDeck;
    int32_t m_deckPosition = 0;

private:
    std::vector<std::unique_ptr<Player>> m_players;
    int32_t m_richest = -1;
};
