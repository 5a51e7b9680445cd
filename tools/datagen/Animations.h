// The GAS2 animations: every "anim" record of the manifest drawn step by step
// from the screen places, its sequences in manifest order with the step
// counts the manifest gives. The drawings live in one file per screen.
#pragma once

#include "Canvas.h"
#include "Generator.h"
#include "Track.h"

#include <span>
#include <string>
#include <string_view>

namespace datagen {

// One step to draw.
struct Shot {
    const Manifest& manifest;
    const FileRecord& file;
    size_t sequence = 0;
    int step = 0;
    int steps = 1;
    // The sprite position the frame's offsets count from; a drawing may move it.
    int anchorX = 320;
    int anchorY = 240;

    const Sequence& Seq() const { return file.sequences[sequence]; }
    // 0 on the first step, 1 on the last (1 for a single step).
    double Phase() const { return steps > 1 ? double(step) / (steps - 1) : 1.0; }
    // The step's place: entry `step` of the sequence's places=, else its
    // place=, else the file's place= (empty without one).
    std::string PlaceName() const;
    // That place's rectangle (an empty one without a place).
    const Rect& Where() const { return manifest.At(PlaceName()); }
};

using AnimationDrawing = void (*)(Canvas& canvas, Shot& shot);

// The drawings clip and move the canvas; each step starts afresh.
template <AnimationDrawing Draw>
void Fresh(Canvas& canvas, Shot& shot) {
    cairo_save(canvas.Context());
    Draw(canvas, shot);
    cairo_restore(canvas.Context());
}

struct AnimationKind {
    // The file stem, or FOLDER/stem; '?' stands for any one character, '#' for
    // a digit, '*' for any run.
    std::string_view pattern;
    AnimationDrawing draw;
    // The sequence whose frames open the frame table (the others follow in order).
    size_t framesFirst = 0;
};

// The drawings, one table per screen.
std::span<const AnimationKind> HudAnimations();
std::span<const AnimationKind> BoardAnimations();
std::span<const AnimationKind> BoothAnimations();
std::span<const AnimationKind> EventAnimations();
std::span<const AnimationKind> PaymentAnimations();
std::span<const AnimationKind> DialogAnimations();
std::span<const AnimationKind> FrontEndAnimations();
std::span<const AnimationKind> BumperAnimations();
std::span<const AnimationKind> HeliAnimations();
std::span<const AnimationKind> GolfAnimations();
std::span<const AnimationKind> HouseAnimations();

// The player colour (0..3) a letter r, y, b, g or a word RED .. GREEN names; -1 for none.
int ColourOf(std::string_view name);

// Maker of "anim" records.
std::string MakeAnimation(const FileRecord& file, const Context& context,
                          const std::filesystem::path& target);

} // namespace datagen
