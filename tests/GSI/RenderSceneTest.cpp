// A whole scene drawn by the render step and compared pixel for pixel with a
// picture worked out here from the blend rules: the backdrop, a keyed sprite
// cut by the left edge, alpha and fading sprites, a text and the mouse pointer
// over it. A second frame moves things and restores only what changed.
#include "FontFixture.h"
#include "GSI/FullRedraw.h"
#include "GSI/TextQueue.h"
#include "RenderFixture.h"
#include "SpriteFade.h"

#include <array>

namespace {

using test::BackdropPixel;
using test::kScreenH;
using test::kScreenW;
using test::Rgb565;

// Expected blends with this level, so the fading sprites must be brought to exactly the same one.
constexpr uint8_t kFadeLevel = 128;

// The same pixels and weights the sprite's frame file holds.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> colour;
    std::vector<uint8_t> alpha; // empty: keyed on colour 0
};

Picture KeyedPicture() {
    Picture p{20, 10, {}, {}};
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            // The holes run in diagonals, so a shifted row or column shows. Elsewhere blue is 31 -
            // x, at least 12 over these 20 columns, so no other pixel can equal the key colour 0.
            const bool hole = (x + y) % 3 == 0;
            p.colour.push_back(hole ? 0 : Rgb565(uint32_t(x), uint32_t(2 * y), uint32_t(31 - x)));
        }
    }
    return p;
}

// Every kind of weight along a row: clear, opaque and between.
Picture AlphaPicture() {
    // Weights 0 and 255 have branches of their own in Alpha, so 1 and 254 check that their
    // neighbours are still blended.
    constexpr std::array<uint8_t, 8> kWeights{0, 255, 128, 64, 1, 254, 255, 0};
    Picture p{8, 6, {}, {}};
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            p.colour.push_back(Rgb565(uint32_t(31 - x), uint32_t(8 * y + 1), uint32_t(3 * x + 1)));
            p.alpha.push_back(kWeights[size_t(x)]);
        }
    }
    return p;
}

// Keyed, with one pixel equal to the backdrop it lands on at (200, 100).
Picture FadePicture() {
    Picture p{6, 4, {}, {}};
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            p.colour.push_back(x == 0 ? 0 : Rgb565(31, uint32_t(10 * x), uint32_t(5 * y)));
        }
    }
    // This index is pixel (1, 1), which lands on (201, 101) when the sprite is at (200, 100). The
    // sprite's position and these coordinates have to change together.
    p.colour[1 * 6 + 1] = BackdropPixel(201, 101);
    return p;
}

Picture PointerPicture() {
    Picture p{5, 5, std::vector<uint16_t>(25, 0x07E0), {}};
    // The hole in the middle shows that the pointer is keyed like other sprites.
    p.colour[2 * 5 + 2] = 0;
    return p;
}

// The expected screen, drawn with the rules written out per channel.
class Expected {
public:
    Expected() : m_pixels(test::BackdropScreen()) {}

    enum class Kind { Copy, Fade };

    void Draw(const Picture& p, int32_t left, int32_t top, Kind kind) {
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) {
                const int32_t sx = left + x;
                const int32_t sy = top + y;
                // Pixels off the screen are skipped one by one, which is the clipping rule at its
                // plainest: with left = -10 the picture's first ten columns are dropped.
                if (sx < 0 || sy < 0 || sx >= kScreenW || sy >= kScreenH) {
                    continue;
                }
                const size_t i = size_t(y * p.width + x);
                uint16_t& dst = m_pixels[size_t(sy * kScreenW + sx)];
                // The result depends on what is already there, so overlapping pictures must be
                // drawn in the order the step draws them.
                dst = p.alpha.empty() ? Keyed(p.colour[i], dst, kind)
                                      : Alpha(p.colour[i], dst, p.alpha[i], kind);
            }
        }
    }

    void Fill(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t colour) {
        for (int32_t y = top; y < top + height; ++y) {
            for (int32_t x = left; x < left + width; ++x) {
                m_pixels[size_t(y * kScreenW + x)] = colour;
            }
        }
    }

    const std::vector<uint16_t>& Pixels() const { return m_pixels; }

private:
    static uint16_t Mix(uint32_t src, uint32_t dst, uint32_t weight) {
        uint32_t out = 0;
        for (const uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) {
            // Each channel is blended in place and cut back to its mask. The weights add up to 255
            // but the shift divides by 256, so results round down: full red over black at weight
            // 128 gives 15, and full red over itself gives 30, not 31.
            out |= (((src & mask) * weight + (dst & mask) * (255 - weight)) >> 8) & mask;
        }
        return uint16_t(out);
    }

    static uint16_t Keyed(uint16_t src, uint16_t dst, Kind kind) {
        if (src == 0) {
            return dst;
        }
        if (kind == Kind::Copy) {
            return src;
        }
        // Equal colours are left alone, since mixing would darken them: the backdrop's 9, 37 and
        // 14 at (201, 101) would become 8, 36 and 13.
        return src == dst ? dst : Mix(src, dst, kFadeLevel);
    }

    static uint16_t Alpha(uint16_t src, uint16_t dst, uint8_t a, Kind kind) {
        if (a == 0) {
            return dst;
        }
        if (kind == Kind::Copy) {
            return a == 255 ? src : Mix(src, dst, a);
        }
        // An opaque pixel takes the level squared, 128 * 128 >> 8 = 64, while a weight of 254
        // gives 254 * 128 >> 8 = 127. A weight of 1 comes to 0 and still goes through Mix, which
        // rounds the screen pixel down.
        const uint32_t weight = a == 255 ? (kFadeLevel * kFadeLevel) >> 8 : (a * kFadeLevel) >> 8;
        return Mix(src, dst, weight);
    }

    std::vector<uint16_t> m_pixels;
};

Gas2Frame FrameOf(const Picture& p) {
    Gas2Frame frame;
    frame.width = uint16_t(p.width);
    frame.height = uint16_t(p.height);
    frame.pixels = p.colour;
    frame.alpha = p.alpha;
    return frame;
}

class RenderScene : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_font.LoadFontFromMemory(test::EncodedSmallFont(), "small.fnt");
    }

    WRef<GSI_CSprite> Make(const Picture& p, int32_t x, int32_t y) {
        return MakeSprite(FrameOf(p), x, y);
    }

    CFont m_font;
};

TEST_F(RenderScene, MatchesThePictureWorkedOutFromTheRules) {
    const Picture keyed = KeyedPicture();
    const Picture alpha = AlphaPicture();
    const Picture fade = FadePicture();
    const Picture pointer = PointerPicture();
    WRef<GSI_CSprite> keyedSprite = Make(keyed, -10, 30);
    WRef<GSI_CSprite> alphaSprite = Make(alpha, 5, 32);
    WRef<GSI_CSprite> fadeSprite = Make(fade, 200, 100);
    WRef<GSI_CSprite> fadeAlphaSprite = Make(alpha, 300, 150);
    WRef<GSI_CSprite> pointerSprite = Make(pointer, 402, 199);
    test::FadeOutTo(*fadeSprite, kFadeLevel);
    test::FadeOutTo(*fadeAlphaSprite, kFadeLevel);
    // The expected picture is only valid at this level, so the test stops here if the fade ended
    // elsewhere.
    ASSERT_EQ(fadeSprite->FadeLevel(), kFadeLevel);
    g_GSIMousePointer = pointerSprite.Get();

    g_GSIFullRedrawCount = 1;
    RenderStep([&] {
        // Entries are drawn in the order they are added. The alpha sprite overlaps the keyed one
        // in columns 5 to 9, so swapping them would change the picture.
        for (GSI_CSprite* sprite :
             {keyedSprite.Get(), alphaSprite.Get(), fadeSprite.Get(), fadeAlphaSprite.Get()}) {
            GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        }
        GSI_QueueText(m_font, Back(), 400, 200, 0xFFFFFF, nullptr, u"AB");
    });
    Expected first;
    first.Draw(keyed, -10, 30, Expected::Kind::Copy);
    first.Draw(alpha, 5, 32, Expected::Kind::Copy);
    first.Draw(fade, 200, 100, Expected::Kind::Fade);
    first.Draw(alpha, 300, 150, Expected::Kind::Fade);
    first.Fill(400, 200, 2, 2, 0xFFFF); // 'A'
    first.Fill(403, 200, 3, 1, 0xFFFF); // 'B'
    // The pointer comes last because it lies over the text: it covers columns 402 to 406 and hides
    // the whole of 'B'.
    first.Draw(pointer, 402, 199, Expected::Kind::Copy);
    EXPECT_TRUE(test::SameScreen(BackPixels(), first.Pixels())) << "first frame, a whole copy";

    // Moved, the text gone: only last frame's areas come back from the backdrop.
    keyedSprite->m_xPos = -5;
    keyedSprite->m_yPos = 40;
    alphaSprite->m_xPos = 50;
    pointerSprite->m_xPos = 10;
    pointerSprite->m_yPos = 35;
    RenderStep([&] {
        for (GSI_CSprite* sprite :
             {keyedSprite.Get(), alphaSprite.Get(), fadeSprite.Get(), fadeAlphaSprite.Get()}) {
            GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
        }
    });
    Expected second;
    second.Draw(keyed, -5, 40, Expected::Kind::Copy);
    second.Draw(alpha, 50, 32, Expected::Kind::Copy);
    // The fading sprites have not moved, but blending reads what lies beneath. Their areas must
    // come back from the backdrop first, or they would be blended over their own last picture.
    second.Draw(fade, 200, 100, Expected::Kind::Fade);
    second.Draw(alpha, 300, 150, Expected::Kind::Fade);
    second.Draw(pointer, 10, 35, Expected::Kind::Copy);
    // A count of 0 shows that the first step used up the only whole copy, so this picture came
    // from restored rectangles.
    EXPECT_EQ(g_GSIFullRedrawCount, 0);
    EXPECT_TRUE(test::SameScreen(BackPixels(), second.Pixels()))
        << "second frame, dirty rectangles restored";
}

TEST_F(RenderScene, AHiddenPointerIsNotDrawn) {
    const Picture pointer = PointerPicture();
    WRef<GSI_CSprite> pointerSprite = Make(pointer, 100, 100);
    pointerSprite->m_visible = false;
    g_GSIMousePointer = pointerSprite.Get();
    g_GSIFullRedrawCount = 1;
    RenderStep([] {});
    EXPECT_TRUE(test::SameScreen(BackPixels(), Expected().Pixels()));
    // A hidden pointer must not leave an area to restore either.
    EXPECT_TRUE(GSI_DirtyListAt(0).Rects().empty());
}

} // namespace
