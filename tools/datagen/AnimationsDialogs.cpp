// The board's dialogs: choosing one booth of a pair, taking a single booth,
// the winners, play again and quit, and the highlights over their choices.
#include "Animations.h"
#include "Pen.h"
#include "Pictograms.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace datagen {

namespace {

// The index is the colour number shared with palette::kPlayers and with the bits of the mask in
// Winners, so bit 0 is Red and bit 3 is Green; reordering the names would credit the wrong player.
constexpr std::array<std::string_view, 4> kColourNames{"Red", "Yellow", "Blue", "Green"};

Rect Box(const Shot& shot) {
    return shot.manifest.At("dialog.box");
}

// A booth's ride picture and name filling rect.
void BoothPicture(Canvas& canvas, const Shot& shot, int booth, const Rect& rect) {
    // The number is padded to two digits to form the place's key: booth 7 looks up "board.ride07".
    char name[32];
    std::snprintf(name, sizeof name, "board.ride%02d", booth);
    const Place* ride = shot.manifest.FindPlace(name);
    canvas.Box(rect, palette::kWhite, 12, 2.5);
    // A booth without a ride place keeps its empty white card.
    if (ride != nullptr) {
        // The bottom 30 units of the card are kept free for the name, so the picture stops where
        // the label starts.
        DrawPictogram(canvas, ride->attributes.Text("stem"),
                      {rect.left + 20, rect.top + 6, rect.right - 20, rect.bottom - 30});
        canvas.Label(ride->attributes.Text("label"),
                     {rect.left + 4, rect.bottom - 30, rect.right - 4, rect.bottom - 4}, 15);
    }
}

// Below the pictures: the dialog's question.
Rect Question(const Shot& shot) {
    const Rect box = Box(shot);
    // The top is a fixed 240 while the other edges follow the box, so moving "dialog.box"
    // vertically means changing this number too.
    return {box.left + 16, 240, box.right - 16, box.bottom - 8};
}

// Step = the pair's group: its first booth left, its second right.
void ChooseBooth(Canvas& canvas, Shot& shot) {
    // The dialog is drawn first because the pictures are painted over it.
    DrawDialog(canvas, Box(shot), "Which booth would you like?", Question(shot));
    // Booths are numbered in consecutive pairs: step 3 offers booths 6 and 7.
    BoothPicture(canvas, shot, 2 * shot.step, shot.manifest.At("dialog.booth_first"));
    BoothPicture(canvas, shot, 2 * shot.step + 1, shot.manifest.At("dialog.booth_second"));
}

// Step = the booth on offer.
void SingleBooth(Canvas& canvas, Shot& shot) {
    DrawDialog(canvas, Box(shot), "Click the booth to take it!", Question(shot));
    BoothPicture(canvas, shot, shot.step, shot.manifest.At("dialog.booth_single"));
}

void Highlight(Canvas& canvas, Shot& shot) {
    DrawGlow(canvas, shot.Where());
}

// Sequence index = the winners' colours as bits; cups bounce in for each.
void Winners(Canvas& canvas, Shot& shot) {
    // For example, sequence 5 has bits 0 and 2 set and gives "A tie: Red and Blue!".
    const unsigned mask = unsigned(shot.sequence);
    std::string names;
    int count = 0;
    for (unsigned colour = 0; colour < 4; ++colour) {
        if (mask & (1u << colour)) {
            // The count is raised after the test, so the first name gets no " and " before it.
            names += (count++ > 0 ? " and " : "") + std::string(kColourNames[colour]);
        }
    }
    const std::string title = count == 0   ? "Well played, everyone!"
                              : count == 1 ? names + " wins!"
                                           : "A tie: " + names + "!";
    const Rect box = Box(shot);
    DrawDialog(canvas, box, title, {box.left + 16, box.top + 12, box.right - 16, box.top + 60});
    const double t = shot.Phase();
    // With no winner, all four colours get a cup.
    const int cups = count > 0 ? count : 4;
    int shown = 0;
    for (unsigned colour = 0; colour < 4; ++colour) {
        if ((mask & (1u << colour)) == 0 && count > 0) {
            continue;
        }
        // Each cup is 60 wide in a slot of 70, and the row is centred on the box: two cups start
        // 65 left and 5 right of the middle.
        const int x = (box.left + box.right) / 2 - 35 * cups + 70 * shown + 5;
        // The bounce starts 24 up, touches down at t = 1/6, 1/2 and 5/6, and fades to nothing at t
        // = 1.
        const int drop = int(std::lround(24 * (1 - t) * std::abs(std::cos(t * 3 * M_PI))));
        Pen p(canvas, {x, box.top + 90 - drop, x + 60, box.top + 180 - drop});
        p.Poly({{0.1, 0.05}, {0.9, 0.05}, {0.75, 0.55}, {0.25, 0.55}}, palette::kGold);
        p.Box(0.42, 0.55, 0.58, 0.8, palette::kGold);
        p.Rounded(0.2, 0.8, 0.8, 0.95, 0.1, palette::kPlayers[colour]);
        // Counts cups drawn, not colours passed, so skipped colours leave no gap in the row.
        ++shown;
    }
}

struct DialogText {
    std::string_view stem;
    std::string_view title;
    std::string_view yes;
    std::string_view no;
};
constexpr std::array<DialogText, 2> kQuestions{{
    {"d_playagain", "Would you like to play again?", "Play", "Stop"},
    {"d_quit", "Do you want to stop the game?", "Quit", "Stay"},
}};

// The question and its two buttons (areas 1 and 2 of the dialog's map).
void TwoButtons(Canvas& canvas, Shot& shot) {
    for (const DialogText& question : kQuestions) {
        // The file's stem picks the wording; a stem missing from kQuestions draws nothing.
        if (question.stem == shot.file.Stem()) {
            const Rect box = Box(shot);
            DrawDialog(canvas, box, question.title,
                       {box.left + 20, box.top + 30, box.right - 20, 230});
            DrawButton(canvas, shot.manifest.At("dialog.button1"), question.yes,
                       palette::kPlayers[3]);
            DrawButton(canvas, shot.manifest.At("dialog.button2"), question.no,
                       palette::kPlayers[0]);
        }
    }
}

constexpr AnimationKind kKinds[] = {
    {"d_booth", ChooseBooth},  {"s_booth", SingleBooth},      {"d_booth_hi", Highlight},
    {"s_booth_hi", Highlight}, {"d_playagain_hi", Highlight}, {"d_quit_hi", Highlight},
    {"d_wintie", Winners},     {"d_playagain", TwoButtons},   {"d_quit", TwoButtons},
};

} // namespace

std::span<const AnimationKind> DialogAnimations() {
    // The table has static storage, so the returned span stays valid.
    return kKinds;
}

} // namespace datagen
