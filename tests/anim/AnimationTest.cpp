// Loading GAS2 files: header, sequences, sounds, the lookups by name, the
// frame operations by range, sequence and step, and files that are refused.
#include "GSI/Animation.h"

#include "GasFixture.h"
#include "core/ByteOrder.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Both lists come in by value and are moved into the block, so callers can write them as braces. A
// cue is a pair of a step, counted from the start of its own block, and a sound index; no cues is
// the default.
Gas2Block Once(std::vector<uint16_t> frames, std::vector<Gas2Cue> cues = {}) {
    return {Gas2BlockKind::PlayOnce, std::move(frames), 0, std::move(cues)};
}

TEST(Animation, LoadReadsHeaderSequencesAndSounds) {
    test::TempDir dir;
    // Three frames make 0 to 2 the valid indices, which covers every frame the blocks below show.
    Gas2Writer writer = test::WriterWithFrames(3);
    std::vector<uint16_t> palette(kGas2PaletteColours, 0x1234);
    palette[7] = 0xFFFF;
    // Giving the writer a palette is what lengthens the header to kGas2HeaderMax, checked below.
    // Without one the header ends at kGas2HeaderWithoutPalette, as the next test shows.
    ASSERT_TRUE(writer.SetPalette(palette));
    writer.SetSize(100, 50);
    // The names cover one extension, none, several dots and exactly 32 characters, which leaves no
    // room for a terminating zero in the field.
    for (const char* sound :
         {"sfx\\board\\boing.wav", "VOX\\hello", "a.b.c", "abcdefghijklmnopqrstuvwxyz012345"}) {
        ASSERT_TRUE(writer.AddSound(sound));
    }
    // Cue steps restart with each block. The loop block's cues at step 0 therefore land on step 2
    // of the whole sequence, because the play-once block before it takes steps 0 and 1.
    const Gas2Block blocks[] = {Once({2, 0}, {{1, 3}}),
                                {Gas2BlockKind::Loop, {1}, 0, {{0, 0}, {0, 2}}}};
    ASSERT_TRUE(writer.AddSequence("DEFAULT", blocks));
    // A sequence with no blocks is still valid: it keeps its index and name and has zero steps.
    ASSERT_TRUE(writer.AddSequence("EMPTY", {}));

    GSI_CAnimation animation;
    const std::string path = test::WriteGas(dir, writer);
    ASSERT_TRUE(animation.Load(path));
    EXPECT_TRUE(animation.IsLoaded());
    EXPECT_EQ(animation.Path(), path);
    EXPECT_EQ(animation.Header().headerLength, kGas2HeaderMax);
    EXPECT_EQ(animation.Header().width, 100);
    EXPECT_EQ(animation.Header().height, 50);
    EXPECT_EQ(animation.Palette()[7], 0xFFFF);
    EXPECT_EQ(animation.FrameCount(), 3);

    // Extensions are stripped at the first "."; a name filling all 32
    // bytes keeps them.
    ASSERT_EQ(animation.SoundCount(), 4);
    EXPECT_EQ(animation.SoundName(0), "sfx\\board\\boing");
    EXPECT_EQ(animation.SoundName(1), "VOX\\hello");
    EXPECT_EQ(animation.SoundName(2), "a");
    EXPECT_EQ(animation.SoundName(3), "abcdefghijklmnopqrstuvwxyz012345");

    ASSERT_EQ(animation.SequenceCount(), 2);
    const GSI_Sequence& sequence = *animation.Sequence(0);
    EXPECT_STREQ(sequence.name.data(), "DEFAULT");
    // Blocks are laid end to end: {2, 0} from the play-once block, then {1} from the loop. The
    // loop's frames are stored once, and loopStart 2 marks where playing goes back to.
    EXPECT_EQ(sequence.expanded.steps, (std::vector<uint16_t>{2, 0, 1}));
    EXPECT_TRUE(sequence.expanded.loops);
    EXPECT_EQ(sequence.expanded.loopStart, 2);
    // Step 1 has a single cue, yet its list has two entries like that of step 2. The spare one
    // holds GSI_kNoSound, so code that walks the list must skip that value.
    EXPECT_EQ(std::vector<uint16_t>(sequence.SoundsOf(1).begin(), sequence.SoundsOf(1).end()),
              (std::vector<uint16_t>{3, GSI_kNoSound}));
    EXPECT_EQ(std::vector<uint16_t>(sequence.SoundsOf(2).begin(), sequence.SoundsOf(2).end()),
              (std::vector<uint16_t>{0, 2}));
    EXPECT_EQ(animation.Sequence(1)->StepCount(), 0);
    // An index equal to the count gives null rather than a fatal error, so callers can probe for a
    // sequence.
    EXPECT_EQ(animation.Sequence(2), nullptr);
    // Load reads the tables but decodes no pixels. A frame stays null until LoadFrames or
    // LoadSequence asks for it.
    EXPECT_EQ(animation.Frame(0), nullptr);
}

TEST(Animation, ShortHeaderDefaultsTheSizeAndLeavesNoPalette) {
    test::TempDir dir;
    GSI_CAnimation animation;
    // The writer gets neither a size nor a palette here, so the 640 x 480 and the zero colours
    // below are what the loader fills in by itself.
    ASSERT_TRUE(animation.Load(test::WriteGas(dir, test::WriterWithFrames(1))));
    EXPECT_EQ(animation.Header().headerLength, kGas2HeaderWithoutPalette);
    EXPECT_EQ(animation.Header().width, 640);
    EXPECT_EQ(animation.Header().height, 480);
    // The palette has all 256 entries even when the file carries none, so a lookup by any byte
    // index stays in range. The last entry is checked because it would show a short array.
    EXPECT_EQ(animation.Palette()[255], 0);
}

TEST(Animation, FindSequenceComparesTenCharacters) {
    test::TempDir dir;
    Gas2Writer writer = test::WriterWithFrames(1);
    // Lookup needs only the names, so the sequences are left empty. Their order here gives the
    // indices 0 to 3 expected below.
    for (const char* name : {"DEFAULTXYZ", "HIGHLIGHTE", "TALK", "LONGNAME123"}) {
        ASSERT_TRUE(writer.AddSequence(name, {}));
    }
    GSI_CAnimation animation;
    ASSERT_TRUE(animation.Load(test::WriteGas(dir, writer)));
    // A name that ends within ten characters must match in full, which is why "DEFAULT" misses
    // "DEFAULTXYZ" and "TAL" misses "TALK". From the eleventh character on, differences are
    // ignored: "LONGNAME129" finds "LONGNAME123" at index 3. Case counts, so "talk" finds nothing.
    const struct {
        const char* query;
        std::optional<uint16_t> index;
    } cases[] = {
        {"DEFAULT", std::nullopt}, {"DEFAULTXYZ", 0},      {"HIGHLIGHTED", 1}, {"TALK", 2},
        {"TAL", std::nullopt},     {"talk", std::nullopt}, {"LONGNAME12", 3},  {"LONGNAME129", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(animation.FindSequence(c.query), c.index);
    }
}

TEST(Animation, NotGas2IsRefusedQuietly) {
    test::TempDir dir;
    GSI_CAnimation animation;
    // A wrong signature returns false so that the caller can report it or try something else,
    // whereas damage behind a good signature is fatal. The second file is shorter than the
    // signature itself and must be refused in the same way.
    const auto fatal = test::CatchFatal([&] {
        EXPECT_FALSE(animation.Load(dir.Write("x.gas", "GAS1 and more bytes").string()));
        EXPECT_FALSE(animation.Load(dir.Write("y.gas", "GA").string()));
    });
    EXPECT_FALSE(fatal.raised);
    EXPECT_FALSE(animation.IsLoaded());
    EXPECT_EQ(animation.SequenceCount(), 0);
}

TEST(Animation, MissingFileIsFatal) {
    test::TempDir dir;
    const std::string path = (dir / "missing.gas").string();
    GSI_CAnimation animation;
    // Only the message matters, so the result of Load is dropped. The text carries the full path
    // and ends in a newline.
    const auto fatal = test::CatchFatal([&] { animation.Load(path); });
    EXPECT_EQ(fatal.text, "GSI_CAnimation::Load( " + path + " ) failed to open\n");
}

// One frame per step of "A" (2, none, 3) and "B" (0, 1) over four frames.
class FrameOperations : public ::testing::Test {
protected:
    // A is sequence 0 and B is sequence 1. They share no frames, so the pattern of decoded frames
    // tells which sequence an operation touched. Nothing is decoded yet when a test starts.
    void SetUp() override {
        Gas2Writer writer = test::WriterWithFrames(4);
        const Gas2Block a[] = {Once({2, kGas2NoFrame, 3})};
        const Gas2Block b[] = {Once({0, 1})};
        ASSERT_TRUE(writer.AddSequence("A", a));
        ASSERT_TRUE(writer.AddSequence("B", b));
        ASSERT_TRUE(m_animation.Load(test::WriteGas(m_dir, writer)));
    }

    // Gives one flag per frame in file order. Asking for a frame does not decode it, so calling
    // this between steps leaves the state under test alone.
    std::vector<bool> Decoded() const {
        std::vector<bool> decoded;
        for (uint16_t frame = 0; frame < m_animation.FrameCount(); ++frame) {
            decoded.push_back(m_animation.Frame(frame) != nullptr);
        }
        return decoded;
    }

    // Declared before the animation, so it is destroyed after it. The file has to stay on disk
    // during a test because frames are read from it on demand, not at Load.
    test::TempDir m_dir;
    GSI_CAnimation m_animation;
};

TEST_F(FrameOperations, SequencesDecodeTheFramesTheirStepsShow) {
    // The arguments are the sequence, the first step and the step to stop before. One undecoded
    // frame in the range is enough for false.
    EXPECT_FALSE(m_animation.AreFramesLoaded(0, 0, 3));
    EXPECT_TRUE(m_animation.LoadSequence("A", 1, 1)); // the no-frame step only
    EXPECT_EQ(Decoded(), (std::vector<bool>{false, false, false, false}));
    // True although nothing is decoded, since step 1 shows no frame and so has nothing missing.
    // Step 2 lies outside the range: its frame 3 is not decoded and would have made this false.
    EXPECT_TRUE(m_animation.AreFramesLoaded(0, 1, 2));

    // Sequences can be named by index as well as by name. Step 0 shows frame 2, and frame 3 of the
    // last step stays undecoded.
    EXPECT_TRUE(m_animation.LoadSequence(0, 0, 1));
    EXPECT_EQ(Decoded(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(m_animation.LoadSequence("A"));
    EXPECT_EQ(Decoded(), (std::vector<bool>{false, false, true, true}));
    // An end far past the three steps is cut to the sequence and is not counted as something
    // missing.
    EXPECT_TRUE(m_animation.AreFramesLoaded(0, 0, 99));
    EXPECT_FALSE(m_animation.AreFramesLoaded(1, 0, 2));
    // There is no sequence 7, so no frame of it can be missing and the answer is true. Loading or
    // releasing an unknown sequence returns false instead, so this call cannot be used to test
    // whether a sequence exists.
    EXPECT_TRUE(m_animation.AreFramesLoaded(7, 0, 2));

    EXPECT_FALSE(m_animation.LoadSequence(2));
    EXPECT_FALSE(m_animation.LoadSequence("C"));
    EXPECT_FALSE(m_animation.ReleaseSequence(2));
    EXPECT_FALSE(m_animation.ReleaseSequence("C"));
}

TEST_F(FrameOperations, RangesDecodeAndReleaseWhatLiesInside) {
    // The arguments are the first frame and a count. Frames 2 to 6 run past the four in the file,
    // so the result is false, yet frames 2 and 3 are decoded all the same: false does not mean
    // that nothing happened.
    EXPECT_FALSE(m_animation.LoadFrames(2, 5));
    EXPECT_EQ(Decoded(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(m_animation.LoadFrames(0, 4));
    // The raw pointer is only compared. It stays valid because the animation keeps its reference
    // until frame 1 is released below.
    CFrame* const before = m_animation.Frame(1);
    EXPECT_TRUE(m_animation.LoadFrames(1, 1));
    EXPECT_EQ(m_animation.Frame(1), before); // decoded frames stay as they are

    EXPECT_TRUE(m_animation.ReleaseFrames(1, 2));
    EXPECT_EQ(Decoded(), (std::vector<bool>{true, false, false, true}));
    // B shows frames 0 and 1, and frame 1 is already gone. Releasing a frame that is not decoded
    // is no failure.
    EXPECT_TRUE(m_animation.ReleaseSequence("B"));
    EXPECT_EQ(Decoded(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(FrameOperations, ReleasedFrameLivesWhileHeld) {
    ASSERT_TRUE(m_animation.LoadSequence(0));
    // Holding the frame adds a second reference beside the one in the animation's own entry, hence
    // the count of 2.
    WRef<CFrame> held(m_animation.Frame(3));
    EXPECT_EQ(held->UseCount(), 2);
    EXPECT_TRUE(m_animation.ReleaseSequence(0));
    // Releasing clears the animation's entry at once, even though the object lives on. Code that
    // needs the frame afterwards must use its own reference and not ask the animation again.
    EXPECT_EQ(m_animation.Frame(3), nullptr);
    EXPECT_EQ(held->UseCount(), 1);
    // The surface belongs to the frame, not to the animation, so it can still be read through the
    // last reference.
    EXPECT_EQ(held->m_surface->Width(), 4);
}

TEST(Animation, FramesAtOneOffsetShareOneDecodedFrame) {
    // A thousand offsets at one record, as a damaged file may have them.
    test::TempDir dir;
    Bytes bytes = test::WriterWithFrames(1000).Write();
    // The offset table starts right after the header, so the header length is also the table's
    // position.
    const size_t table = LoadLe32(&bytes[kGas2HeaderLengthAt]);
    for (size_t frame = 1; frame < 1000; frame += 2) {
        // Offsets count from the start of the frame data, so 0 is the record of frame 0. After the
        // loop all 500 odd entries share it, while the even entries keep their own records.
        StoreLe32(&bytes[table + 4 * frame], 0);
    }
    GSI_CAnimation animation;
    ASSERT_TRUE(animation.Load(test::WriteBytes(dir, bytes)));
    // Frames 0 and 1 now name the same record, so loading both costs the memory of one: 4 x 3
    // pixels of 2 bytes, or 24 bytes.
    ASSERT_TRUE(animation.LoadFrames(0, 2));
    const size_t one = animation.DecodedBytes();
    EXPECT_EQ(one, 4u * 3u * 2u);
    ASSERT_TRUE(animation.LoadFrames(0, 1000));
    EXPECT_EQ(animation.Frame(999), animation.Frame(0));
    // Sharing goes by offset: frame 2 has a record of its own and so gets its own object.
    EXPECT_NE(animation.Frame(2), animation.Frame(0));
    // Entries that share a decoded frame still get their own info filled in, not just the entry
    // that was decoded first.
    EXPECT_EQ(animation.FrameInfo(999).width, 4);
    // A thousand entries make 500 distinct frames: the shared one and the 499 even ones from 2 to
    // 998. That is 12,000 bytes, where counting by entry would give 24,000.
    EXPECT_EQ(animation.DecodedBytes(), 500 * one);

    // The shared frame goes with the last entry that holds it.
    ASSERT_TRUE(animation.ReleaseFrames(0, 1));
    EXPECT_EQ(animation.DecodedBytes(), 500 * one);
    // Frame 0 has already let go, so these 500 odd entries are the last holders. The total must
    // drop by one frame, not by 500, once the loop ends.
    for (size_t frame = 1; frame < 1000; frame += 2) {
        ASSERT_TRUE(animation.ReleaseFrames(uint32_t(frame), 1));
    }
    EXPECT_EQ(animation.DecodedBytes(), 499 * one);
    // No entry holds the shared frame any more, so this decodes it anew and its bytes are counted
    // again. A stale record of the offset would show up here as a missing or freed frame.
    ASSERT_TRUE(animation.LoadFrames(999, 1));
    EXPECT_EQ(animation.DecodedBytes(), 500 * one);
    ASSERT_TRUE(animation.ReleaseFrames(0, 1000));
    EXPECT_EQ(animation.DecodedBytes(), 0u);
}

TEST(Animation, StepsUpToTheBudgetLoad) {
    test::TempDir dir;
    Gas2Writer writer = test::WriterWithFrames(1);
    const uint16_t script[] = {254, 1, 65535, 0, 0};
    // The division gives 64 sequences, R0 to R63, of 65535 steps each, 4,194,240 in all. One more
    // goes over the budget, which the refusal case for R64 further down checks.
    for (size_t i = 0; i < GSI_kAnimationStepBudget / 65535; ++i) {
        writer.AddSequenceScript("R" + std::to_string(i), script);
    }
    GSI_CAnimation animation;
    ASSERT_TRUE(animation.Load(test::WriteGas(dir, writer)));
    EXPECT_EQ(animation.Sequence(63)->StepCount(), 65535);
}

TEST_F(FrameOperations, DecodingAFileThatWentIsFatal) {
    // Load has already succeeded, but decoding opens the file again by its path, so a file removed
    // in between is only noticed when a frame is wanted.
    std::filesystem::remove(m_animation.Path());
    const auto fatal = test::CatchFatal([&] { m_animation.LoadFrames(0, 1); });
    EXPECT_EQ(fatal.text, "Unable to open file for mapping\n" + m_animation.Path() + "\n");
}

// Finds a frame's record as the loader must: the base of the frame data plus the frame's entry in
// the table behind the header. Nothing is bounds-checked, so call it while the header and table
// are still intact, before the damage is applied.
size_t FrameStart(const Bytes& file, size_t frame) {
    const size_t headerLength = LoadLe32(&file[kGas2HeaderLengthAt]);
    return LoadLe32(&file[kGas2FrameDataAt]) + LoadLe32(&file[headerLength + 4 * frame]);
}

// A case breaks the file at one of two stages: write adds bad content through the writer, while
// damage changes the finished bytes. The stage that is not needed is a function that does nothing.
struct DamageCase {
    const char* name;
    std::function<void(Gas2Writer&)> write; // beside one format 5 frame and sound
    std::function<void(Bytes&)> damage;
    const char* problem; // after "GSI_CAnimation::Load( path ) "
};

TEST(Animation, DamagedFilesAreRefusedByName) {
    // The generic parameter lets this one lambda stand in for either function type, the one taking
    // a writer and the one taking bytes.
    const auto nothing = [](auto&) {};
    const DamageCase cases[] = {
        {"header too long", nothing, [](Bytes& b) { StoreLe32(&b[kGas2HeaderLengthAt], 561); },
         "has a header length of 561, not 8 to 560"},
        {"header too short", nothing, [](Bytes& b) { StoreLe32(&b[kGas2HeaderLengthAt], 7); },
         "has a header length of 7, not 8 to 560"},
        {"header past the end", nothing, [](Bytes& b) { b.resize(30); }, "ends inside its header"},
        {"frame offsets past the end", nothing,
         [](Bytes& b) { StoreLe16(&b[kGas2FrameCountAt], 60000); },
         "ends inside its frame offset table"},
        {"script block past its script",
         [](Gas2Writer& w) {
             // The block claims five frames, but the script ends after one. AddSequenceScript
             // takes the words as they are, which lets a script this broken reach the loader.
             const uint16_t script[] = {255, 5, 0, 0, 0};
             w.AddSequenceScript("BAD", script);
         },
         nothing, "sequence BAD has a script block longer than its script"},
        {"frame out of range",
         [](Gas2Writer& w) {
             // Two frames, 0 and 7. The file holds a single frame, so only index 0 is valid.
             const uint16_t script[] = {255, 2, 0, 0, 0, 7};
             w.AddSequenceScript("BAD", script);
         },
         nothing, "sequence BAD shows frame 7 of 1"},
        {"sound out of range",
         [](Gas2Writer& w) {
             // One frame with one cue, whose last word is sound 3. The file holds only the sound
             // added in the loop below, so index 0 is the only valid one.
             const uint16_t script[] = {255, 1, 0, 1, 0, 0, 3};
             w.AddSequenceScript("BAD", script);
         },
         nothing, "sequence BAD plays sound 3 of 1"},
        {"more steps than any animation needs",
         [](Gas2Writer& w) {
             // One frame repeated 65535 times, in more sequences than the budget holds.
             const uint16_t script[] = {254, 1, 65535, 0, 0};
             // The "<=" makes 65 sequences, one more than the largest set that loads. The error
             // names R64, the last, so the budget is counted over the whole animation and not per
             // sequence.
             for (size_t i = 0; i <= GSI_kAnimationStepBudget / 65535; ++i) {
                 w.AddSequenceScript("R" + std::to_string(i), script);
             }
         },
         nothing, "sequence R64 takes the animation past its budget of steps"},
        {"sound table past the end", nothing,
         [](Bytes& b) { StoreLe32(&b[kGas2SoundTableAt], 0x7FFFFFF0); },
         "has its sound table past the end of the file"},
        {"sound table cut short", nothing,
         [](Bytes& b) { b.resize(LoadLe32(&b[kGas2SoundTableAt]) + 20); },
         "ends inside its sound table"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Gas2Writer writer = test::WriterWithFrames(1);
        // Every file gets one sound, so that the sound table cases have a table to damage and the
        // message can say "of 1".
        writer.AddSound("sfx\\tick");
        c.write(writer);
        // The file is built whole and damaged afterwards, so each case differs from a valid file
        // only in its own fault.
        Bytes bytes = writer.Write();
        c.damage(bytes);
        const std::string path = test::WriteBytes(dir, bytes);
        GSI_CAnimation animation;
        const auto fatal = test::CatchFatal([&] { animation.Load(path); });
        EXPECT_EQ(fatal.text, "GSI_CAnimation::Load( " + path + " ) " + c.problem + "\n");
    }
}

TEST(Animation, DamagedFramesAreRefused) {
    // Builds a damage function that overwrites one 16-bit field in the header of frame 0. The
    // inner lambda copies both values because it is called long after this one has returned.
    const auto header = [](size_t at, uint16_t value) {
        return [=](Bytes& b) { StoreLe16(&b[FrameStart(b, 0) + at], value); };
    };
    // The frames are 4 x 3 before the damage. A width of 65535 at 3 rows and 4 bytes a pixel needs
    // 786,420 bytes, over the buffer's 614,400. A width of 8 fits the buffer but needs twice the
    // data the payload holds, so it reaches a later check.
    const struct {
        const char* name;
        Gas2Frame frame;
        std::function<void(Bytes&)> damage;
        std::string text; // after "GSI_CAnimation::LoadFrames( path ) frame 0 ", or whole
    } cases[] = {
        {"offset past the end", test::SmallFrame(5, false),
         [](Bytes& b) { StoreLe32(&b[LoadLe32(&b[kGas2HeaderLengthAt])], 0x00FFFFFF); },
         "lies past the end of the file"},
        {"header cut short", test::SmallFrame(5, false),
         [](Bytes& b) { b.resize(FrameStart(b, 0) + 20); }, "lies past the end of the file"},
        {"payload offset past the end", test::SmallFrame(5, false),
         [](Bytes& b) { StoreLe32(&b[FrameStart(b, 0) + kGas2FrameHeaderLengthAt], 5000); },
         "has its payload past the end of the file"},
        {"wrong magic", test::SmallFrame(5, false), [](Bytes& b) { b[FrameStart(b, 0)] = 'X'; },
         "=Invalid ID in load header"},
        {"unknown format", test::SmallFrame(5, false), header(kGas2FrameFormatAt, 7),
         "=Unknown Format type"},
        {"no pixels", test::SmallFrame(5, false), header(kGas2FrameWidthAt, 0), "has no pixels"},
        {"larger than the decode buffer", test::SmallFrame(1, false),
         header(kGas2FrameWidthAt, 65535), "is too large for the 614,400-byte decode buffer"},
        {"fewer pixels than its size", test::SmallFrame(5, false), header(kGas2FrameWidthAt, 8),
         "holds less data than its size needs"},
        {"raw pixels past the end",
         [] {
             // Stored unpacked, the pixels are read straight from the file, so the widened frame
             // runs past the file's end. A packed frame would fail in another check.
             Gas2Frame f = test::SmallFrame(1, false);
             f.packed = false;
             return f;
         }(),
         header(kGas2FrameWidthAt, 100), "has its payload past the end of the file"},
        {"alpha stream longer than its payload", test::SmallFrame(12, true),
         [](Bytes& b) { StoreLe32(&b[FrameStart(b, 0) + kGas2FrameHeaderSize + 4], 0x10000); },
         "has an alpha stream longer than its data"},
        {"alpha stream longer than its frame can need", test::SmallFrame(12, true),
         [](Bytes& b) {
             // A 4 x 3 frame needs at most 8 + 3 x 13 + 1 bytes of stream.
             const size_t stream = FrameStart(b, 0) + kGas2FrameHeaderSize;
             // The 64 extra bytes go in behind the stream's 8-byte header, and the length field
             // grows by the same amount. The two still agree, so the check against the data passes
             // and only the limit of 48 bytes for this size can refuse the stream.
             b.insert(b.begin() + ptrdiff_t(stream + 8), 64, uint8_t('x'));
             StoreLe32(&b[stream + 4], LoadLe32(&b[stream + 4]) + 64);
         },
         "has an alpha stream longer than its frame can need"},
        {"alpha stream shorter than its header", test::SmallFrame(5, true),
         [](Bytes& b) { StoreLe32(&b[FrameStart(b, 0) + kGas2FrameHeaderSize + 4], 3); },
         "has an alpha stream longer than its data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Gas2Writer writer;
        ASSERT_TRUE(writer.AddFrame(c.frame));
        Bytes bytes = writer.Write();
        c.damage(bytes);
        const std::string path = test::WriteBytes(dir, bytes);
        GSI_CAnimation animation;
        // Load must accept all of these files, because it does not look into frame records. The
        // fault appears only when the frame is decoded.
        ASSERT_TRUE(animation.Load(path));
        const auto fatal = test::CatchFatal([&] { animation.LoadFrames(0, 1); });
        // A leading "=" marks a message that names neither the method nor the frame: the text
        // comes first, then the path on a line of its own. All other texts follow the usual prefix
        // with the path and frame number.
        const std::string expected =
            c.text[0] == '=' ? c.text.substr(1) + "\n" + path
                             : "GSI_CAnimation::LoadFrames( " + path + " ) frame 0 " + c.text;
        EXPECT_EQ(fatal.text, expected + "\n");
    }
}

} // namespace
