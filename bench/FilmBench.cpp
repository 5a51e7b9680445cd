// Film decoding: a 640 by 480 film decoded and converted into a 565
// rectangle (the game's path), beside decoding alone. Wall time: the decoder
// runs threads of its own.
#include "FilmWriter.h"
#include "platform/FilmDecoder.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 50;

// Soft diagonal bands drifting across the picture with a block moving over
// them: enough motion and detail that the decoder does real work.
void DrawMovingScene(int index, filmwriter::FilmPicture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* pixel = &picture.rgb[(size_t(y) * picture.width + x) * 3];
            pixel[0] = uint8_t(x + y + index * 4);
            pixel[1] = uint8_t(y * 2 - index * 3);
            pixel[2] = uint8_t(x / 2 + index);
        }
    }
    picture.FillRect(index * 10, 100 + index * 4, 120, 90, 250, 240, 40);
}

// The film is written once per run, to a scratch file removed at exit.
class BenchFilm {
public:
    BenchFilm() {
        m_path = std::filesystem::temp_directory_path() /
                 ("tykelet-bench-film-" + std::to_string(std::random_device{}()) + ".bik");
        filmwriter::FilmSpec filmSpec;
        filmSpec.width = kWidth;
        filmSpec.height = kHeight;
        filmSpec.frameCount = kFrames;
        m_error = filmwriter::WriteFilm(m_path, filmSpec, DrawMovingScene);
    }
    ~BenchFilm() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};

const BenchFilm& TheFilm() {
    static const BenchFilm film;
    return film;
}

void DecodeFilm(benchmark::State& state, bool convert) {
    const BenchFilm& film = TheFilm();
    platform::FilmDecoder decoder;
    if (!film.Error().empty() ||
        decoder.Open(film.Path(), {.audio = false}) != platform::FilmResult::Ok) {
        state.SkipWithError(("cannot make or open the film: " + film.Error()).c_str());
        return;
    }
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight);
    const platform::FilmDestination destination{pixels.data(), kWidth * 2, kWidth, kHeight,
                                                platform::FilmPixelFormat::Rgb565};
    for (auto _ : state) {
        if (decoder.DecodeFrame() != platform::FilmResult::Ok) {
            state.PauseTiming();
            decoder.SeekToFrame(0);
            state.ResumeTiming();
            decoder.DecodeFrame();
        }
        if (convert) {
            decoder.CopyFrame(destination);
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(DecodeFilm, engine, true)->Name("film/engine")->UseRealTime();
BENCHMARK_CAPTURE(DecodeFilm, decode_only, false)->Name("film/decode_only")->UseRealTime();

} // namespace
