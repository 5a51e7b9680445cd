/*
 * Builds an animation file from one file record: it looks up the drawing whose pattern fits the
 * file's name, runs it for every step of every sequence, and cuts a frame from the result. Equal
 * pictures share one frame, found through a map from picture key to frame index. Frames go to the
 * writer while drawing, the sequences that refer to them afterwards, and the finished bytes are
 * written last. A failure before that returns its text at once and leaves the target unwritten.
 */
#include "Animations.h"

#include "ClickMaps.h"
#include "SpriteFrames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <numeric>
#include <vector>

namespace datagen {

namespace {

// The pattern must cover the whole text. '*' takes any run, even an empty one, by trying each
// length in turn; '?' takes one character and '#' one digit. "ab*#" fits "abc7", with '*' taking
// the c.
bool Matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) {
        return text.empty();
    }
    if (pattern[0] == '*') {
        for (size_t skip = 0; skip <= text.size(); ++skip) {
            if (Matches(pattern.substr(1), text.substr(skip))) {
                return true;
            }
        }
        return false;
    }
    const bool one = !text.empty() && (pattern[0] == '?' || pattern[0] == text[0] ||
                                       (pattern[0] == '#' && std::isdigit(uint8_t(text[0]))));
    return one && Matches(pattern.substr(1), text.substr(1));
}

// A pattern with a '/' names the file's folder too ("bumper/scoreicon"), for
// stems that several folders share.
const AnimationKind* FindKind(const FileRecord& file) {
    const std::string stem = file.Stem();
    const std::filesystem::path folder = std::filesystem::path(file.path).parent_path().filename();
    const std::string named = folder.string() + "/" + stem;
    // The first fit wins, so the order of tables and of entries decides between overlapping
    // patterns. The result points into a table, which must therefore outlive this call.
    for (const auto tables : {HudAnimations, BoardAnimations, BoothAnimations, EventAnimations,
                              PaymentAnimations, DialogAnimations, FrontEndAnimations,
                              BumperAnimations, HeliAnimations, GolfAnimations, HouseAnimations}) {
        for (const AnimationKind& kind : tables()) {
            const bool withFolder = kind.pattern.find('/') != std::string_view::npos;
            if (Matches(kind.pattern, withFolder ? std::string_view(named) : stem)) {
                return &kind;
            }
        }
    }
    return nullptr;
}

// anchor=X,Y; "mouse" counts from the pointer's tip, "code" from where the
// drawing puts it.
void ReadAnchor(const FileRecord& file, int& x, int& y) {
    const std::string anchor = file.attributes.Text("anchor", "320,240");
    if (anchor == "mouse") {
        x = y = 0;
        return;
    }
    // "code" has no comma, so x and y keep the values they came with. from_chars likewise leaves a
    // number alone when it can't parse it, and it does not skip leading spaces.
    const size_t comma = anchor.find(',');
    if (comma != std::string::npos) {
        std::from_chars(anchor.data(), anchor.data() + comma, x);
        std::from_chars(anchor.data() + comma + 1, anchor.data() + anchor.size(), y);
    }
}

// What the decoder unpacks for a frame, which must fit its scratch buffer.
size_t UnpackedBytes(const SpriteFrame& frame, const FrameStyle& style) {
    const size_t area = size_t(frame.width) * frame.height;
    return style.format == 1 ? area * 4 : area * (2 + (style.alpha ? 1 : 0));
}

} // namespace

// Takes entry number `step` of the comma-separated "places". With "a,b", step 1 gives "b", while
// step 2 runs off the list and falls back to "place" of the sequence, then of the file.
std::string Shot::PlaceName() const {
    const std::string list = Seq().attributes.Text("places");
    std::string_view rest = list;
    for (int i = 0; !rest.empty(); ++i) {
        const size_t comma = std::min(rest.find(','), rest.size());
        if (i == step) {
            return std::string(rest.substr(0, comma));
        }
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return Seq().attributes.Text("place", file.attributes.Text("place"));
}

// Whole words must be in capitals, single letters may be in either case: "r" gives 0, but "red"
// gives -1.
int ColourOf(std::string_view name) {
    constexpr std::array<std::string_view, 4> kWords{"RED", "YELLOW", "BLUE", "GREEN"};
    for (size_t colour = 0; colour < kWords.size(); ++colour) {
        if (name == kWords[colour] ||
            (name.size() == 1 && std::toupper(uint8_t(name[0])) == kWords[colour][0])) {
            return int(colour);
        }
    }
    return -1;
}

std::string MakeAnimation(const FileRecord& file, const Context& context,
                          const std::filesystem::path& target) {
    std::string error;
    const std::optional<FrameStyle> style = StyleOf(file, error);
    if (!style) {
        return error;
    }
    const AnimationKind* kind = FindKind(file);
    if (kind == nullptr) {
        return "no drawing for animation '" + file.Stem() + "'";
    }
    Gas2Writer writer;
    if (style->palette == Gas2Palette::File) {
        // Must come before the first AddFrame, which refuses a frame on the file palette while
        // none is set.
        writer.SetPalette(HousePalette());
    }
    // Frames in sequence order (framesFirst's first), one per distinct picture.
    std::vector<size_t> order(file.sequences.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Moves entry framesFirst to the front and shifts those before it up by one: with 2, the order
    // 0 1 2 3 becomes 2 0 1 3. The file needs more than framesFirst sequences, or the range passes
    // the end.
    std::rotate(order.begin(), order.begin() + std::ptrdiff_t(kind->framesFirst),
                order.begin() + std::ptrdiff_t(kind->framesFirst + 1));
    std::vector<Gas2Block> blocks(file.sequences.size());
    std::map<std::string, uint16_t> known;
    Canvas canvas(kScreenWidth, kScreenHeight, true);
    for (const size_t sequence : order) {
        const Sequence& record = file.sequences[sequence];
        const int steps = record.attributes.Number("steps", 1);
        blocks[sequence].kind = record.attributes.Text("loop") == "loop" ? Gas2BlockKind::Loop
                                                                         : Gas2BlockKind::PlayOnce;
        for (int step = 0; step < steps; ++step) {
            Shot shot{context.manifest, file, sequence, step, steps};
            // The anchor is read before drawing, so that the drawing can still move it, and used
            // for the cut afterwards.
            ReadAnchor(file, shot.anchorX, shot.anchorY);
            canvas.Clear();
            kind->draw(canvas, shot);
            const SpriteFrame frame = CutFrame(canvas, *style, shot.anchorX, shot.anchorY);
            if (UnpackedBytes(frame, *style) > kGas2ScratchSize) {
                return record.name + " step " + std::to_string(step) +
                       " does not fit the decoder's buffer";
            }
            // The 0 is a placeholder, replaced once the writer has given the index. If it refuses
            // the frame, the function returns and the entry goes unused.
            auto [entry, fresh] = known.try_emplace(frame.Key(), uint16_t(0));
            if (fresh) {
                const std::optional<uint16_t> index = writer.AddFrame(frame.Frame(*style));
                if (!index) {
                    return writer.Error();
                }
                entry->second = *index;
            }
            blocks[sequence].frames.push_back(entry->second);
        }
    }
    // Sequences are added in the record's order, whatever order they were drawn in, because blocks
    // are indexed by sequence.
    for (size_t sequence = 0; sequence < blocks.size(); ++sequence) {
        if (!writer.AddSequence(file.sequences[sequence].name, {&blocks[sequence], 1})) {
            return writer.Error();
        }
    }
    return WriteFile(target, writer.Write());
}

} // namespace datagen
