// Laying out and drawing text with a bitmap font: advances, line breaks and
// wrapping, the box's edges, the default glyph and cutting at the surface.
#include "FontFixture.h"
#include "GSI/dd/DDSurface.h"
#include "support/SurfaceSupport.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::Rect;

// The 16-bit value that text colour 0xFFFFFF takes on a 565 surface. Picture compares stored
// pixels, so it needs this value and not the 24-bit one.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;

// One DrawText call and what it must leave behind. The picture holds ten rows of ten characters,
// matching the surface the test makes. Right and bottom of both rectangles are exclusive: a 2x2
// glyph at (0, 1) has the bounding box {0, 1, 2, 3}.
struct LayoutCase {
    const char* name;
    std::u16string text;
    int32_t x;
    int32_t y;
    std::optional<Rect> box; // none: the whole surface
    std::vector<std::string> picture;
    Rect boundingBox; // empty: nothing drawn
};

// Starts from ten background rows and replaces the ones named by their y, so a case lists just the
// rows that have ink. A replacement must be ten characters long too, because whole strings are
// compared.
std::vector<std::string> Blank(std::initializer_list<std::pair<int, const char*>> rows) {
    std::vector<std::string> picture(10, "..........");
    for (const auto& [y, row] : rows) {
        picture[size_t(y)] = row;
    }
    return picture;
}

// In "AoB", 'A' moves the pen from 0 to 3 (width 2, spacing 1). 'o' is drawn at 4 and moves the
// pen by 1 + 2 + 1 to 7, where 'B' starts. New lines go down by the line height, from y 1 to 4 to
// 7. A line whose y equals the box's top is not drawn, so the cases without a box start at y 1: at
// y 0 their first line would be missing.
TEST(FontLayout, DrawsEachCaseAsLaidOut) {
    const LayoutCase cases[] = {
        {"glyphs advance by width, x offset and spacing",
         u"AoB",
         0,
         1,
         std::nullopt,
         Blank({{1, "##.....###"}, {2, "##..##...."}, {3, "....##...."}}),
         {0, 1, 10, 4}},
        {"the space draws nothing and advances",
         u"A A",
         0,
         1,
         std::nullopt,
         Blank({{1, "##....##.."}, {2, "##....##.."}}),
         {0, 1, 8, 3}},
        {"a glyph past the box's right edge starts a line at the box's left",
         u"AAA",
         1,
         1,
         Rect{1, 0, 7, 10},
         Blank({{1, ".##.##...."}, {2, ".##.##...."}, {4, ".##......."}, {5, ".##......."}}),
         {1, 1, 6, 6}},
        {"CR LF and LF CR start a line at the box's left",
         u"A\r\nA\n\rA",
         5,
         1,
         Rect{2, 0, 10, 10},
         Blank({{1, ".....##..."},
                {2, ".....##..."},
                {4, "..##......"},
                {5, "..##......"},
                {7, "..##......"},
                {8, "..##......"}}),
         {2, 1, 7, 9}},
        {"a lone LF or CR draws the default glyph",
         u"A\nA\r",
         0,
         1,
         std::nullopt,
         Blank({{1, "##.#.##.#."}, {2, "##.#.##.#."}, {3, "...#....#."}}),
         {0, 1, 9, 4}},
        {"a leading byte-order mark is skipped",
         u"\uFEFFA",
         0,
         1,
         std::nullopt,
         Blank({{1, "##........"}, {2, "##........"}}),
         {0, 1, 2, 3}},
        {"codes no range covers draw the default glyph",
         u"C\u4E00\u0101",
         0,
         1,
         std::nullopt,
         Blank({{1, "#.#.#....."}, {2, "#.#.#....."}, {3, "#.#.#....."}}),
         {0, 1, 5, 4}},
        {"a range reaching into the next page serves both",
         u"\u00FF\u0100",
         0,
         1,
         std::nullopt,
         Blank({{1, "#.###....."}}),
         {0, 1, 5, 2}},
        {"lines at the box's top are laid out but not drawn",
         u"AAA",
         0,
         1,
         Rect{0, 1, 5, 10},
         Blank({{4, "##........"}, {5, "##........"}}),
         {0, 4, 2, 6}},
        {"layout stops at the first line past the box's bottom",
         u"A\r\nA\r\nA",
         0,
         1,
         Rect{0, 0, 10, 7},
         Blank({{1, "##........"}, {2, "##........"}, {4, "##........"}, {5, "##........"}}),
         {0, 1, 2, 6}},
        {"a text wholly above its box draws nothing",
         u"A\r\nA",
         0,
         2,
         Rect{0, 5, 10, 10},
         Blank({}),
         {}},
        {"rows past the surface's bottom are cut",
         u"C",
         0,
         8,
         Rect{0, 0, 10, 20},
         Blank({{8, "#........."}, {9, "#........."}}),
         {0, 8, 1, 10}},
        {"rows above the surface are skipped",
         u"C",
         0,
         -1,
         Rect{0, -5, 10, 10},
         Blank({{0, "#........."}, {1, "#........."}}),
         {0, 0, 1, 2}},
        {"columns past the surface's right edge are cut",
         u"A",
         9,
         1,
         Rect{0, 0, 20, 10},
         Blank({{1, ".........#"}, {2, ".........#"}}),
         {9, 1, 10, 3}},
        {"a negative x offset moves the glyph left",
         u"Aj",
         0,
         1,
         std::nullopt,
         Blank({{1, "###......."}, {2, "###......."}}),
         {0, 1, 3, 3}},
    };
    // One font serves all cases, so its bounding box must be read after the DrawText call it
    // belongs to and before the next one.
    CFont font;
    font.LoadFontFromMemory(test::EncodedSmallFont(), "small.fnt");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = test::MakeSurface(10, 10, {kBlack});
        const bool drawn =
            font.DrawText(*surface, c.x, c.y, 0xFFFFFF, c.box ? &*c.box : nullptr, c.text);
        EXPECT_EQ(test::Picture(*surface, kWhite, kBlack), c.picture);
        // An empty expected box also stands for a false result, so a case that draws nothing needs
        // no separate flag. The font's own box is compared just when something was drawn.
        EXPECT_EQ(drawn, !c.boundingBox.IsEmpty());
        if (drawn) {
            EXPECT_EQ(font.BoundingBox(), c.boundingBox);
        }
    }
}

// Losing a glyph must not disturb the layout: 'B' still lands at x 3, where the pen stands after
// 'A', and DrawText still reports that it drew. The bounding box covers 'B' alone, three wide and
// one high.
TEST(FontLayout, AGlyphWhoseTargetCannotBeLockedIsSkipped) {
    CFont font;
    font.LoadFontFromMemory(test::EncodedSmallFont(), "small.fnt");
    auto surface = test::MakeSurface(10, 10, {kBlack});
    // The fault lasts for exactly as many locks as one glyph may try. 'A' uses them all up and is
    // given up, and the first lock for 'B' succeeds. One fault fewer would let 'A' be drawn.
    surface->InjectFault(platform::SurfaceOp::Lock, platform::SurfaceResult::Busy,
                         GSI_kLockAttempts);
    EXPECT_TRUE(font.DrawText(*surface, 0, 1, 0xFFFFFF, nullptr, u"AB"));
    EXPECT_EQ(test::Picture(*surface, kWhite, kBlack), Blank({{1, "...###...."}}));
    EXPECT_EQ(font.BoundingBox(), (Rect{3, 1, 6, 2}));
}

} // namespace
