// The manifest: its reader's errors, and the repository's manifest against
// the asset manifests' file lists, the step counts it requires and the speech lines.
#include "Manifest.h"

#include "RepositoryManifest.h"
#include "Speech.h"
#include "activities/bumper/BumperRules.h"
#include "activities/golf/GolfRules.h"
#include "activities/heli/HeliRules.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using datagen::Manifest;

using test::RepositoryManifest;

// The four numbers of a place are edges, not a position and a size: "1 2 30 40" has its right edge
// at 30, not 31. The quoted label keeps its space, and the indented area and seq lines belong to
// the file record above them.
TEST(Manifest, ReadsPlacesFilesAreasAndSequences) {
    std::string error;
    const auto manifest = Manifest::Parse("place a.b 1 2 30 40 label=\"Two words\" # note\n"
                                          "map x/y.png\n"
                                          "  area 7 a.b\n"
                                          "anim x/z.gas anchor=320,240\n"
                                          "  seq DEFAULT steps=4 min=2 loop=end\n",
                                          error);
    ASSERT_TRUE(manifest) << error;
    const datagen::Place* place = manifest->FindPlace("a.b");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rect.right, 30);
    EXPECT_EQ(place->attributes.Text("label"), "Two words");
    ASSERT_EQ(manifest->Files().size(), 2u);
    EXPECT_EQ(manifest->Files()[0].areas[0].value, 7);
    EXPECT_EQ(manifest->Files()[1].sequences[0].attributes.Number("steps"), 4);
    EXPECT_EQ(manifest->Files()[1].Stem(), "z");
}

// Each text breaks one rule, and a part of the message is enough to match. Paths that differ in
// case alone count as duplicates, and a place whose left and right edges are both 10 is empty.
// Area 300 also names an undefined place, yet the message must mention the range.
TEST(Manifest, RefusesMalformedTextNamingTheLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"picture a.png\n", "line 1: unknown record"},
        {"image a.png\n  area 1 p\n", "line 2: 'area' does not belong"},
        {"map a.png\n  area 1 nowhere\n", "unknown place nowhere"},
        {"map a.png\n  area 300 p\n", "area value must be 1..255"},
        {"image A/b.png\nimage a/B.png\n", "a/B.png listed twice"},
        {"image a.png what=\"open\n", "unclosed quote"},
        {"place p 10 10 10 20\n", "place p is empty"},
        {"  seq DEFAULT\n", "before any file record"},
        {"anim a.gas\n", "has no sequence"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Manifest::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave " << error;
    }
}

// The asset manifests, kept beside the checkout; a clone alone has none.
std::filesystem::path BoardManifest() {
    return test::SharedDir() / "assets/board.md";
}
std::filesystem::path ActivitiesManifest() {
    return test::SharedDir() / "assets/activities.md";
}

// Every path of the board manifest's flat list (Appendix B), written in backticks.
std::set<std::string> BoardFileList() {
    const std::string text = test::ReadFileBytes(BoardManifest());
    const size_t start = text.find("## Appendix B.");
    // The search for the end begins at the appendix heading, so an earlier mention of B.9 can't
    // cut the list short. If the end marker is absent, the count wraps to a huge value and substr
    // takes the rest of the text; if the appendix heading is absent, substr throws and the test
    // fails.
    const size_t end = text.find("### B.9", start);
    const std::string list = text.substr(start, end - start);
    std::set<std::string> paths;
    // A path counts if it starts with one of the four folders or is one of the two named root
    // files; other words in backticks are passed over.
    const std::regex path("`((?:data|SFX|VOX|fmv)/[^`]+|trie\\.dat|autorun\\.inf)`");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), path);
         it != std::sregex_iterator(); ++it) {
        // Group 1 is the path without its backticks. The set folds a path that is written twice
        // into one.
        paths.insert((*it)[1]);
    }
    return paths;
}

// The quoted paths of the activities manifest's checklist (Appendix B), by
// the paragraph they are listed in ("Shared", "Music", "Bumper cars", ...).
std::map<std::string, std::set<std::string>> ActivityFileLists() {
    const std::string text = test::ReadFileBytes(ActivitiesManifest());
    // The inner search finds the appendix heading first, so the sentence that opens the checklist
    // is looked for from there on and not matched in earlier text.
    const size_t start = text.find("Every path, exactly as written:", text.find("## Appendix B."));
    const size_t end = text.find("## Appendix C.", start);
    std::istringstream list(text.substr(start, end - start));
    std::map<std::string, std::set<std::string>> paragraphs;
    const std::regex path("\"((?:data|SFX)/[^\"]+)\"");
    std::string paragraph;
    for (std::string line; std::getline(list, line);) {
        if (line.empty()) {
            // A blank line ends a paragraph; clearing the name makes the next line with text
            // supply a new one.
            paragraph.clear();
            continue;
        }
        if (paragraph.empty()) {
            // The first line of a paragraph names it, up to the colon: "Music: ..." is filed under
            // "Music". Without a colon the whole line becomes the name. That same line is still
            // searched for paths below.
            paragraph = line.substr(0, line.find(':'));
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), path);
             it != std::sregex_iterator(); ++it) {
            // A paragraph gets an entry once a path is found in it, so one with no quoted paths is
            // absent from the map, not present with an empty set.
            paragraphs[paragraph].insert((*it)[1]);
        }
    }
    return paragraphs;
}

// The paths are kept with their case as written, since they are compared exactly with the asset
// manifests' lists.
std::set<std::string> ListedPaths() {
    std::set<std::string> listed;
    for (const auto& file : RepositoryManifest().Files()) {
        if (file.attributes.Text("origin") != "port") { // the port's own files are extra
            listed.insert(file.path);
        }
    }
    return listed;
}

// Returns what is in the first set and not in the second, so swapping the arguments turns
// "missing" into "extra". set_difference needs both ranges sorted the same way, which std::set
// ensures.
std::vector<std::string> Missing(const std::set<std::string>& expected,
                                 const std::set<std::string>& listed) {
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    return missing;
}

// Two comparisons with different strictness: each board file must be listed, while activity files
// are merely allowed here. The next test requires those of the activities it names.
TEST(Manifest, ListsTheBoardFilesAndOnlyTheAssetManifestsFiles) {
    for (const auto& manifest : {BoardManifest(), ActivitiesManifest()}) {
        if (!std::filesystem::exists(manifest)) {
            GTEST_SKIP() << "no asset manifest to compare with: " << manifest.string()
                         << " is absent";
        }
    }
    std::set<std::string> known = BoardFileList();
    ASSERT_FALSE(known.empty());
    const std::set<std::string> listed = ListedPaths();
    // This has to run before the activity paths are added to known; afterwards it would demand the
    // files of every activity in the checklist.
    const std::vector<std::string> missing = Missing(known, listed);
    // front() on an empty vector would be undefined, but the streamed message is evaluated only
    // when the expectation fails, and then there is at least one entry.
    EXPECT_TRUE(missing.empty()) << "first missing: " << missing.front();
    for (const auto& [paragraph, paths] : ActivityFileLists()) {
        known.insert(paths.begin(), paths.end());
    }
    const std::vector<std::string> extra = Missing(listed, known);
    EXPECT_TRUE(extra.empty()) << "first extra: " << extra.front();
}

// The activities whose files the data set holds, each with every one of them.
TEST(Manifest, ListsEveryFileOfTheActivitiesItHolds) {
    if (!std::filesystem::exists(ActivitiesManifest())) {
        GTEST_SKIP() << "no activities manifest to compare with";
    }
    const auto lists = ActivityFileLists();
    const std::set<std::string> listed = ListedPaths();
    for (const char* paragraph :
         {"Shared", "Bumper cars", "Helicopter", "Mini golf", "Haunted house"}) {
        // Stops the test with the paragraph's name if the checklist has no such heading; lists.at
        // below would otherwise throw.
        ASSERT_TRUE(lists.count(paragraph)) << paragraph;
        const std::vector<std::string> missing = Missing(lists.at(paragraph), listed);
        EXPECT_TRUE(missing.empty()) << paragraph << ": first missing " << missing.front();
    }
    // The "Music" paragraph is not among those required above, so the four activities' tracks are
    // checked one by one.
    EXPECT_TRUE(listed.count("SFX/music/bumpers1s.wav"));
    EXPECT_TRUE(listed.count("SFX/music/helic1s.wav"));
    EXPECT_TRUE(listed.count("SFX/music/golf1s.wav"));
    EXPECT_TRUE(listed.count("SFX/music/haunt1s.wav"));
}

// The splats are drawn over the zones where the game spins or slows the car.
TEST(Manifest, BumperSplatsLieOverTheGamesZones) {
    for (size_t k = 0; k < bumper::kSplatZones.size(); ++k) {
        const bumper::SplatZone& zone = bumper::kSplatZones[k];
        // Picture numbers run from 1 to 5 and start again every five zones: zone 0 takes number 1,
        // zone 4 number 5 and zone 5 number 1 again. Reordering kSplatZones therefore changes
        // which place each zone is compared with.
        const std::string name =
            std::string(zone.ice ? "bumper.ice" : "bumper.floss") + std::to_string(k % 5 + 1);
        const datagen::Rect& place = RepositoryManifest().At(name);
        // The stretch widens the zone sideways only. A radius of 40 with a stretch of 1.5 reaches
        // 60 to each side of the centre but still 40 up and down, so the place must be 120 by 80.
        const int across = int(std::lround(zone.radius * zone.stretch));
        EXPECT_EQ(place, (datagen::Rect{zone.x - across, zone.y - zone.radius, zone.x + across,
                                        zone.y + zone.radius}))
            << name;
    }
}

// The backdrop's lane bands lie on the hull lines the tugs sail.
TEST(Manifest, HelicopterLanesLieOnTheGamesHullLines) {
    // Lane names count from 0, the same index as kLaneY, so adding a lane to the game needs a
    // matching heli.lane place in the manifest.
    for (int lane = 0; lane < heli::kLanes; ++lane) {
        const datagen::Place* place =
            RepositoryManifest().FindPlace("heli.lane" + std::to_string(lane));
        ASSERT_NE(place, nullptr) << lane;
        EXPECT_EQ(place->attributes.Number("y"), heli::kLaneY[size_t(lane)]) << lane;
    }
}

// Checks the sequences of every file in the manifest. A sequence without "min" must have at least
// one step, one marked "exact" must have 50 whatever the mark's value, and a name may be at most
// 10 characters long.
TEST(Manifest, SequencesHaveTheStepsTheGameNeeds) {
    for (const auto& file : RepositoryManifest().Files()) {
        for (const auto& sequence : file.sequences) {
            const int steps = sequence.attributes.Number("steps");
            EXPECT_GE(steps, sequence.attributes.Number("min", 1)) << file.path;
            if (sequence.attributes.Has("exact")) {
                EXPECT_EQ(steps, 50) << file.path << " " << sequence.name;
            }
            EXPECT_LE(sequence.name.size(), 10u) << file.path;
            for (const char* key : {"place", "places"}) {
                // Both keys are split at commas, so "a,b" looks up a and b. Spaces are not trimmed
                // and would become part of the name. An empty text gives no names and so no check.
                std::istringstream names(sequence.attributes.Text(key));
                for (std::string name; std::getline(names, name, ',');) {
                    EXPECT_NE(RepositoryManifest().FindPlace(name), nullptr)
                        << file.path << " " << name;
                }
            }
        }
    }
}

// The check goes one way: a speech file's stem must be a name in the table, while a line with no
// speech file passes.
TEST(Manifest, EverySpeechFileHasItsLine) {
    std::string error;
    const auto lines = datagen::ParseSpeechLines(
        test::ReadFileBytes(std::filesystem::path(TYKELET_DATAGEN_SOURCES) /
                            "speech/USEnglish.tsv"),
        error);
    ASSERT_TRUE(lines) << error;
    for (const auto& file : RepositoryManifest().Files()) {
        if (file.kind == "speech") {
            EXPECT_TRUE(lines->count(file.Stem())) << file.Stem();
        }
    }
}

// The good text shows that comment rows are skipped and both line endings are taken. The bad ones
// have no tab, no name, no text, and the same name twice.
TEST(Manifest, SpeechRowsMustBeNameTabText) {
    std::string error;
    EXPECT_TRUE(datagen::ParseSpeechLines("# comment\nA\tHello.\r\nB\tBye.\n", error));
    for (const char* bad : {"A Hello\n", "\tHello\n", "A\t\n", "A\tHi\nA\tHo\n"}) {
        EXPECT_FALSE(datagen::ParseSpeechLines(bad, error)) << bad;
    }
}

} // namespace

namespace {

// The arrow on the tee points at 30 degrees a target, clockwise from the
// top, so the golf targets stand round the tee on that ellipse, obstacles
// and flags taking turns.
TEST(Manifest, GolfTargetsStandWhereTheArrowPoints) {
    const datagen::Place* tee = RepositoryManifest().FindPlace("golf.tee");
    ASSERT_NE(tee, nullptr);
    const int x = tee->attributes.Number("x");
    const int y = tee->attributes.Number("y");
    for (int t = 0; t < golf::kTargets; ++t) {
        // The number has two digits, so target 3 is golf.t03 and target 10 is golf.t10; this form
        // holds up to 99.
        const std::string name = std::string("golf.t") + char('0' + t / 10) + char('0' + t % 10);
        const datagen::Place* target = RepositoryManifest().FindPlace(name);
        ASSERT_NE(target, nullptr) << name;
        // A twelfth of a turn in radians for each target, with target 0 straight above the tee.
        const double angle = t * M_PI / 6;
        // Sine goes with x and cosine with y because the angle is measured from the top, and y is
        // subtracted because it grows downwards. Target 1 stands at x + 100, y - 130 (150 * 0.866
        // rounded), and target 3 at x + 200 on the tee's own height.
        EXPECT_EQ(target->attributes.Number("x"), x + int(std::lround(200 * std::sin(angle))))
            << name;
        EXPECT_EQ(target->attributes.Number("y"), y - int(std::lround(150 * std::cos(angle))))
            << name;
        EXPECT_EQ(target->attributes.Text("kind"), golf::IsObstacle(t) ? "obstacle" : "flag")
            << name;
    }
}

} // namespace
