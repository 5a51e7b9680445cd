/*
 * Carries out one payment with notes that fly from the payer's wallet to another player or the
 * bank. The calls go StartPayment, LoadWallet, Open, ShowNotes once Opening turns false, PayStep
 * each tick until it answers true, then EndPayment. Money changes hands when a flying note lands,
 * not when it is chosen, and no new note leaves while one is in the air. A person and the computer
 * share the landing and the end test and differ in how the next note is picked.
 */
#include "board/Wallet.h"

#include "GSI/RenderList.h"
#include "board/BoardModel.h"
#include "board/Presenter.h"
#include "input/MouseControl.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int32_t kBank = -1;
constexpr int32_t kComputerStepMs = 2000;
constexpr int32_t kFirstReminderMs = 10000;
constexpr int32_t kNextReminderMs = 20000;
constexpr const char* kNotesMap = "data/gfx/hotspot/hsnotes.png";
constexpr const char* kBoardMap = "data/gfx/hotspot/hsboard.png";

// Per payer colour, the letters of its targets in direction order: the other
// colours in colour order, then P for the bank.
constexpr std::array<std::string_view, kColourCount> kTargets{"YBGP", "RBGP", "RYGP", "RYBP"};
constexpr char kBankLetter = 'P';

char UpperLetter(int32_t colour) {
    // Works for lower-case letters only: r becomes R.
    return char(kColours[size_t(colour)].letter - 'a' + 'A');
}

// "data/gfx/boardgfx/" and the colour's letter in the file's name.
std::string WalletFile(int32_t colour, std::string_view stem, std::string_view rest) {
    std::string path = "data/gfx/boardgfx/";
    path += stem;
    path += kColours[size_t(colour)].letter;
    path += rest;
    return path;
}

std::string NoteFile(int32_t colour, int32_t value, std::string_view kind) {
    return WalletFile(colour, "w_", "_" + std::to_string(value) + "_" + std::string(kind) + ".gas");
}

// Frames are decoded when first drawn: a payment shows few of them.
WRef<GSI_CSprite> Hidden(const std::string& path) {
    WRef<GSI_CSprite> sprite(new GSI_CSprite(path, SPRITE_LOADONDRAW));
    sprite->m_xPos = 320;
    sprite->m_yPos = 240;
    // NoteInAir takes a visible flying sprite for a note under way, so the sprites must start
    // hidden.
    sprite->m_visible = false;
    return sprite;
}

void ShowFirstSequence(GSI_CSprite& sprite) {
    sprite.SetSequence(0u);
    sprite.SetFrame(0);
    sprite.m_visible = true;
}

} // namespace

// The direction is the target letter's position in the payer's list. For payer 2 the list is RYGP:
// payee 3, green, gives 2 and the bank gives 3. A payer's own letter is not in its list, so payee
// must be a different colour.
int32_t FlyDirection(int32_t payer, int32_t payee) {
    const char target = payee == kBank ? kBankLetter : UpperLetter(payee);
    return int32_t(kTargets[size_t(payer)].find(target));
}

std::string FlySequence(int32_t payer, int32_t value, int32_t direction) {
    return {UpperLetter(payer), char('0' + value), kTargets[size_t(payer)][size_t(direction)]};
}

// Each colour has five areas in a row: payer 0 has 1 to 5 and payer 2 has 11 to 15, so area 13
// gives payer 2 the note 13 - 10 = 3.
int32_t NoteOfArea(int32_t payer, int32_t area) {
    const int32_t value = area - kNoteCount * payer;
    return value >= 1 && value <= kNoteCount ? value : 0;
}

// Keeps a pointer to the payer, who must outlive the wallet.
Wallet::Wallet(Player& payer) : m_colour(payer.colour), m_payer(&payer) {}

Wallet::~Wallet() = default;

void Wallet::StartPayment(CMouseControl& clickMap, CPresenter& presenter, Player* payee,
                          int32_t amount) {
    m_clickMap = &clickMap;
    m_presenter = &presenter;
    m_payee = payee;
    m_amountDue = m_amountLeft = amount;
    m_paying = true;
    m_clickMap->LoadMap(kNotesMap);
    m_direction = FlyDirection(m_colour, payee == nullptr ? kBank : payee->colour);
    if (!m_payer->IsHuman()) {
        m_nextComputerStep = timeGetTime() + kComputerStepMs;
    }
}

void Wallet::LoadWallet() {
    m_glass = Hidden(WalletFile(m_colour, "w_", "_glass.gas"));
    m_openWallet = Hidden(WalletFile(m_colour, "../Localisation/w_", "_wallet.gas"));
    for (int32_t value = 1; value <= kNoteCount; ++value) {
        m_notes[size_t(value - 1)] = Hidden(NoteFile(m_colour, value, "note"));
        m_flying[size_t(value - 1)] = Hidden(NoteFile(m_colour, value, "fly"));
    }
    m_hoveredNote = 0;
    m_nextReminder = timeGetTime() + kFirstReminderMs;
}

void Wallet::Open() {
    ShowFirstSequence(*m_glass);
    m_glass->Play();
    ShowFirstSequence(*m_openWallet);
    m_openWallet->Play();
}

bool Wallet::Opening() const {
    return m_openWallet->IsPlaying();
}

void Wallet::ShowNotes() {
    m_openWallet->SetFrame(uint32_t(m_amountLeft));
    for (const WRef<GSI_CSprite>& note : m_notes) {
        ShowFirstSequence(*note);
    }
}

bool Wallet::NoteInAir() const {
    return std::ranges::any_of(
        m_flying, [](const WRef<GSI_CSprite>& note) { return note && note->m_visible; });
}

bool Wallet::PayStep() {
    for (const WRef<GSI_CSprite>& note : m_notes) {
        note->SetFrame(0); // a highlight lasts one tick unless renewed
    }
    LandNotes();
    // Must stand between landing and paying: the last note then ends the payment on the tick it
    // lands, and PayAsComputer is not reached with 0 due, for which it would send a 5.
    if (PaymentOver()) {
        return true;
    }
    const uint32_t now = timeGetTime();
    if (m_payer->IsHuman()) {
        PayAsPerson(now);
    } else {
        PayAsComputer(now);
    }
    return false;
}

// A note that has arrived is paid: the payee receives its full value, the
// payer loses it down to 0 at most.
void Wallet::LandNotes() {
    for (int32_t value = 1; value <= kNoteCount; ++value) {
        GSI_CSprite& note = *m_flying[size_t(value - 1)];
        // Hidden means not in use and playing means still on its way; only a visible note that has
        // stopped is paid, and hiding it keeps it from being paid twice.
        if (!note.m_visible || note.IsPlaying()) {
            continue;
        }
        note.m_visible = false;
        if (m_payee != nullptr) {
            BoardModel::AddMoney(*m_payee, value);
        }
        BoardModel::TakeMoney(*m_payer, value);
        m_amountLeft -= value;
        m_openWallet->SetFrame(uint32_t(m_amountLeft));
        PlaySound("fmv/fmv_go", false, 1.0f);
    }
}

bool Wallet::PaymentOver() {
    // Tested before the sum: a payer with no money left ends the payment even when part of it is
    // still due.
    if (m_payer->money <= 0) {
        m_openWallet->SetFrame(0);
        return true;
    }
    if (m_amountLeft > 0) {
        return false;
    }
    if (m_payer->IsHuman()) {
        m_presenter->Speak(kSpeechThanks);
    }
    return true;
}

// The computer hands over what is due, a 5 at most, and never looks at its
// own money.
void Wallet::PayAsComputer(uint32_t now) {
    if (ClockSince(now, m_nextComputerStep) <= 0) {
        return;
    }
    if (!NoteInAir()) {
        // With 7 due this sends a 5, and once that has landed, a 2.
        Fly(m_amountLeft >= 1 && m_amountLeft <= kNoteCount ? m_amountLeft : kNoteCount);
    }
    m_nextComputerStep = now + kComputerStepMs;
}

// A person pays no more than is due and no more than they own.
void Wallet::PayAsPerson(uint32_t now) {
    if (int area = 0; m_clickMap->ClickedOverArea(area)) {
        if (const int32_t value = NoteOfArea(m_colour, area); value > 0) {
            m_clickMap->WasAreaClicked(area);
            // Without enough money, or with a note still flying, the click gets no answer; a note
            // above the sum due, such as a 5 with 3 due, gets a spoken one.
            if (m_payer->money >= value && !NoteInAir()) {
                if (m_amountLeft < value) {
                    m_presenter->Speak(kSpeechTooMuch);
                } else {
                    Fly(value);
                    PlaySound("board/wallets/one_dollar", false, 1.0f);
                    m_nextReminder = now + kFirstReminderMs;
                }
            }
        }
    }
    const int32_t hovered = NoteOfArea(m_colour, m_clickMap->AreaUnderMouse());
    if (hovered > 0) {
        // PayStep set the notes back to frame 0 on this tick, so the highlight is renewed here;
        // the sound comes only when the hovered note changes.
        Note(hovered)->SetFrame(1);
        if (hovered != m_hoveredNote) {
            PlaySound("global/s_rolovr", false, 1.0f);
        }
    }
    m_hoveredNote = hovered;
    if (ClockSince(now, m_nextReminder) > 0) {
        m_nextReminder = now + kNextReminderMs;
        // With 7 due and a 5 paid, 2 differs from 7, so the still-to-pay line is spoken with 2;
        // before the first note lands, it is the please-pay line with 7.
        m_presenter->Speak(m_amountLeft != m_amountDue ? kSpeechStillToPay : kSpeechPleasePay,
                           m_amountLeft);
    }
}

void Wallet::Fly(int32_t value) {
    m_flying[size_t(value - 1)]->ShowSequence(FlySequence(m_colour, value, m_direction), 320, 240);
    m_flying[size_t(value - 1)]->Play();
}

void Wallet::EndPayment() {
    m_glass.Reset();
    m_openWallet.Reset();
    for (size_t i = 0; i < kNoteCount; ++i) {
        m_notes[i].Reset();
        m_flying[i].Reset();
    }
    // Gives the board its own click areas back, which StartPayment replaced. The payee and the
    // amounts stay readable.
    m_clickMap->LoadMap(kBoardMap);
    m_paying = false;
}

void Wallet::Render() const {
    const auto add = [](const WRef<GSI_CSprite>& sprite) {
        // The sprites are empty before LoadWallet and after EndPayment, so Render may also be
        // called outside a payment.
        if (sprite) {
            GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        }
    };
    add(m_glass);
    add(m_openWallet);
    std::ranges::for_each(m_notes, add);
    std::ranges::for_each(m_flying, add);
}
