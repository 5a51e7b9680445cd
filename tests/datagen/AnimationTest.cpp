// The generated animations read back with the game's own reader: every
// sequence in manifest order with its step count, every frame decoded in the
// payload format the manifest names, frames where the game counts them, and
// sprites lying on the places their click areas and squares take.
#include "GSI/Animation.h"

#include "Animations.h"
#include "GSI/Frame.h"
#include "GSI/dd/DDSurface.h"
#include "SpriteFrames.h"
#include "activities/heli/HeliRules.h"
#include "activities/house/HouseRules.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using datagen::FileRecord;
using datagen::Manifest;

const Manifest& TheManifest() {
    static const Manifest manifest = [] {
        std::string error;
        auto loaded = Manifest::Load(fs::path(TYKELET_DATAGEN_SOURCES) / "manifest", error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : Manifest();
    }();
    return manifest;
}

const FileRecord* Record(std::string_view stem) {
    for (const FileRecord& file : TheManifest().Files()) {
        if (file.kind == "anim" && file.Stem() == stem) {
            return &file;
        }
    }
    return nullptr;
}

// Without the built data set (sanitizer builds skip it), a file of each
// frame style and those the checks below name are made here, when first asked for.
const char* const kSubset[] = {
    "mainvela",  "walnums",    "actclock", "mouseptr",    "redcar",      "rtrain",    "rtraindice",
    "ra-roller", "d_quit_hi",  "yself",    "booth_in_01", "dbooth_grp1", "w_r_1_fly", "w_r_1_note",
    "s_redcar",  "rollouts",   "exit",     "wallets",     "dicespin",    "ps_sign",   "savegame",
    "car",       "andycar",    "sandycar", "balloonb",    "balloonp",    "ice1",      "floss4",
    "andythrow", "sandythrow", "pump",     "lights_lev2", "scoreicon",
};

class Generated : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_built = fs::exists(fs::path(TYKELET_DATA_DIR) / "datagen.stamp");
        if (s_built) {
            for (const FileRecord& file : TheManifest().Files()) {
                if (file.kind == "anim") {
                    s_files.push_back(&file);
                }
            }
            return;
        }
        s_scratch = new test::TempDir;
        for (const char* stem : kSubset) {
            s_files.push_back(Record(stem));
            ASSERT_NE(s_files.back(), nullptr) << stem;
        }
    }
    static void TearDownTestSuite() {
        delete s_scratch;
        s_scratch = nullptr;
        s_files.clear();
    }

    // The file loaded with every frame decoded.
    static std::unique_ptr<GSI_CAnimation> Load(const FileRecord& file) {
        const fs::path path =
            (s_built ? fs::path(TYKELET_DATA_DIR) / "cd" : s_scratch->Path()) / file.path;
        if (!s_built && !fs::exists(path)) {
            const datagen::Context context{TheManifest(), TYKELET_DATAGEN_SOURCES};
            EXPECT_EQ(datagen::MakeAnimation(file, context, path), "") << file.path;
        }
        auto animation = std::make_unique<GSI_CAnimation>();
        EXPECT_TRUE(animation->Load(path.string())) << file.path;
        EXPECT_TRUE(animation->LoadFrames(0, animation->FrameCount())) << file.path;
        return animation;
    }
    static const FileRecord* Find(std::string_view stem) {
        const auto found =
            std::find_if(s_files.begin(), s_files.end(),
                         [&](const FileRecord* file) { return file->Stem() == stem; });
        return found == s_files.end() ? nullptr : *found;
    }

    static const FileRecord* FindPath(std::string_view path) {
        const auto found = std::find_if(s_files.begin(), s_files.end(),
                                        [&](const FileRecord* file) { return file->path == path; });
        return found == s_files.end() ? nullptr : *found;
    }

    // The screen rectangle frame shows, for a sprite at (x, y).
    static datagen::Rect Shown(const GSI_CAnimation& animation, uint16_t frame, int x = 320,
                               int y = 240) {
        const GSI_FrameInfo& info = animation.FrameInfo(frame);
        const int left = x + info.xOffsetA + info.xOffsetB;
        const int top = y + info.yOffsetA + info.yOffsetB;
        return {left, top, left + info.width, top + info.height};
    }

    // A decoded frame's pixels, row after row; empty when it has no surface.
    static std::vector<uint16_t> FramePixels(const GSI_CAnimation& animation, uint16_t frame) {
        const CFrame* decoded = animation.Frame(frame);
        if (decoded == nullptr || !decoded->m_surface) {
            return {};
        }
        platform::Surface& surface = *decoded->m_surface;
        const GSI_CLockedSurface lock(surface);
        std::vector<uint16_t> pixels;
        for (int32_t y = 0; lock.Ok() && y < surface.Height(); ++y) {
            pixels.insert(pixels.end(), lock.Row(y), lock.Row(y) + surface.Width());
        }
        return pixels;
    }

    static inline std::vector<const FileRecord*> s_files;
    static inline bool s_built = false;
    static inline test::TempDir* s_scratch = nullptr;
};

TEST_F(Generated, EverySequenceAndFrameReadsBackAsTheManifestSays) {
    for (const FileRecord* file : s_files) {
        std::string error;
        const auto style = datagen::StyleOf(*file, error);
        ASSERT_TRUE(style) << error;
        const auto animation = Load(*file);
        ASSERT_EQ(animation->SequenceCount(), file->sequences.size()) << file->path;
        for (size_t i = 0; i < file->sequences.size(); ++i) {
            const datagen::Sequence& expected = file->sequences[i];
            const GSI_Sequence& sequence = *animation->Sequence(uint32_t(i));
            EXPECT_EQ(std::string(sequence.name.data()), expected.name) << file->path;
            EXPECT_EQ(animation->FindSequence(expected.name), i)
                << file->path << " " << expected.name;
            EXPECT_EQ(sequence.StepCount(), expected.attributes.Number("steps"))
                << file->path << " " << expected.name;
            EXPECT_EQ(sequence.expanded.loops, expected.attributes.Text("loop") == "loop")
                << file->path << " " << expected.name;
        }
        EXPECT_EQ(animation->SoundCount(), 0) << file->path;
        const bool screenAnchored = file->attributes.Text("anchor") == "320,240";
        for (uint16_t frame = 0; frame < animation->FrameCount(); ++frame) {
            const GSI_FrameInfo& info = animation->FrameInfo(frame);
            EXPECT_EQ(info.format, style->format) << file->path;
            EXPECT_EQ(info.alpha, style->alpha) << file->path;
            EXPECT_NE(animation->Frame(frame), nullptr) << file->path;
            if (screenAnchored) {
                const datagen::Rect shown = Shown(*animation, frame);
                EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= 640 &&
                            shown.bottom <= 480)
                    << file->path << " frame " << frame;
            }
        }
    }
}

// Where the game reads a frame number rather than a step, both agree.
TEST_F(Generated, FramesStandWhereTheGameCountsThem) {
    const struct {
        const char* stem;
        const char* sequence;
        int firstFrame; // step k shows frame firstFrame + k
        int steps;      // for the first steps
    } cases[] = {
        {"redcar", "START", 0, 1},   {"redcar", "QUAD1", 0, 50},  {"redcar", "QUAD4", 150, 50},
        {"booth_in_01", "1", 0, 19}, {"booth_in_01", "4", 0, 19}, {"rtrain", "DICE", 0, 8},
    };
    for (const auto& c : cases) {
        const FileRecord* file = Find(c.stem);
        ASSERT_NE(file, nullptr) << c.stem;
        const auto animation = Load(*file);
        const GSI_Sequence& sequence = *animation->Sequence(*animation->FindSequence(c.sequence));
        for (int step = 0; step < c.steps; ++step) {
            EXPECT_EQ(sequence.expanded.steps[size_t(step)], c.firstFrame + step)
                << c.stem << " " << c.sequence << " step " << step;
        }
    }
}

bool Inside(const datagen::Rect& inner, const datagen::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Sprites the player clicks or reads lie on their places.
TEST_F(Generated, SpritesLieOnTheirPlaces) {
    const Manifest& manifest = TheManifest();
    constexpr int kGlow = 8; // a lit sign's glow rings it 4 px out, and spreads 4 more
    const struct {
        const char* stem;
        const char* sequence;
        int step; // -1: every step
        const char* place;
        int halo; // how far a highlight's glow may reach beyond the place
    } cases[] = {
        {"mainvela", "DEFAULT", -1, "hud.presenter", 0},
        {"mainvela", "HIGHLIGHT", -1, "hud.presenter", 0},
        {"mainvela", "LOOP", -1, "hud.presenter", 0},
        {"wallets", "BLUWAL", -1, "hud.wallet_b", 0},
        {"exit", "ACTIVITY", -1, "hud.exit", 0},
        {"dicespin", "DICE4", 7, "board.die", 0},
        {"ra-roller", "DEFAULT", -1, "board.ride04", 0},
        {"s_redcar", "TAKEN", 2, "select.place2", 0},
        {"s_redcar", "PARKED", -1, "select.parked_r", 0},
        {"s_redcar", "PARKED_HI", -1, "select.parked_r", kGlow},
        {"s_redcar", "TAKEN_HI", 0, "select.place0", kGlow},
        {"ps_sign", "EXIT", 0, "select.sign", 0},
        {"ps_sign", "EXIT", 1, "select.sign", kGlow},
        {"ps_sign", "BACK", 0, "select.sign", 0},
        {"savegame", "DEFAULT", 0, "newsaved.new", kGlow},
        {"savegame", "DEFAULT", 1, "newsaved.saved", kGlow},
        {"w_r_1_note", "DEFAULT", 0, "notes.r1", 0},
        {"rollouts", "DEFAULT", 5, "board.panel", 0},
        {"andythrow", "DEFAULT", -1, "bumper.ravi", 0},
        {"andythrow", "BACK", -1, "bumper.ravi", 0},
        {"sandythrow", "DEFAULT", -1, "bumper.rerur", 0},
        {"sandythrow", "BACK", -1, "bumper.rerur", 0},
        {"pump", "DEFAULT", -1, "bumper.pump", 0},
        {"lights_lev2", "FLASH", -1, "bumper.lights", 0},
        {"scoreicon", "DEFAULT", -1, "hud.scoreicon", 0},
    };
    for (const auto& c : cases) {
        const FileRecord* file = Find(c.stem);
        ASSERT_NE(file, nullptr) << c.stem;
        const auto animation = Load(*file);
        const GSI_Sequence& sequence = *animation->Sequence(*animation->FindSequence(c.sequence));
        const bool panel = std::string_view(c.stem) == "rollouts";
        for (int step = 0; step < sequence.StepCount(); ++step) {
            if (c.step < 0 || c.step == step) {
                const datagen::Rect shown = Shown(*animation, sequence.expanded.steps[size_t(step)],
                                                  panel ? 330 : 320, panel ? 250 : 240);
                const datagen::Rect& place = manifest.At(c.place);
                EXPECT_TRUE(Inside(shown, {place.left - c.halo, place.top - c.halo,
                                           place.right + c.halo, place.bottom + c.halo}))
                    << c.stem << " " << c.sequence << " step " << step << " at " << shown.left
                    << "," << shown.top << "," << shown.right << "," << shown.bottom;
            }
        }
    }
    // Each colour's car on every square stays inside it, so two cars on one square both show.
    const auto car = Load(*Find("redcar"));
    for (const datagen::Place* square : manifest.PlacesStartingWith("board.sq")) {
        const int path = square->attributes.Number("path");
        const GSI_Sequence& side = *car->Sequence(uint32_t(path / 50 + 1));
        EXPECT_TRUE(Inside(Shown(*car, side.expanded.steps[size_t(path % 50)]), square->rect))
            << square->name;
    }
}

// The bumper cars are kept inside the arena and sorted for drawing by their
// frames' boxes, so every car and balloon frame is exactly its box about the
// anchor, whatever it shows; a splat ends lying exactly over its zone.
TEST_F(Generated, BumperFramesAreTheirBoxes) {
    const Manifest& manifest = TheManifest();
    const struct {
        const char* stem;
        const char* place;
        int steps; // of sequence 0
        bool everyStep;
    } cases[] = {
        {"car", "bumper.car", 64, true},         {"andycar", "bumper.car", 64, true},
        {"sandycar", "bumper.car", 64, true},    {"balloonb", "bumper.balloon", 6, true},
        {"balloonp", "bumper.balloon", 6, true}, {"ice1", "bumper.ice1", 10, false},
        {"floss4", "bumper.floss4", 10, false},
    };
    for (const auto& c : cases) {
        const FileRecord* file = Find(c.stem);
        ASSERT_NE(file, nullptr) << c.stem;
        const auto animation = Load(*file);
        const datagen::Rect& place = manifest.At(c.place);
        ASSERT_EQ(animation->Sequence(0)->StepCount(), c.steps) << c.stem;
        for (uint32_t index = 0; index < animation->SequenceCount(); ++index) {
            const GSI_Sequence& sequence = *animation->Sequence(index);
            for (int step = c.everyStep ? 0 : sequence.StepCount() - 1; step < sequence.StepCount();
                 ++step) {
                const datagen::Rect shown =
                    Shown(*animation, sequence.expanded.steps[size_t(step)]);
                EXPECT_TRUE(shown == place)
                    << c.stem << " sequence " << index << " step " << step << " at " << shown.left
                    << "," << shown.top << "," << shown.right << "," << shown.bottom;
            }
        }
    }
}

// A child tells the cars apart by colour: no two of them are drawn alike.
TEST_F(Generated, TheThreeBumperCarsAreDrawnDifferently) {
    std::set<std::vector<uint16_t>> looks;
    for (const char* stem : {"car", "andycar", "sandycar"}) {
        const FileRecord* file = Find(stem);
        ASSERT_NE(file, nullptr) << stem;
        const auto animation = Load(*file);
        const std::vector<uint16_t> pixels = FramePixels(*animation, 0);
        ASSERT_FALSE(pixels.empty()) << stem;
        looks.insert(pixels);
    }
    EXPECT_EQ(looks.size(), 3u);
}

// The helicopter's hook catches, its tugs sail off and sort for drawing and
// its sacks are caught by their frames' boxes: every step of every sequence
// is exactly the box the manifest gives it, whatever it shows.
TEST_F(Generated, HelicopterFramesAreTheirBoxes) {
    const Manifest& manifest = TheManifest();
    for (const char* stem : {"heli", "prop", "chain", "hook", "hookup", "shadow", "tug", "bag",
                             "sink", "ravi", "bag-score"}) {
        const FileRecord* file = Find(stem);
        ASSERT_NE(file, nullptr) << stem;
        const auto animation = Load(*file);
        for (uint32_t index = 0; index < animation->SequenceCount(); ++index) {
            const GSI_Sequence& sequence = *animation->Sequence(index);
            for (int step = 0; step < sequence.StepCount(); ++step) {
                const datagen::Shot shot{manifest, *file, index, step, sequence.StepCount()};
                const datagen::Rect shown =
                    Shown(*animation, sequence.expanded.steps[size_t(step)]);
                EXPECT_TRUE(shown == shot.Where())
                    << stem << " sequence " << index << " step " << step << " at " << shown.left
                    << "," << shown.top << "," << shown.right << "," << shown.bottom;
            }
        }
    }
    // The hook down catches with its lower left 20 by 24.
    const datagen::Rect& down = manifest.At("heli.hook5");
    EXPECT_EQ(heli::HookBox({down.left, down.top, down.right, down.bottom}),
              (heli::Box{310, 256, 330, 280}));
}

} // namespace

namespace {

// The mini golf's dial turns by whole targets, and so does the last level's
// in each half; every ball ends at its target's hole, or bounces off the
// cross barring it, whose frames always hold the whole cross.
TEST_F(Generated, GolfDialsStepByTargetsAndEveryBallEndsAtItsHole) {
    if (!s_built) {
        GTEST_SKIP() << "the mini golf's files are checked on the whole data set";
    }
    const Manifest& manifest = TheManifest();
    const datagen::Rect& dial = manifest.At("golf.dial");
    int dials = 0;
    for (const FileRecord* file : s_files) {
        if (file->path.rfind("data/gfx/golf/", 0) != 0 || file->Stem() == "scoreicon") {
            continue;
        }
        const auto animation = Load(*file);
        const GSI_Sequence& first = *animation->Sequence(0);
        if (file->Stem() == "turn") {
            ++dials;
            const bool last = file->path.find("level3") != std::string::npos;
            EXPECT_EQ(first.StepCount() % (last ? 24 : 12), 0) << file->path;
            for (const uint16_t frame : first.expanded.steps) {
                EXPECT_TRUE(Shown(*animation, frame) == dial) << file->path;
            }
            continue;
        }
        if (file->Stem() == "putter") {
            ASSERT_TRUE(animation->FindSequence("RECOIL")) << file->path;
            continue;
        }
        const datagen::Place* target = manifest.FindPlace(file->attributes.Text("place"));
        ASSERT_NE(target, nullptr) << file->path;
        const int x = target->attributes.Number("x");
        const int y = target->attributes.Number("y");
        const std::optional<uint16_t> play = animation->FindSequence("PLAY");
        ASSERT_TRUE(play) << file->path;
        const GSI_Sequence& shot = *animation->Sequence(*play);
        ASSERT_EQ(shot.StepCount(), 16) << file->path;
        const bool blocked = file->path.find("/level3/") != std::string::npos;
        const datagen::Rect cross{x - 16, y - 16, x + 16, y + 16};
        for (int step = 0; step < shot.StepCount(); ++step) {
            const datagen::Rect shown = Shown(*animation, shot.expanded.steps[size_t(step)]);
            if (blocked) {
                EXPECT_TRUE(Inside(cross, shown)) << file->path << " step " << step;
            } else if (step + 1 == shot.StepCount()) {
                EXPECT_TRUE(datagen::Contains(shown, x, y)) << file->path;
            }
        }
    }
    EXPECT_EQ(dials, 3);
}

// The haunted house hit-tests the hoover's nozzle, the ghosts and Ravi and
// Rerur by their frames' boxes, places a ghost where its appearing swirl
// ends and where its passage through a wall ends, and swings each door
// about its hinge: every such frame is exactly the box the game relies on.
TEST_F(Generated, HouseFramesAreTheirBoxes) {
    const Manifest& manifest = TheManifest();
    const auto load = [&](const std::string& path) -> std::unique_ptr<GSI_CAnimation> {
        const FileRecord* file = FindPath(path);
        return file == nullptr ? nullptr : Load(*file);
    };
    const auto centre = [](const datagen::Rect& r) {
        return std::pair<int, int>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    for (const char* folder : {"data/gfx/house/level1/", "data/gfx/house/level2/"}) {
        const std::string level = folder;
        const auto nozzle = load(level + "hoovercol.gas");
        const auto hoover = load(level + "hoover.gas");
        if (!nozzle || !hoover) {
            GTEST_SKIP() << "the haunted house is not in this data set";
        }
        const int steps = hoover->Sequence(0)->StepCount();
        ASSERT_EQ(hoover->Sequence(1)->StepCount(), steps) << level;
        ASSERT_EQ(nozzle->Sequence(0)->StepCount(), steps) << level;
        for (int k = 0; k < steps; ++k) {
            EXPECT_EQ(Shown(*nozzle, nozzle->Sequence(0)->expanded.steps[size_t(k)]),
                      manifest.At("house.nozzle" + std::to_string(k)))
                << level << " nozzle " << k;
            EXPECT_EQ(Shown(*hoover, hoover->Sequence(1)->expanded.steps[size_t(k)]),
                      manifest.At("house.hoover"))
                << level << " hoover " << k;
        }
        const auto ghostBox = load(level + "ghostcol.gas");
        ASSERT_NE(ghostBox, nullptr);
        EXPECT_EQ(Shown(*ghostBox, ghostBox->Sequence(0)->expanded.steps[0]),
                  manifest.At("house.ghostcol"));
        // A ghost comes out centred on its spot.
        const auto generate = load(level + "generate.gas");
        const auto& spots = house::MapOf(level.find("level1") != std::string::npos ? 0 : 1).entries;
        for (size_t spot = 0; spot < spots.size(); ++spot) {
            const GSI_Sequence& sequence = *generate->Sequence(uint32_t(spot + 1));
            const auto [x, y] = centre(Shown(*generate, sequence.expanded.steps.back()));
            EXPECT_NEAR(x, spots[spot].x, 2) << level << " spot " << spot;
            EXPECT_NEAR(y, spots[spot].y, 3) << level << " spot " << spot;
        }
    }
    // A ghost passing through a wall ends where the game puts it back.
    const auto leave = load("data/gfx/house/level2/ghostxit.gas");
    ASSERT_NE(leave, nullptr);
    for (int32_t state = 6; state <= 9; ++state) {
        const GSI_Sequence& sequence = *leave->Sequence(uint32_t(state - 6));
        const house::IPoint offset = house::PassageOffset(state);
        const auto [x, y] = centre(Shown(*leave, sequence.expanded.steps.back()));
        EXPECT_NEAR(x, 320 - offset.x, 2) << state;
        EXPECT_NEAR(y, 240 - offset.y, 3) << state;
    }
    // Every step of every door is the square about its hinge.
    const char* const doors[] = {"doorbotl", "doorbotr", "doortopl", "doortopr"};
    for (int door = 0; door < 4; ++door) {
        const auto animation = load(std::string("data/gfx/house/level2/") + doors[door] + ".gas");
        ASSERT_NE(animation, nullptr);
        for (uint32_t index = 0; index < animation->SequenceCount(); ++index) {
            for (const uint16_t frame : animation->Sequence(index)->expanded.steps) {
                EXPECT_EQ(Shown(*animation, frame),
                          manifest.At("house.door" + std::to_string(door)))
                    << doors[door] << " sequence " << index;
            }
        }
    }
}

} // namespace
