// The software blitters: per-channel arithmetic of every variant on both
// display formats, the clipped stream walk, damaged streams and rectangles,
// and failed locks.
#include "GSI/Blitters.h"

#include "GSI/dd/DDSurface.h"
#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Surface;
using platform::SurfaceOp;
using platform::SurfaceResult;

constexpr auto k565 = GSI_DisplayFormat::Rgb565;
constexpr auto k555 = GSI_DisplayFormat::Rgb555;
// Without the flag the source colour is weighed by its alpha while drawing; with it the source
// counts as weighed already and is added as it is.
constexpr uint32_t kStraight = 0;
constexpr uint32_t kPremultiplied = GSI_kFramePremultiplied;

// A "SUTX" stream around runs; length overrides the header's length field.
std::vector<uint8_t> Sutx(std::initializer_list<uint8_t> runs, int length = -1) {
    // Eight bytes of header come first: the tag, then a length in four bytes, lowest first. In the
    // runs 'c' n draws n opaque pixels, 'b' n is followed by n alpha bytes, 's' n skips n pixels,
    // 'e' ends a row and 'x' ends the stream.
    std::vector<uint8_t> stream{'S', 'U', 'T', 'X', 0, 0, 0, 0};
    for (uint8_t byte : runs) {
        stream.push_back(byte);
    }
    // The length counts the header too: the four bytes 'c', 1, 'e', 'x' give 12. It is taken after
    // the runs are appended, and a length of 0 or more replaces it to make a header that disagrees
    // with its stream.
    const uint32_t total = length < 0 ? uint32_t(stream.size()) : uint32_t(length);
    for (int i = 0; i < 4; ++i) {
        stream[4 + size_t(i)] = uint8_t(total >> (8 * i));
    }
    return stream;
}

enum class Blitter { Stream, StreamFade, Blend };

const char* NameOf(Blitter blitter) {
    // Indexed by the enumerator's value, so the names must keep the order of Blitter.
    constexpr const char* kNames[] = {"stream", "stream fade", "blend"};
    return kNames[int(blitter)];
}

// Gives the three blitters one call, since their parameter orders differ. Arguments a blitter has
// no use for are dropped: Stream ignores level, and Blend ignores stream, flags and clip. The
// default clip is Cut, so a test that means an unclipped draw must pass Whole.
void Draw(Blitter blitter, Surface& target, Surface& frame, const std::vector<uint8_t>& stream,
          const Rect& source, const Rect& dest, uint8_t level = 255, uint32_t flags = kStraight,
          GSI_ClipResult clip = GSI_ClipResult::Cut) {
    switch (blitter) {
    case Blitter::Stream:
        GSI_BlitStream(target, frame, stream, source, dest, clip, flags);
        break;
    case Blitter::StreamFade:
        GSI_BlitStreamFade(target, dest, frame, source, level, flags, stream, clip);
        break;
    case Blitter::Blend:
        GSI_BlendConstant(target, dest, frame, source, level);
        break;
    }
}

// The selected format is global to the process. It is set to 565 before and after each test, so a
// test that selects 555 leaves nothing behind for the next.
class Blitters : public ::testing::Test {
protected:
    void SetUp() override { GSI_SelectBlitters(k565); }
    void TearDown() override { GSI_SelectBlitters(k565); }
};

TEST_F(Blitters, EveryVariantMixesEachChannelOnItsOwn) {
    constexpr int kOpaque = -1; // a 'c' run instead of a 'b' run
    // With source weight w a straight channel becomes (src * w + dst * (255 - w)) >> 8. The
    // weights add up to 255 but the shift divides by 256, which is why results come out a step
    // dark: white at 255 gives 31 * 255 >> 8 = 30 in red and 63 * 255 >> 8 = 62 in green, so
    // 0xF7DE.
    struct Case {
        const char* name;
        GSI_DisplayFormat format;
        Blitter blitter;
        uint32_t flags;
        int alpha;
        uint8_t level;
        uint16_t src;
        uint16_t dst;
        uint16_t expected;
    };
    // Premultiplied pixels add up per channel and wrap: blue 31 over 31 at alpha 0 gives 31 + (31
    // * 255 >> 8) = 61, and 61 & 31 = 29 = 0x1D with no carry into green. A fade at L = 128 weighs
    // an opaque pixel 128 * 128 >> 8 = 64, so white turns to 7, 15, 7 = 0x39E7. In the last
    // premultiplied fade red is 15 * 255 >> 8 = 14 plus 8 * 128 >> 8 = 4, so 18.
    const Case cases[] = {
        {"a = 255 leaves white one step darker", k565, Blitter::Stream, kStraight, 255, 0, 0xFFFF,
         0x0000, 0xF7DE},
        {"a = 128 halves", k565, Blitter::Stream, kStraight, 128, 0, 0xFFFF, 0x0000, 0x7BEF},
        {"a = 0 keeps the destination, one step darker", k565, Blitter::Stream, kStraight, 0, 0,
         0xFFFF, 0x4208, 0x39E7},
        {"opaque run copies", k565, Blitter::Stream, kStraight, kOpaque, 0, 0xFFFF, 0x1234, 0xFFFF},
        {"premultiplied a = 0 adds the source", k565, Blitter::Stream, kPremultiplied, 0, 0, 0x18A2,
         0x4208, 0x5289},
        {"premultiplied sum wraps inside its channel", k565, Blitter::Stream, kPremultiplied, 0, 0,
         0x001F, 0x001F, 0x001D},
        {"premultiplied opaque run copies", k565, Blitter::Stream, kPremultiplied, kOpaque, 0,
         0x18A2, 0x4208, 0x18A2},
        {"fade 128 weighs opaque pixels 64", k565, Blitter::StreamFade, kStraight, kOpaque, 128,
         0xFFFF, 0x0000, 0x39E7},
        {"fade 128 weighs alpha 255 with 127", k565, Blitter::StreamFade, kStraight, 255, 128,
         0xFFFF, 0x0000, 0x7BEF},
        {"fade weighs a * L >> 8", k565, Blitter::StreamFade, kStraight, 128, 255, 0x7BEF, 0x4208,
         0x5AEB},
        {"premultiplied fade weighs opaque pixels L * L >> 8", k565, Blitter::StreamFade,
         kPremultiplied, kOpaque, 128, 0xFFFF, 0x0000, 0x39E7},
        {"premultiplied fade keeps 255 - L * a / 256 of the destination", k565, Blitter::StreamFade,
         kPremultiplied, 128, 255, 0x7BEF, 0x4208, 0x94D2},
        {"blend skips colour 0", k565, Blitter::Blend, kStraight, kOpaque, 128, 0x0000, 0x1234,
         0x1234},
        {"blend keeps a pixel equal to the one below", k565, Blitter::Blend, kStraight, kOpaque,
         128, 0xFFFF, 0xFFFF, 0xFFFF},
        {"blend weighs L", k565, Blitter::Blend, kStraight, kOpaque, 128, 0xFFFF, 0x0000, 0x7BEF},
        {"blend at 255 is one step darker", k565, Blitter::Blend, kStraight, kOpaque, 255, 0xFFFF,
         0x0000, 0xF7DE},
        {"555 a = 255", k555, Blitter::Stream, kStraight, 255, 0, 0x7FFF, 0x0000, 0x7BDE},
        {"555 premultiplied sum wraps in green", k555, Blitter::Stream, kPremultiplied, 0, 0,
         0x03E0, 0x03E0, 0x03A0},
        {"555 fade", k555, Blitter::StreamFade, kStraight, kOpaque, 128, 0x7FFF, 0x0000, 0x1CE7},
        {"555 blend", k555, Blitter::Blend, kStraight, kOpaque, 128, 0x7FFF, 0x0000, 0x3DEF},
    };
    for (const Case& c : cases) {
        // Selected for each case because the table mixes both formats; TearDown puts 565 back.
        GSI_SelectBlitters(c.format);
        auto frame = test::MakeSurface(1, 1, {c.src});
        auto target = test::MakeSurface(1, 1, {c.dst});
        // The blend takes no stream, so for its cases the one built here has no effect.
        const auto stream = c.alpha == kOpaque ? Sutx({'c', 1, 'e', 'x'})
                                               : Sutx({'b', 1, uint8_t(c.alpha), 'e', 'x'});
        // The single pixel fits the target, so the clip result is Whole; the tests of damaged
        // streams and rectangles go through Cut.
        Draw(c.blitter, *target, *frame, stream, {0, 0, 1, 1}, {0, 0, 1, 1}, c.level, c.flags,
             GSI_ClipResult::Whole);
        EXPECT_EQ(test::ReadPixels(*target)[0], c.expected)
            << c.name << ": got 0x" << std::hex << test::ReadPixels(*target)[0];
    }
}

TEST_F(Blitters, StreamWalkDrawsOnlyTheClippedPartOfEveryRow) {
    // No frame pixel has this value, so a pixel still holding it was not touched, and a stray
    // write anywhere in the target shows up.
    constexpr uint16_t U = 0xEEEE;
    // Rows: c4 | s1 c2 s1 | c1 s2 c1; the frame's rows are padded to 5 pixels.
    auto frame = test::MakeSurface(
        4, 3, {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x31, 0x32, 0x33, 0x34}, 5);
    // The skipped frame pixels 0x21, 0x24, 0x32 and 0x33 must not turn up in any result, even
    // where clipping starts inside or just after a skip.
    const auto stream =
        Sutx({'c', 4, 'e', 's', 1, 'c', 2, 's', 1, 'e', 'c', 1, 's', 2, 'c', 1, 'e', 'x'});
    struct Case {
        const char* name;
        Rect source;
        Rect dest;
        GSI_ClipResult clip;
        std::vector<uint16_t> expected;
    };
    // Take the left edge case, where the source starts at column 2. Row 0 enters its run of four
    // half way and draws 0x13 and 0x14. Row 1's run covers columns 1 and 2, so 0x23 alone is left.
    // Row 2 drops its first pixel and the first half of the skip, then draws column 3 at x = 3 - 2
    // = 1.
    const Case cases[] = {
        {"whole",
         {0, 0, 4, 3},
         {1, 0, 5, 3},
         GSI_ClipResult::Whole,
         {U, 0x11, 0x12, 0x13, 0x14, U, //
          U, U,    0x22, 0x23, U,    U, //
          U, 0x31, U,    U,    0x34, U, //
          U, U,    U,    U,    U,    U}},
        {"runs crossing the left edge",
         {2, 0, 4, 3},
         {0, 1, 2, 4},
         GSI_ClipResult::Cut,
         {U,    U,    U, U, U, U, //
          0x13, 0x14, U, U, U, U, //
          0x23, U,    U, U, U, U, //
          U,    0x34, U, U, U, U}},
        {"right edge and the rows above skipped",
         {0, 1, 2, 3},
         {4, 0, 6, 2},
         GSI_ClipResult::Cut,
         {U, U, U, U, U,    0x22, //
          U, U, U, U, 0x31, U,    //
          U, U, U, U, U,    U,    //
          U, U, U, U, U,    U}},
        {"rows above skipped away from the target's top",
         {1, 2, 4, 3},
         {2, 3, 5, 4},
         GSI_ClipResult::Cut,
         {U, U, U, U, U,    U, //
          U, U, U, U, U,    U, //
          U, U, U, U, U,    U, //
          U, U, U, U, 0x34, U}},
        {"bottom edge",
         {0, 0, 4, 2},
         {1, 2, 5, 4},
         GSI_ClipResult::Cut,
         {U, U,    U,    U,    U,    U, //
          U, U,    U,    U,    U,    U, //
          U, 0x11, 0x12, 0x13, 0x14, U, //
          U, U,    0x22, 0x23, U,    U}},
    };
    for (const Case& c : cases) {
        // The target is larger than any destination, so the expected pictures also show that the
        // rows and columns around it are left alone.
        auto target = test::MakeSurface(6, 4, {U});
        GSI_BlitStream(*target, *frame, stream, c.source, c.dest, c.clip, kStraight);
        EXPECT_EQ(test::ReadPixels(*target), c.expected) << c.name;
    }
}

TEST_F(Blitters, AlphaRunEnteredPartWayKeepsEachPixelsWeight) {
    constexpr uint16_t U = 0x4208;
    // The two products are added before the shift: red at 128 is (31 * 128 + 8 * 127) >> 8 = 19,
    // where shifting each on its own would give 15 + 3 = 18.
    constexpr uint16_t A0 = 0x39E7, A128 = 0x9CF3, A255 = 0xF7DE; // white at 0, 128, 255 over U
    auto frame = test::MakeSurface(3, 1, {0xFFFF});
    const auto stream = Sutx({'b', 3, 0, 128, 255, 'e', 'x'});
    struct Case {
        int32_t x;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {0, {A0, A128, A255}},
        {-1, {A128, A255, U}},
        {-2, {A255, U, U}},
        {1, {U, A0, A128}},
    };
    for (const Case& c : cases) {
        auto target = test::MakeSurface(3, 1, {U});
        Rect source{0, 0, 3, 1};
        Rect dest{c.x, 0, c.x + 3, 1};
        // Clipping moves the source along with the destination. At x = -1 it leaves source 1..3
        // and dest 0..2, so the walk enters the run at its second pixel and has to pass over one
        // alpha byte as well as one column. Otherwise the pixels would be drawn with 0 and 128
        // instead of 128 and 255.
        const GSI_ClipResult clip = GSI_ClipRects(source, dest, 3, 1);
        GSI_BlitStream(*target, *frame, stream, source, dest, clip, kStraight);
        EXPECT_EQ(test::ReadPixels(*target), c.expected) << "x = " << c.x;
    }
}

TEST_F(Blitters, DamagedStreamsStopWithoutReachingPastTheirBytesOrTheFrame) {
    // The first row of a 4 x 2 target: D drawn, W the white box, . untouched;
    // the second row, below the 4 x 1 frame, must stay untouched.
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        const char* firstRow;
    };
    // The streams fail at different depths. A tag with a single length byte is no whole header,
    // and nothing is drawn. A length of 10 covers the header and the first two-byte run, so the
    // second run is out of reach although its bytes are there. An alpha run that promises three
    // weights and has two is dropped whole, not drawn for two pixels.
    const Case cases[] = {
        {"no header draws a white box",
         {'N', 'O', 'P', 'E', 12, 0, 0, 0, 'c', 4, 'e', 'x'},
         "WWWW"},
        {"header cut short draws nothing", {'S', 'U', 'T', 'X', 8}, "...."},
        {"header only", Sutx({}), "...."},
        {"a run past the row's end stops at the frame's edge", Sutx({'c', 9, 'e', 'x'}), "DDDD"},
        {"rows past the frame's height are not drawn",
         Sutx({'c', 4, 'e', 'c', 4, 'e', 'c', 4, 'e', 'x'}), "DDDD"},
        {"a row without its end", Sutx({'c', 2, 'c', 2, 'c', 2, 'x'}), "DDDD"},
        {"x ends the stream", Sutx({'c', 1, 'x', 'c', 3, 'e'}), "D..."},
        {"an unknown opcode ends the stream", Sutx({'c', 1, 'q', 3, 'c', 3, 'e'}), "D..."},
        {"an alpha run cut short is not drawn", Sutx({'c', 1, 'b', 3, 255, 255}), "D..."},
        {"a count byte missing", Sutx({'c', 1, 'c'}), "D..."},
        {"the length field ends the stream", Sutx({'c', 1, 'c', 3, 'e'}, 10), "D..."},
        {"empty runs", Sutx({'c', 0, 'c', 1, 's', 0, 's', 1, 'c', 1, 'e', 'x'}), "D.D."},
    };
    // 0x7BEF copied, or faded at level 255 over black.
    const std::pair<Blitter, uint16_t> blitters[] = {{Blitter::Stream, 0x7BEF},
                                                     {Blitter::StreamFade, 0x73CE}};
    // The fade is not a plain copy even at level 255: an opaque pixel weighs 255 * 255 >> 8 = 254,
    // so the channels 15, 31, 15 of 0x7BEF become 14, 30, 14 = 0x73CE. The white box is the same
    // 0xFFFF for both blitters.
    for (const auto& [blitter, drawn] : blitters) {
        for (const Case& c : cases) {
            auto frame = test::MakeSurface(4, 1, {0x7BEF});
            auto target = test::MakeSurface(4, 2, {0});
            Draw(blitter, *target, *frame, c.stream, {0, 0, 4, 1}, {0, 0, 4, 1});
            // All eight pixels are compared, so a stream that goes on into a second row fails the
            // test even when its first row is right.
            std::vector<uint16_t> expected(8, 0);
            for (size_t x = 0; x < 4; ++x) {
                expected[x] = c.firstRow[x] == 'D' ? drawn : c.firstRow[x] == 'W' ? 0xFFFF : 0;
            }
            EXPECT_EQ(test::ReadPixels(*target), expected) << NameOf(blitter) << ": " << c.name;
        }
    }
}

TEST_F(Blitters, RectanglesReachingOutsideTheirSurfacesAreCutNeverFollowed) {
    // Frame column 0 is never drawn (a skip run, or colour 0 for the blend);
    // column 1 is white. Each blitter draws it as its own value.
    auto frame = test::MakeSurface(2, 1, {0x0000, 0xFFFF});
    const auto stream = Sutx({'s', 1, 'c', 1, 'e', 'x'});
    struct Case {
        const char* name;
        Rect source;
        Rect dest;
        // The x in the target where the frame's white column lands, or -1 when nothing may be
        // drawn.
        int drawnAt;
    };
    // Each part cut from one rectangle has to be cut from the other. With the source starting at
    // -1 the frame's column 1 is the third column asked for, so it lands at x = 2. Without that
    // shift it would land one pixel too far left. Rectangles of different sizes have no such
    // pairing and draw nothing.
    const Case cases[] = {
        {"both inside", {0, 0, 2, 1}, {1, 0, 3, 1}, 2},
        {"source past the frame's right", {1, 0, 3, 1}, {0, 0, 2, 1}, 0},
        {"source before the frame's left", {-1, 0, 2, 1}, {0, 0, 3, 1}, 2},
        {"destination past the target's right", {1, 0, 3, 1}, {2, 0, 4, 1}, 2},
        {"source below the frame", {0, 1, 2, 2}, {0, 0, 2, 1}, -1},
        {"sizes differ", {0, 0, 2, 1}, {0, 0, 1, 1}, -1},
    };
    // White comes out as 0xF7DE from both the fade, which weighs it 254, and the blend, which
    // weighs it 255: either way red is 30 and green 62 after the shift.
    const std::pair<Blitter, uint16_t> blitters[] = {
        {Blitter::Stream, 0xFFFF}, {Blitter::StreamFade, 0xF7DE}, {Blitter::Blend, 0xF7DE}};
    for (const auto& [blitter, drawn] : blitters) {
        for (const Case& c : cases) {
            auto target = test::MakeSurface(3, 1, {0});
            Draw(blitter, *target, *frame, stream, c.source, c.dest);
            std::vector<uint16_t> expected(3, 0);
            if (c.drawnAt >= 0) {
                expected[size_t(c.drawnAt)] = drawn;
            }
            EXPECT_EQ(test::ReadPixels(*target), expected) << NameOf(blitter) << ": " << c.name;
        }
    }
}

TEST_F(Blitters, HiddenClipResultDrawsNothing) {
    auto frame = test::MakeSurface(1, 1, {0xFFFF});
    auto target = test::MakeSurface(1, 1, {0});
    // The second stream has no valid header, which elsewhere draws a white box; a hidden result
    // must prevent that as well. The blend has no clip result to be given and is left out.
    for (const auto& stream : {Sutx({'c', 1, 'e', 'x'}), std::vector<uint8_t>{'N', 'O'}}) {
        for (Blitter blitter : {Blitter::Stream, Blitter::StreamFade}) {
            Draw(blitter, *target, *frame, stream, {0, 0, 1, 1}, {0, 0, 1, 1}, 255, kStraight,
                 GSI_ClipResult::Hidden);
        }
    }
    EXPECT_EQ(test::ReadPixels(*target), std::vector<uint16_t>{0});
}

TEST_F(Blitters, AFailedLockDrawsNothingAndLeavesBothSurfacesUnlocked) {
    const auto stream = Sutx({'c', 1, 'e', 'x'});
    for (Blitter blitter : {Blitter::Stream, Blitter::StreamFade, Blitter::Blend}) {
        // Failing each surface in turn covers both orders of locking: in one of the two cases the
        // other surface may already be locked when the failure comes, and it must be let go again.
        for (bool failFrame : {true, false}) {
            auto frame = test::MakeSurface(1, 1, {0xFFFF});
            auto target = test::MakeSurface(1, 1, {0x1111});
            // Every attempt the lock wrapper makes fails.
            (failFrame ? *frame : *target)
                .InjectFault(SurfaceOp::Lock, failFrame ? SurfaceResult::Lost : SurfaceResult::Busy,
                             GSI_kLockAttempts);
            Draw(blitter, *target, *frame, stream, {0, 0, 1, 1}, {0, 0, 1, 1});
            EXPECT_FALSE(frame->IsLocked()) << NameOf(blitter);
            EXPECT_FALSE(target->IsLocked()) << NameOf(blitter);
            // The target keeps its old value, so a failed draw neither clears it nor leaves it
            // half drawn.
            EXPECT_EQ(test::ReadPixels(*target), std::vector<uint16_t>{0x1111}) << NameOf(blitter);
        }
    }
}

} // namespace
