/*
 * Holds the rules' side of a game: squares and their owners, players and money, the pot of loose
 * change, the die and the chance deck. Reset brings all of this to a starting position without
 * players, and AddPlayer then fills the seats in turn order. Booth ownership refers to players by
 * plain pointer, so players must stay at fixed addresses and ownership must be dropped before they
 * are. Chance comes from NextRandom, with die values drawn ahead into a ring.
 */
#include "board/BoardModel.h"

#include "core/Random.h"

#include <utility>

namespace {

constexpr int kShuffleSwaps = 100;

// 256 is not a multiple of 6, so the values are not quite even: 1 to 4 come up for 43 of the 256
// remainders, 5 and 6 for 42. A remainder of 255 gives 4.
int32_t FreshDieValue() {
    return int32_t((NextRandom() % 256) % 6 + 1);
}

int32_t NextSlot(int32_t slot) {
    return (slot + 1) % kDeckSize;
}

} // namespace

bool LooseChangePot::Push(int32_t amount) {
    if (m_count == kCapacity) {
        return false;
    }
    // The count goes up before the store, so entries lie in slots 1 to m_count and slot 0 stays
    // unused. Pushing 2 and then 3 fills slots 1 and 2, and Pop answers 3 first. Amounts are
    // stored as bytes.
    m_stack[size_t(++m_count)] = uint8_t(amount);
    m_total += amount;
    return true;
}

int32_t LooseChangePot::Pop() {
    if (m_count == 0) {
        return 0;
    }
    const int32_t amount = m_stack[size_t(m_count)];
    m_stack[size_t(m_count--)] = 0;
    m_total -= amount;
    return amount;
}

void LooseChangePot::Clear() {
    m_stack.fill(0);
    m_count = 0;
    m_total = 0;
}

void DieRing::Fill() {
    for (uint8_t& value : m_values) {
        value = uint8_t(FreshDieValue());
    }
    m_position = 0;
}

// The slot is refilled at once, but its new value comes up a full round of 256 rolls later; after
// Fill, the next 256 rolls are already settled.
int32_t DieRing::Roll() {
    const int32_t value = m_values[m_position];
    m_values[m_position] = uint8_t(FreshDieValue());
    ++m_position; // wraps from 255 to 0
    return value;
}

BoardModel::BoardModel() {
    Reset();
}

void BoardModel::Reset() {
    for (int i = 0; i < kSquareCount; ++i) {
        const SquareInfo& info = kSquares[size_t(i)];
        m_squares[size_t(i)] =
            Square{i, info.booth, info.group, info.amount, info.partner, nullptr, info.kind};
    }
    m_pot.Clear();
    m_die.Fill();
    ShuffleDeck();
    m_players.clear();
    m_humanCount = 0;
    m_currentPlayer = 3;
    m_dieValue = 1;
    m_richest = -1;
}

Player& BoardModel::AddPlayer(int32_t colour, bool isComputer) {
    auto player = std::make_unique<Player>();
    player->index = PlayerCount();
    player->colour = colour;
    player->isComputer = isComputer ? 1 : 0;
    player->wallet = std::make_unique<Wallet>(*player);
    // The vector owns pointers, so a player's address, and the reference returned here, stay valid
    // as more players are added.
    m_players.push_back(std::move(player));
    return *m_players.back();
}

Player* BoardModel::FindPlayerByColour(int32_t colour) {
    for (const auto& player : m_players) {
        if (player->colour == colour) {
            return player.get();
        }
    }
    return nullptr;
}

void BoardModel::AddMoney(Player& player, int32_t amount) {
    player.money += amount;
}

void BoardModel::TakeMoney(Player& player, int32_t amount) {
    // Money never goes below zero through this: taking 12 from 9 leaves 0, and the caller is not
    // told of the missing 3.
    player.money = amount > player.money ? 0 : player.money - amount;
}

void BoardModel::Buy(int32_t square, Player& player) {
    Square& bought = m_squares[size_t(square)];
    bought.ownership = std::make_unique<BoothOwnership>(BoothOwnership{&player, 0, bought.amount});
    // A pair under one owner doubles the fare on both booths: with an amount of 3, the new booth
    // and its partner each cost 6. The partner may have no owner, hence the null test.
    BoothOwnership* partner = m_squares[size_t(bought.partner)].ownership.get();
    if (partner != nullptr && partner->owner == &player) {
        bought.ownership->pairOwned = partner->pairOwned = 1;
        bought.ownership->fare = partner->fare = 2 * bought.amount;
    }
}

Player* BoardModel::OwnerOf(int32_t square) const {
    const BoothOwnership* ownership = m_squares[size_t(square)].ownership.get();
    return ownership == nullptr ? nullptr : ownership->owner;
}

int32_t BoardModel::RollDie() {
    m_dieValue = m_die.Roll();
    return m_dieValue;
}

// Answers true a single time: finding a player without money stores the richest in m_richest, and
// later calls return false until Reset. On a tie the earlier player counts as richest.
bool BoardModel::IsBroke() {
    if (m_richest != -1) {
        return false;
    }
    bool broke = false;
    int32_t richest = -1;
    for (const auto& player : m_players) {
        broke = broke || player->money <= 0;
        if (richest == -1 || player->money > m_players[size_t(richest)]->money) {
            richest = player->index;
        }
    }
    if (broke) {
        m_richest = richest;
    }
    return broke;
}

void BoardModel::ShuffleDeck() {
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const uint32_t a = NextRandom() % kDeckSize;
        const uint32_t b = NextRandom() % kDeckSize;
        std::swap(m_chanceDeck[a], m_chanceDeck[b]);
    }
}

int32_t BoardModel::DrawCard() {
    const auto ownedByOne = [this](const ChanceCard& card) {
        const BoothOwnership* first = m_squares[size_t(card.first)].ownership.get();
        return first != nullptr && m_squares[size_t(card.second)].ownership &&
               first->pairOwned == 1;
    };
    // Cards stay in the deck and the position goes round it. A booth card is passed over when one
    // player already owns both its booths; the loop ends because some card is still allowed, such
    // as a move card.
    while (true) {
        const ChanceCard& card = kChanceCards[size_t(m_chanceDeck[size_t(m_deckPosition)])];
        m_deckPosition = NextSlot(m_deckPosition);
        if (card.type == CardType::Move || !ownedByOne(card)) {
            return card.id;
        }
    }
}

int32_t BoardModel::LastCard() const {
    // The position already points past the drawn card, so this looks one slot back; position 0
    // means the last slot.
    return m_chanceDeck[size_t(m_deckPosition == 0 ? kDeckSize - 1 : m_deckPosition - 1)];
}
