/*
 * Turns a backdrop record into an image file: the record's screen name picks a painter from a
 * table, the painter draws on a fresh canvas, and the pixels are encoded and written to the
 * target. The answer is an error text, and an unknown screen returns before anything is written.
 */
#include "Screens.h"

#include <array>
#include <utility>

namespace datagen {

namespace {

using Painter = void (*)(Canvas&, const Manifest&);
// The search takes the first entry with a matching name, so names must differ, and a new painter
// is reachable by name only once it has an entry.
constexpr auto kScreens = std::to_array<std::pair<std::string_view, Painter>>({
    {"board", PaintBoard},
    {"newsaved", PaintNewOrSaved},
    {"select", PaintSelection},
    {"psdialog", PaintSelectionExit},
    {"splash", PaintSplash},
    {"black", PaintBlack},
    {"credits", PaintCredits},
    {"bumper1", PaintBumperLevel1},
    {"bumper2", PaintBumperLevel2},
    {"heli", PaintHeliHarbour},
    {"golf", PaintGolfCourse},
    {"house1", PaintHouseLevel1},
    {"house2", PaintHouseLevel2},
    {"doorhouse", PaintDoorHouse},
});

} // namespace

bool PaintScreen(std::string_view screen, Canvas& canvas, const Manifest& manifest) {
    for (const auto& [name, painter] : kScreens) {
        if (name == screen) {
            painter(canvas, manifest);
            return true;
        }
    }
    return false;
}

std::string MakeBackdrop(const FileRecord& file, const Context& context,
                         const std::filesystem::path& target) {
    Canvas canvas;
    const std::string screen = file.attributes.Text("screen");
    if (!PaintScreen(screen, canvas, context.manifest)) {
        return "no painter for screen '" + screen + "'";
    }
    const RgbImage image = canvas.Image();
    // A kind other than "bitmap" is written as PNG.
    return WriteFile(target, file.kind == "bitmap" ? EncodeBmp(image) : EncodePngRgb(image));
}

} // namespace datagen
