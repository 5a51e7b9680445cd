// Paying a fare: the glass counter, the payer's open wallet with the sum
// still due, the notes to click and the notes flying to the payee.
#include "Animations.h"
#include "Sprites.h"

#include <cmath>
#include <string>

namespace datagen {

namespace {

// Stems "w_r_glass", "w_y_wallet", "w_b_3_note", "w_g_5_fly": the payer's letter and the note's
// value.
int Payer(const Shot& shot) {
    return ColourOf(shot.file.Stem().substr(2, 1));
}

int Value(const Shot& shot) {
    return shot.file.Stem()[4] - '0';
}

// A shine sweeping over the glass counter.
void Glass(Canvas& canvas, Shot& shot) {
    const Rect glass = shot.Where();
    canvas.Box(glass, Hex(0xE1F5FE), 12, 2.5);
    const int x = glass.left + 10 + (glass.Width() - 30) * shot.step / shot.steps;
    canvas.FillRect({x, glass.top + 6, x + 8, glass.bottom - 6}, palette::kWhite);
    canvas.Box({glass.left, glass.bottom - 10, glass.right, glass.bottom},
               palette::kPlayers[size_t(Payer(shot))], 4, 2);
}

// Step n: the open wallet with n still to pay.
void OpenWallet(Canvas& canvas, Shot& shot) {
    const Rect wallet = shot.Where();
    const int middle = (wallet.left + wallet.right) / 2;
    const Colour colour = palette::kPlayers[size_t(Payer(shot))];
    canvas.Box({wallet.left, wallet.top, middle + 2, wallet.bottom}, colour, 10, 2.5);
    canvas.Box({middle - 2, wallet.top, wallet.right, wallet.bottom}, Lighter(colour, 0.3), 10,
               2.5);
    const Rect window = Grow({middle + 4, wallet.top + 6, wallet.right - 6, wallet.bottom - 6}, 0);
    canvas.Box(window, palette::kPaper, 8, 2);
    canvas.Label(std::to_string(shot.step), window, 30);
    DrawCoin(canvas, {wallet.left + 22.0, double(wallet.top + wallet.bottom) / 2}, 12);
}

// Step 1 is the note under the mouse.
void Note(Canvas& canvas, Shot& shot) {
    const Rect note = shot.Where();
    if (shot.step == 1) {
        DrawGlow(canvas, note);
    }
    DrawNote(canvas, shot.step == 1 ? Grow(note, -2) : Grow(note, -3), Payer(shot), Value(shot));
}

// Sequence names end in the payee: a wallet's letter, or P for the bank off the top.
void Fly(Canvas& canvas, Shot& shot) {
    constexpr std::string_view kNotes[4] = {"notes.r", "notes.y", "notes.b", "notes.g"};
    constexpr std::string_view kWallets[4] = {"hud.wallet_r", "hud.wallet_y", "hud.wallet_b",
                                              "hud.wallet_g"};
    const int payer = Payer(shot);
    const Rect from =
        shot.manifest.At(std::string(kNotes[size_t(payer)]) + char('0' + Value(shot)));
    const int payee = ColourOf(shot.Seq().name.substr(shot.Seq().name.size() - 1));
    const Point start = Centre(from);
    const Point end =
        payee >= 0 ? Centre(shot.manifest.At(kWallets[size_t(payee)])) : Point{start.x, -10};
    const double t = shot.Phase();
    const Point at{start.x + (end.x - start.x) * t,
                   start.y + (end.y - start.y) * t - 40 * std::sin(t * M_PI)};
    const double scale = 1 - 0.4 * t;
    DrawNote(canvas, Around(at, from.Width() * scale, from.Height() * scale), payer, Value(shot));
}

constexpr AnimationKind kKinds[] = {
    {"w_?_glass", Glass},
    {"w_?_wallet", OpenWallet},
    {"w_?_#_note", Note},
    {"w_?_#_fly", Fly},
};

} // namespace

std::span<const AnimationKind> PaymentAnimations() {
    return kKinds;
}

} // namespace datagen
