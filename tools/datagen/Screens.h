// The backdrops of the screens, each painted from its places in the manifest
// so that the click maps and sprites drawn from the same places sit on them.
#pragma once

#include "Canvas.h"
#include "Generator.h"

#include <string_view>

namespace datagen {

void PaintBoard(Canvas& canvas, const Manifest& manifest);
void PaintNewOrSaved(Canvas& canvas, const Manifest& manifest);
void PaintSelection(Canvas& canvas, const Manifest& manifest);
void PaintSelectionExit(Canvas& canvas, const Manifest& manifest);
void PaintSplash(Canvas& canvas, const Manifest& manifest);
void PaintBlack(Canvas& canvas, const Manifest& manifest);
void PaintCredits(Canvas& canvas, const Manifest& manifest);
void PaintBumperLevel1(Canvas& canvas, const Manifest& manifest);
void PaintBumperLevel2(Canvas& canvas, const Manifest& manifest);
void PaintHeliHarbour(Canvas& canvas, const Manifest& manifest);
void PaintGolfCourse(Canvas& canvas, const Manifest& manifest);
void PaintHouseLevel1(Canvas& canvas, const Manifest& manifest);
void PaintHouseLevel2(Canvas& canvas, const Manifest& manifest);
void PaintDoorHouse(Canvas& canvas, const Manifest& manifest);

// Paints the screen named by a record's screen= attribute; false when unknown.
bool PaintScreen(std::string_view screen, Canvas& canvas, const Manifest& manifest);

// Maker of "image" (PNG, 8-bit RGB) and "bitmap" (24-bit BMP) records.
std::string MakeBackdrop(const FileRecord& file, const Context& context,
                         const std::filesystem::path& target);

} // namespace datagen
