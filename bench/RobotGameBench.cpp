// A whole four-person robot game, from the logos to the end, run by the game
// binary headless on the virtual clock, in either run model; beside it the
// anchor, a child process that does nothing. The counter game_per_real is
// game time over real time (each tick is 40 ms of game time); the items are
// game ticks, so their rate over 25 is the same factor. game/headless is the
// one-core figure: the single-threaded model, everything rendered.
#include "platform/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kTimeLimitMs = 10 * 60 * 1000;
constexpr double kTickMs = 40.0;

// The tick of the game log's last line, the program's exit.
double LastTick(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    const std::string key = "\"tick\":";
    const size_t at = last.find(key);
    return at == std::string::npos || last.find("\"event\":\"exit\"") == std::string::npos
               ? 0.0
               : std::stod(last.substr(at + key.size()));
}

// Fresh settings, saved games and log for every game.
class GameDir {
public:
    explicit GameDir(bool threaded)
        : m_dir(fs::temp_directory_path() /
                ("tykelet-robot-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "settings.reg")
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury "
               "Tykelet\\1.00.000]\n\"Thread Enable\"=dword:0000000"
            << (threaded ? 1 : 0) << "\n";
    }
    ~GameDir() {
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    std::vector<std::string> Env() const {
        return {"SDL_VIDEODRIVER=dummy",
                "SDL_AUDIODRIVER=dummy",
                "TYKELET_SETTINGS=" + (m_dir / "settings.reg").string(),
                "XDG_DATA_HOME=" + (m_dir / "data").string(),
                "TYKELET_VIRTUAL_CLOCK=1",
                "TYKELET_ROBOT=7",
                "TYKELET_ROBOT_PLAYERS=rygb",
                "TYKELET_GAMELOG=" + Log().string()};
    }
    fs::path Log() const { return m_dir / "game.log"; }

private:
    fs::path m_dir;
};

void RobotGame(benchmark::State& state, bool threaded) {
    double gameMs = 0.0;
    double realMs = 0.0;
    int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const GameDir dir(threaded);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const platform::ChildResult result =
            platform::RunChild({TYKELET_PATH}, dir.Env(), kTimeLimitMs);
        realMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const double last = LastTick(dir.Log());
        if (!result.exited || result.exitStatus != 0 || last == 0.0) {
            state.SkipWithError("the robot game did not play to its end");
            return;
        }
        gameMs += last * kTickMs;
        ticks += int64_t(last);
    }
    state.counters["game_per_real"] = gameMs / realMs;
    state.SetItemsProcessed(ticks);
}

void Nothing(benchmark::State& state) {
    for (auto _ : state) {
        const platform::ChildResult result = platform::RunChild({"/bin/true"}, {}, kTimeLimitMs);
        if (!result.exited) {
            state.SkipWithError("/bin/true did not run");
            return;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(RobotGame, threaded, true)
    ->Name("robotgame/threaded")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(RobotGame, single_thread, false)
    ->Name("robotgame/single_thread")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(RobotGame, headless, false)
    ->Name("game/headless")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(Nothing)->Name("robotgame/empty_process")->Unit(benchmark::kMillisecond)->UseRealTime();
