// Screen transitions: the per-channel weights of the two-pixel blends on
// both formats, the frame-by-frame weights through the present, the callback
// frame, odd widths, failed locks and the system-memory back surface.
#include "GSI/Transitions.h"

#include "DisplayFixture.h"
#include "GSI/FullRedraw.h"
#include "GSI/TransitionBlend.h"
#include "GSI/dd/DDSurface.h"

namespace {

using platform::Surface;

constexpr auto k565 = GSI_DisplayFormat::Rgb565;
constexpr auto k555 = GSI_DisplayFormat::Rgb555;

// The rule the blends must match: every channel (other * E + back * (256 - E)) / 256.
uint16_t Reference(GSI_DisplayFormat format, uint16_t other, uint16_t back, uint32_t e) {
    const GSI_ChannelMasks m = GSI_ChannelMasksOf(format);
    uint32_t out = 0;
    for (uint16_t mask : {m.red, m.green, m.blue}) {
        // Each channel is moved down to bit 0 before weighting, so rounding happens within the
        // channel and nothing carries into its neighbour. White over black at weight 248 in 565
        // gives 31 * 248 / 256 = 30 for red and blue and 63 * 248 / 256 = 61 for green, which is
        // 0xF7BE.
        const int shift = std::countr_zero(mask);
        const uint32_t o = (other & mask) >> shift;
        const uint32_t b = (back & mask) >> shift;
        out |= ((o * e + b * (256 - e)) / 256) << shift;
    }
    return uint16_t(out);
}

TEST(TransitionBlend, EveryChannelMatchesTheWeightedRuleWithoutSpilling) {
    // Extremes in every channel of both pixels of a pair, and mixed values.
    const std::vector<uint16_t> kOther = {0xFFFF, 0x0000, 0xF800, 0x07E0,
                                          0x001F, 0x7FFF, 0x1234, 0xFFFE};
    const std::vector<uint16_t> kBack = {0x0000, 0xFFFF, 0x07FF, 0xF81F,
                                         0xFFE0, 0x0421, 0xBEEF, 0x8001};
    for (GSI_DisplayFormat format : {k565, k555}) {
        // Both end weights, the steps next to them for a speed of 8, and the middle.
        for (uint32_t e : {0u, 8u, 128u, 248u, 256u}) {
            std::vector<uint16_t> dest(kOther.size(), 0);
            GSI_CrossFadeBlend(format, {dest.data(), 0}, {kBack.data(), 0}, {kOther.data(), 0},
                               int32_t(dest.size()), 1, e);
            std::vector<uint16_t> black(kOther.size(), 0);
            GSI_FadeToBlackBlend(format, {black.data(), 0}, {kBack.data(), 0},
                                 int32_t(black.size()), 1, e);
            for (size_t i = 0; i < dest.size(); ++i) {
                // In 555 the top bit belongs to no channel. Inputs may have it set, but the
                // blended pixel must come out with it clear.
                const uint16_t o = format == k555 ? uint16_t(kOther[i] & 0x7FFF) : kOther[i];
                const uint16_t b = format == k555 ? uint16_t(kBack[i] & 0x7FFF) : kBack[i];
                EXPECT_EQ(dest[i], Reference(format, o, b, e))
                    << "format " << int(format) << " E " << e << " pixel " << i;
                // Fading to black is the same rule with the picture in the weighted place and
                // black behind it, so 256 keeps the picture and 0 gives black.
                EXPECT_EQ(black[i], Reference(format, b, 0, e))
                    << "format " << int(format) << " E " << e << " pixel " << i;
            }
        }
    }
}

// Back black, the other picture white: a frame's blend shows its weight.
class Transitions : public test::DisplayTest {
protected:
    void SetUp() override {
        Init();
        GSI_DDColourFill(Back(), 0x0000);
        other = GSI_DDCreateSurfaceCaps(640, 480, platform::SurfaceMemory::System);
        GSI_DDColourFill(*other, 0xFFFF);
        // The counter is static and outlives each fixture object, so every test has to start it
        // again from zero.
        s_callbacks = 0;
    }
    // Stopping a cross-fade puts the original back surface in place again, so it comes before the
    // base class takes the display down. The callback is cleared so that it does not carry over
    // into another test.
    void TearDown() override {
        GSI_StopCrossFade();
        GSI_SetCrossFadeCallback(nullptr);
        test::DisplayTest::TearDown();
    }

    // The 565 pixel that white over black gives at weight e. Weight 8 gives 0x0020: green reaches
    // 1, while red and blue still round down to 0.
    static uint16_t White565At(uint32_t e) { return Reference(k565, 0xFFFF, 0x0000, e); }

    GSI_SurfacePtr other;
    // Static because the callback is a lambda without captures and could not reach a member of the
    // fixture object.
    static inline int s_callbacks = 0;
};

// A speed of 8 takes 32 steps to reach 256. Frames 1 to 31 show weights 8 to 248, frame 32 leaves
// the picture at 248 and runs the callback, and frame 33 is the first to show 256.
TEST_F(Transitions, CrossFadeInReachesTheEndOnThe32ndFrameWhichOnlyRunsTheCallback) {
    GSI_SetCrossFadeCallback([] { ++s_callbacks; });
    ASSERT_TRUE(GSI_CrossFadeIn(8.0, other.get()));
    for (uint32_t frame = 1; frame <= 31; ++frame) {
        ASSERT_TRUE(GSI_DDPresent());
        ASSERT_EQ(PixelAt(Front(), 320, 240), White565At(8 * frame)) << "frame " << frame;
        EXPECT_FALSE(GSI_IsCrossFadeDone());
    }
    ASSERT_TRUE(GSI_DDPresent());
    EXPECT_EQ(s_callbacks, 1);
    EXPECT_EQ(PixelAt(Front(), 320, 240), White565At(248)); // no new blend
    // Cleared so that the next check shows the done query itself asking for the full redraws.
    g_GSIFullRedrawCount = 0;
    EXPECT_TRUE(GSI_IsCrossFadeDone());
    EXPECT_EQ(g_GSIFullRedrawCount, GSI_kFullRedrawFrames);

    ASSERT_TRUE(GSI_DDPresent()); // later frames blend at the end weight
    EXPECT_EQ(s_callbacks, 1);
    EXPECT_EQ(PixelAt(Front(), 320, 240), 0xFFFF);
}

TEST_F(Transitions, CrossFadeOutShowsWeight248OnItsFirstFrame) {
    ASSERT_TRUE(GSI_CrossFadeOut(8.0, other.get()));
    ASSERT_TRUE(GSI_DDPresent());
    EXPECT_EQ(PixelAt(Front(), 0, 0), White565At(248));
    for (int frame = 2; frame <= 32; ++frame) {
        GSI_DDPresent();
    }
    // At 8 a frame, frame 31 has weight 8, which would still show as 0x0020. Black after frame 32
    // means that weight 0 is itself blended, unlike the last step of the fade in.
    EXPECT_EQ(PixelAt(Front(), 0, 0), 0x0000);
    EXPECT_TRUE(GSI_IsCrossFadeDone());
}

TEST_F(Transitions, AnOddWidthLeavesTheLastColumnUnblended) {
    GSI_DDColourFill(Front(), 0x1234);
    // Right and bottom are exclusive, so this is three pixels wide and one high. The blends work
    // on pairs: columns 10 and 11 form one, and column 12 is left over and keeps its old colour.
    const platform::Rect rect{10, 5, 13, 6};
    ASSERT_TRUE(GSI_CrossFadeOut(8.0, other.get(), &rect));
    GSI_DDPresent();
    EXPECT_EQ(PixelAt(Front(), 10, 5), White565At(248));
    EXPECT_EQ(PixelAt(Front(), 11, 5), White565At(248));
    EXPECT_EQ(PixelAt(Front(), 12, 5), 0x1234);
    EXPECT_EQ(PixelAt(Front(), 10, 6), 0x1234); // outside the rectangle
}

TEST_F(Transitions, AFailedLockSkipsTheFramesBlend) {
    GSI_DDColourFill(Front(), 0x1234);
    ASSERT_TRUE(GSI_CrossFadeOut(8.0, other.get()));
    // The fault lasts for all of the attempts, so the lock truly fails. The present still reports
    // success, the front keeps its old picture, and neither display surface may be left locked.
    other->InjectFault(platform::SurfaceOp::Lock, platform::SurfaceResult::Busy, GSI_kLockAttempts);
    EXPECT_TRUE(GSI_DDPresent());
    EXPECT_EQ(PixelAt(Front(), 0, 0), 0x1234);
    EXPECT_FALSE(Back().IsLocked());
    EXPECT_FALSE(Front().IsLocked());
}

TEST_F(Transitions, OnlyOneEffectRunsAtATime) {
    g_GSIFullRedrawCount = 0;
    EXPECT_TRUE(GSI_IsCrossFadeDone()); // none running
    EXPECT_EQ(g_GSIFullRedrawCount, GSI_kFullRedrawFrames);
    ASSERT_TRUE(GSI_FadeToBlack(8.0));
    EXPECT_FALSE(GSI_CrossFadeIn(8.0, other.get()));
    EXPECT_FALSE(GSI_CrossFadeOut(8.0, other.get()));
    EXPECT_FALSE(GSI_FadeToBlack(8.0));
    // The running effect is a fade to black, which the cross-fade stop does not end.
    EXPECT_FALSE(GSI_StopCrossFade());
}

TEST_F(Transitions, FadeToBlackEndsBlackAndStaysThere) {
    GSI_DDColourFill(Back(), 0xFFFF);
    ASSERT_TRUE(GSI_FadeToBlack(8.0));
    GSI_DDPresent();
    EXPECT_EQ(PixelAt(Front(), 0, 0), White565At(248));
    EXPECT_FALSE(GSI_IsFadeToBlackDone());
    // One frame beyond the 32 steps, to show that the screen stays black.
    for (int frame = 2; frame <= 33; ++frame) {
        GSI_DDPresent();
    }
    EXPECT_EQ(PixelAt(Front(), 639, 479), 0x0000);
    EXPECT_TRUE(GSI_IsFadeToBlackDone());
    // Finishing does not bring the back surface home; it is still in system memory after the done
    // query.
    EXPECT_TRUE(g_GSIDisplay.backInSystemMemory);
}

TEST_F(Transitions, TheBackSurfaceMovesToSystemMemoryAndComesHomeWithWhatWasDrawn) {
    Surface* original = &Back();
    GSI_DDColourFill(Back(), 0x4444);
    ASSERT_TRUE(GSI_CrossFadeIn(8.0, other.get()));
    EXPECT_NE(&Back(), original);
    EXPECT_EQ(Back().Memory(), platform::SurfaceMemory::System);
    EXPECT_EQ(PixelAt(Back(), 7, 7), 0x4444);

    // Drawn into the system-memory surface while the effect runs. After the stop, the original
    // must hold both this pixel and the older fill, so the contents have to be copied back.
    GSI_DDColourFill(Back(), {0, 0, 1, 1}, 0x5555); // the game keeps drawing
    EXPECT_TRUE(GSI_StopCrossFade());
    EXPECT_EQ(&Back(), original);
    EXPECT_FALSE(g_GSIDisplay.backInSystemMemory);
    EXPECT_EQ(PixelAt(Back(), 0, 0), 0x5555);
    EXPECT_EQ(PixelAt(Back(), 7, 7), 0x4444);
    EXPECT_FALSE(GSI_StopCrossFade());
}

TEST_F(Transitions, AModeSwitchEndsTheEffectWithTheSurfacesItHeld) {
    ASSERT_TRUE(GSI_FadeToBlack(8.0));
    // A second Init with the effect still running has to drop it along with its surfaces.
    // Otherwise the new back surface would not be in video memory and the next effect would be
    // refused.
    Init();
    EXPECT_FALSE(g_GSIDisplay.backInSystemMemory);
    EXPECT_EQ(Back().Memory(), platform::SurfaceMemory::Video);
    EXPECT_TRUE(GSI_IsFadeToBlackDone());
    EXPECT_TRUE(GSI_CrossFadeIn(8.0, other.get()));
}

} // namespace
