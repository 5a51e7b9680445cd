// A player's wallet during a payment: it opens over the board, the payer
// hands over notes of 1 to 5 one at a time (a person by clicking them, the
// computer on its own) and it closes when the sum is paid or the payer has
// nothing left.
#pragma once

#include "GSI/Sprite.h"
#include "core/WObject.h"

#include <array>
#include <cstdint>
#include <string>

class CMouseControl;
class CPresenter;
struct Player;

inline constexpr int32_t kNoteCount = 5; // notes are worth 1 to 5

// The payee's place among the payer's possible targets: the other colours
// in colour order, then the bank. payee is a colour id, or -1 for the bank.
int32_t FlyDirection(int32_t payer, int32_t payee);
// The flying note's sequence: payer's letter, value, target's letter (P for
// the bank), such as "R3Y" or "G5P".
std::string FlySequence(int32_t payer, int32_t value, int32_t direction);
// The note value of a click area of the payment's map for the payer's
// colour, 0 for any other area.
int32_t NoteOfArea(int32_t payer, int32_t area);

class Wallet {
public:
    explicit Wallet(Player& payer);
    ~Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    // The payment serves itself of the board's click map and presenter.
    // payee none pays the bank.
    void StartPayment(CMouseControl& clickMap, CPresenter& presenter, Player* payee,
                      int32_t amount);
    // The twelve sprites, hidden.
    void LoadWallet();
    // Shows the glass and plays the wallet's opening.
    void Open();
    bool Opening() const;
    // After the opening: the sum still due and the notes to pay with.
    void ShowNotes();
    // One tick of paying; true when the payment is over.
    bool PayStep();
    void EndPayment();
    void Render() const;

    // False while the wallet is not loaded.
    bool NoteInAir() const;
    bool Paying() const { return m_paying; }
    Player* Payee() const { return m_payee; }
    int32_t AmountDue() const { return m_amountDue; }
    int32_t AmountLeft() const { return m_amountLeft; }
    int32_t Direction() const { return m_direction; }
    // The note of value 1 to 5, none outside a payment.
    GSI_CSprite* Note(int32_t value) const { return m_notes[size_t(value - 1)].Get(); }
    GSI_CSprite* FlyingNote(int32_t value) const { return m_flying[size_t(value - 1)].Get(); }
    GSI_CSprite* OpenWalletSprite() const { return m_openWallet.Get(); }

private:
    void LandNotes();
    bool PaymentOver();
    void PayAsComputer(uint32_t now);
    void PayAsPerson(uint32_t now);
    void Fly(int32_t value);

    int32_t m_colour;
    int32_t m_direction = 0;
    Player* m_payer;
    Player* m_payee = nullptr;
    int32_t m_amountDue = 0;
    int32_t m_amountLeft = 0;
    uint32_t m_nextComputerStep = 0;
    bool m_paying = false;
    uint32_t m_nextReminder = 0;
    int32_t m_hoveredNote = 0; // the note highlighted last tick, 0 none
    CMouseControl* m_clickMap = nullptr;
    CPresenter* m_presenter = nullptr;

    WRef<GSI_CSprite> m_glass;
    WRef<GSI_CSprite> m_openWallet;                     // step n shows the sum n still due
    std::array<WRef<GSI_CSprite>, kNoteCount> m_notes;  // step 1 highlighted
    std::array<WRef<GSI_CSprite>, kNoteCount> m_flying; // a note on its way to the payee
};
