// The animation manager: one animation per path, forced copies, sentinels,
// the restore after surface loss and the emptying at program end.
#include "GSI/AnimationManager.h"

#include "GasFixture.h"
#include "core/ByteOrder.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

namespace {

// The list is gathered in its own order, without the sentinels, and as plain pointers, so looking
// at it does not change any use count.
std::vector<GSI_CAnimation*> Listed() {
    std::vector<GSI_CAnimation*> listed;
    g_GSIAnimManager.ForEach([&](GSI_CAnimation& animation) { listed.push_back(&animation); });
    return listed;
}

// The manager is global and outlives each test, so a test must let go of its animations for the
// next to find the list empty; the local references see to that. m_dir has to stay declared before
// m_path, whose initialiser writes into it.
class AnimationManager : public ::testing::Test {
protected:
    test::TempDir m_dir;
    std::string m_path = test::WriteGas(m_dir, test::WriterWithFrames(2), "Anim.gas");
};

TEST_F(AnimationManager, OnePathOneAnimationUntilTheLastHolderGoes) {
    WRef<GSI_CAnimation> first = g_GSIAnimManager.Get(m_path, false);
    WRef<GSI_CAnimation> second = g_GSIAnimManager.Get(m_path, false);
    EXPECT_EQ(first.Get(), second.Get());
    // Two holders make a count of 2, so the manager's own listing is not counted. Otherwise the
    // last Reset below could not destroy the animation.
    EXPECT_EQ(first->UseCount(), 2);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(Listed(), std::vector<GSI_CAnimation*>{first.Get()});
    second.Reset();
    EXPECT_EQ(g_GSIAnimManager.Query(m_path), first.Get());
    first.Reset();
    EXPECT_EQ(g_GSIAnimManager.Query(m_path), nullptr);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(AnimationManager, ForceNewListsANewerAnimationFirst) {
    WRef<GSI_CAnimation> older = g_GSIAnimManager.Get(m_path, false);
    WRef<GSI_CAnimation> newer = g_GSIAnimManager.Get(m_path, true);
    EXPECT_NE(older.Get(), newer.Get());
    // Both entries have the same path, and the query answers the one listed first, so a forced
    // copy hides the older animation.
    EXPECT_EQ(g_GSIAnimManager.Query(m_path), newer.Get());
    EXPECT_EQ(Listed(), (std::vector<GSI_CAnimation*>{newer.Get(), older.Get()}));
}

TEST_F(AnimationManager, PathsAreComparedByteForByte) {
    std::string lower = m_path;
    // The last 8 characters are the file name Anim.gas; only the case of its first letter changes.
    lower.replace(lower.size() - 8, 8, "anim.gas");
    WRef<GSI_CAnimation> upper = g_GSIAnimManager.Get(m_path, false);
    platform::TraceCapture trace;
    EXPECT_EQ(g_GSIAnimManager.Query(lower), nullptr);
    EXPECT_TRUE(trace.Contains("GSI_CAnimationManager::Query( " + lower + " ) not found"));
    // The file lookup ignores case, so the other spelling loads the same file.
    WRef<GSI_CAnimation> other = g_GSIAnimManager.Get(lower, false);
    EXPECT_NE(other.Get(), upper.Get());
    EXPECT_TRUE(other->IsLoaded());
}

// The sentinels can be found by name like any animation, though ForEach passes over them, so code
// that queries must not take every answer for a loaded animation.
TEST_F(AnimationManager, SentinelsAnswerTheirNames) {
    for (const std::string_view name :
         {GSI_CAnimationManager::kStartName, GSI_CAnimationManager::kEndName}) {
        const GSI_CAnimation* sentinel = g_GSIAnimManager.Query(name);
        ASSERT_NE(sentinel, nullptr);
        EXPECT_EQ(sentinel->Path(), name);
        EXPECT_FALSE(sentinel->IsLoaded());
    }
}

// A file that can be read but is no animation raises nothing and keeps its entry, unlike the
// missing file in the next test, whose entry is taken out again.
TEST_F(AnimationManager, FileWithoutMagicStaysListedEmpty) {
    const std::string path = m_dir.Write("text.gas", "not an animation").string();
    WRef<GSI_CAnimation> animation = g_GSIAnimManager.Get(path, false);
    EXPECT_FALSE(animation->IsLoaded());
    EXPECT_EQ(g_GSIAnimManager.Query(path), animation.Get());
}

TEST_F(AnimationManager, AnimationWhoseLoadFailedIsNotLeftListed) {
    const std::string path = (m_dir / "missing.gas").string();
    const auto fatal = test::CatchFatal([&] { g_GSIAnimManager.Get(path, false); });
    EXPECT_TRUE(fatal.raised);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(AnimationManager, RestoreAllDecodesDecodedFramesAgain) {
    WRef<GSI_CAnimation> animation = g_GSIAnimManager.Get(m_path, false);
    // Nothing has been decoded yet, and a restore must not decode frames that were never asked
    // for.
    g_GSIAnimManager.RestoreAll();
    EXPECT_EQ(animation->Frame(0), nullptr);
    EXPECT_EQ(animation->Frame(1), nullptr);

    // The arguments are the first frame and the count, so frame 0 stays undecoded and must still
    // be so after the restore.
    animation->LoadFrames(1, 1);
    WRef<CFrame> pending(animation->Frame(1)); // as a render entry holds it
    const platform::Surface* oldSurface = pending->m_surface.get();
    g_GSIAnimManager.RestoreAll();
    EXPECT_EQ(animation->Frame(0), nullptr);
    ASSERT_NE(animation->Frame(1), nullptr);
    // Because pending keeps the old frame alive, its address cannot be used again, and a different
    // pointer proves a new frame.
    EXPECT_NE(animation->Frame(1), pending.Get());
    // Only the test's reference is left: the animation has dropped the old frame but has not
    // touched its surface, so whoever still holds it keeps a valid object.
    EXPECT_EQ(pending->UseCount(), 1);
    EXPECT_EQ(pending->m_surface.get(), oldSurface);
}

TEST_F(AnimationManager, RestoreAllDecodesFramesOfOneRecordOnceAfresh) {
    std::vector<uint8_t> bytes = test::WriterWithFrames(2).Write();
    // The header holds the offset of the frame table, whose entries are 4 bytes each in
    // little-endian order, so frame 1's entry is at table + 4.
    const size_t table = LoadLe32(&bytes[kGas2HeaderLengthAt]);
    StoreLe32(&bytes[table + 4], 0); // frame 1 at frame 0's record
    WRef<GSI_CAnimation> animation =
        g_GSIAnimManager.Get(test::WriteBytes(m_dir, bytes, "Shared.gas"), false);
    animation->LoadFrames(0, 2);
    const WRef<CFrame> lost(animation->Frame(0));
    g_GSIAnimManager.RestoreAll();
    ASSERT_NE(animation->Frame(0), nullptr);
    EXPECT_NE(animation->Frame(0), lost.Get());
    // Decoding once for each frame would leave two separate objects here; the sharing has to
    // survive the restore.
    EXPECT_EQ(animation->Frame(1), animation->Frame(0));
    EXPECT_EQ(animation->DecodedBytes(), 4u * 3u * 2u);
}

TEST_F(AnimationManager, RemoveAllUnlistsWhatIsStillHeld) {
    WRef<GSI_CAnimation> animation = g_GSIAnimManager.Get(m_path, false);
    platform::TraceCapture trace;
    g_GSIAnimManager.RemoveAll();
    EXPECT_TRUE(trace.Contains("GSI_CAnimationManager::RemoveAll()"));
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(g_GSIAnimManager.Query(m_path), nullptr);
    // Unlisting does not destroy: the holder's reference keeps the animation loaded and usable.
    EXPECT_TRUE(animation->IsLoaded());
    animation.Reset(); // destroyed away from the list
    // The query after the destruction shows that an animation already unlisted leaves the list
    // intact when it goes.
    EXPECT_NE(g_GSIAnimManager.Query(GSI_CAnimationManager::kEndName), nullptr);
}

} // namespace
