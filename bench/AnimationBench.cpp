// Frame decoding: one frame of each payload format decoded from its GAS2
// file (map, unpack, convert into a fresh surface), 640 by 480 but for the
// 32-bit format, whose payload fits the decode buffer at half that, beside a
// memcpy of the 614,400 bytes of a 640 by 480 frame; and the sprite manager's tick over
// 1000 playing sprites beside a plain loop stepping as many counters.
#include "GSI/AnimationManager.h"
#include "GSI/SpriteManager.h"
#include "Gas2Writer.h"
#include "SampleFrame.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 480;
constexpr size_t kPixels = size_t(kWidth) * kHeight;
constexpr int kSprites = 1000;

struct FormatSpec {
    uint16_t format;
    uint16_t height;
    bool alpha; // where the unpacked payload still fits the decode buffer
};

// The position in this table ties the rest together: BenchFiles writes its files in this order and
// the BM_DecodeFrame registrations pass an index into it, so index 2 means format 8. A row
// inserted in the middle shifts each registration after it.
constexpr FormatSpec kSpecs[] = {{1, kHeight / 2, true}, {5, kHeight, true},  {8, kHeight, false},
                                 {11, kHeight, true},    {12, kHeight, true}, {13, kHeight, true},
                                 {15, kHeight, false}};

// One animation file per format, written once per run into a scratch folder
// removed at exit.
class BenchFiles {
public:
    // Writes one file per row of kSpecs. The random suffix keeps runs going on at the same time
    // out of each other's folder. The first frame that can't be added ends the work with m_error
    // set and m_paths short, so Error() has to be checked before Path().
    BenchFiles()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("tykelet-bench-gas2-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_folder);
        const std::vector<uint16_t> pixels = MakeSampleFrame565(kWidth, kHeight, 3);
        std::vector<uint16_t> fewColours = pixels;
        for (uint16_t& colour : fewColours) {
            colour &= 0xE718; // top 3, 3 and 2 bits of red, green, blue: 256 colours
        }
        std::vector<uint8_t> alpha(kPixels);
        for (size_t i = 0; i < kPixels; ++i) {
            const size_t x = i % kWidth;
            // Each row has 200 transparent columns, 240 opaque ones, then the low byte of x:
            // column 440 gives 184, 511 gives 255, 512 starts again at 0 and 639 gives 127.
            alpha[i] = x < 200 ? 0 : x < 440 ? 255 : uint8_t(x);
        }
        for (const FormatSpec& layout : kSpecs) {
            Gas2Writer writer;
            Gas2Frame frame;
            frame.format = layout.format;
            frame.width = kWidth;
            frame.height = layout.height;
            const size_t area = size_t(kWidth) * layout.height;
            // Formats from 13 up get the picture cut to 256 colours, the rest the full one. The
            // span views the vectors above without copying, and the half-height frame takes their
            // first 153,600 pixels, the top 240 rows.
            frame.pixels = std::span(layout.format >= 13 ? fewColours : pixels).first(area);
            frame.palette = Gas2Palette::Local256;
            if (layout.alpha) {
                frame.alpha = std::span(alpha).first(area);
            }
            if (!writer.AddFrame(frame)) {
                m_error = writer.Error();
                return;
            }
            const std::vector<uint8_t> bytes = writer.Write();
            const auto path = m_folder / ("format" + std::to_string(layout.format) + ".gas");
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before its path is listed.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            m_paths.push_back(path.string());
        }
    }
    ~BenchFiles() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& Path(size_t layout) const { return m_paths.at(layout); }
    const std::string& Error() const { return m_error; }

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_paths;
    std::string m_error;
};

const BenchFiles& TheFiles() {
    // Built on the first call, so a run filtered to the sprite benchmarks writes no decode files,
    // and destroyed at exit, which removes the folder.
    static const BenchFiles files;
    return files;
}

void BM_DecodeFrame(benchmark::State& state, size_t layout) {
    if (!TheFiles().Error().empty()) {
        state.SkipWithError(TheFiles().Error().c_str());
        return;
    }
    WRef<GSI_CAnimation> animation = g_GSIAnimManager.Get(TheFiles().Path(layout), false);
    for (auto _ : state) {
        // Dropping the frame first gives LoadFrames something to decode on each pass; the pair is
        // timed together.
        animation->ReleaseFrames(0, 1);
        animation->LoadFrames(0, 1);
        benchmark::DoNotOptimize(animation->Frame(0));
    }
    // Items are pixels, so the 153,600 of the half-height format and the 307,200 of the others
    // give comparable rates.
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kSpecs[layout].height);
}

void BM_DecodeMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(kPixels * 2, 0x5A);
    std::vector<uint8_t> to(kPixels * 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        // The two calls make the compiler treat the copy as read, or it could drop a memcpy whose
        // result is unused.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}

// A looping sequence of eight frames in a file of one small frame.
std::string WriteSpriteFile(const std::filesystem::path& path) {
    Gas2Writer writer;
    const std::vector<uint16_t> pixels(16, 0x1234);
    Gas2Frame frame;
    frame.width = 4;
    frame.height = 4;
    frame.pixels = pixels;
    writer.AddFrame(frame);
    // The eight steps all name frame 0, so the sequence has steps to advance through while the
    // file holds a single picture.
    const Gas2Block blocks[] = {{Gas2BlockKind::Loop, std::vector<uint16_t>(8, 0), 0, {}}};
    writer.AddSequence("DEFAULT", blocks);
    const std::vector<uint8_t> bytes = writer.Write();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

void BM_SpriteUpdateEngine(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tykelet-bench-sprite-" + std::to_string(std::random_device{}()) + ".gas");
    // Declared outside the inner block so that it outlives the sprites; that block also lets go of
    // them before the file is removed.
    GSI_CSpriteManager manager;
    {
        std::vector<WRef<GSI_CSprite>> sprites;
        const std::string file = WriteSpriteFile(path);
        for (int i = 0; i < kSprites; ++i) {
            sprites.emplace_back(new GSI_CSprite(file, SPRITE_SHOW | SPRITE_DEFAULT));
            sprites.back()->Play();
            sprites.back()->FadeIn(1, 0);
        }
        bool advance = false;
        for (auto _ : state) {
            // The argument alternates, beginning with true, so the result is the mean of both
            // kinds of tick.
            manager.UpdateAll(advance = !advance);
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
    }
    std::filesystem::remove(path);
}

// The least a tick over as many sprites can cost: one step counter each.
void BM_SpriteUpdateCounters(benchmark::State& state) {
    std::vector<uint16_t> steps(kSprites);
    for (auto _ : state) {
        for (uint16_t& step : steps) {
            // The mask wraps 7 back to 0, matching the eight steps the engine's sprites loop over.
            step = uint16_t((step + 1) & 7);
        }
        benchmark::DoNotOptimize(steps.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}

} // namespace

BENCHMARK(BM_DecodeMemcpy)->Name("decode/memcpy");
BENCHMARK_CAPTURE(BM_DecodeFrame, format1, 0)->Name("decode/format1");
BENCHMARK_CAPTURE(BM_DecodeFrame, format5, 1)->Name("decode/format5");
BENCHMARK_CAPTURE(BM_DecodeFrame, format8, 2)->Name("decode/format8");
BENCHMARK_CAPTURE(BM_DecodeFrame, format11, 3)->Name("decode/format11");
BENCHMARK_CAPTURE(BM_DecodeFrame, format12, 4)->Name("decode/format12");
BENCHMARK_CAPTURE(BM_DecodeFrame, format13, 5)->Name("decode/format13");
BENCHMARK_CAPTURE(BM_DecodeFrame, format15, 6)->Name("decode/format15");
BENCHMARK(BM_SpriteUpdateEngine)->Name("spriteupdate/engine");
BENCHMARK(BM_SpriteUpdateCounters)->Name("spriteupdate/counters");
