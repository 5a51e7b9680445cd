// The render step of a busy board-like frame: a full-screen backdrop, 60
// moving sprites (10 of them blended through alpha streams), a line of text
// and the mouse pointer, with dirty rectangles on and off. Items are frames,
// so items per second reads as frames per second; the present is left out.
// Both settings must draw the same picture before either is timed.
#include "FontWriter.h"
#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "GSI/TextQueue.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "Gas2Writer.h"
#include "core/Settings.h"
#include "platform/Window.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kSprites = 60;
constexpr int kBlended = 10;
constexpr int kSide = 48;

uint16_t Rgb565(int r, int g, int b) {
    return uint16_t((r & 31) << 11 | (g & 63) << 5 | (b & 31));
}

// Everything a frame draws, made once for the whole program.
class BoardScene {
public:
    // Built on the first call and kept until exit. A failed Make leaves null here for good, so
    // later benchmarks skip as well instead of trying again.
    static BoardScene* Get() {
        static std::unique_ptr<BoardScene> scene = Make();
        return scene.get();
    }

    // Moves every sprite a step, as the board's animations do, and adds it.
    void AddEntries() {
        ++m_frame;
        for (size_t i = 0; i < m_sprites.size(); ++i) {
            GSI_CSprite& sprite = *m_sprites[i];
            // A grid of ten columns and six rows, each sprite drifting right through 16 positions
            // and jumping back, from its own phase: sprite 13 on frame 5 is at 3 * 62 + 18 % 16 =
            // 188, y 95. The furthest right edge is 558 + 15 + 48 = 621 and the lowest 395 + 48 =
            // 443, so no sprite leaves the screen.
            sprite.m_xPos = int32_t((i % 10) * 62 + (m_frame + i) % 16);
            sprite.m_yPos = int32_t((i / 10) * 75 + 20);
            GSI_AddRenderEntry(sprite, GSI_kRenderDirty);
        }
        GSI_QueueText(m_font, *g_GSIDisplay.back, 40, 440, 0xFFFF80, nullptr,
                      u"Player 1: 1500   Player 2: 1250");
        m_pointer->m_xPos = int32_t(300 + m_frame % 40);
    }

    // Back to the first frame's positions.
    void Rewind() { m_frame = 0; }

    // The list is emptied before it is filled, or entries from its last use would stay in it, and
    // it is filled before the switch that comes ahead of the draw.
    void Frame() {
        GSI_FreeRenderList(GSI_RenderListAt(GSI_CurrentRenderList()));
        AddEntries();
        GSI_SwitchRenderLists();
        GSI_RenderFrame();
        // Back, and on as a presented frame would.
        GSI_SwitchRenderLists();
        GSI_SwitchRenderLists();
    }

    std::vector<uint16_t> BackPixels() const {
        platform::Surface& back = *g_GSIDisplay.back;
        platform::SurfaceLock lock;
        back.Lock(lock);
        // Copies whole rows by pitch, so any padding past the width is part of what SettingsAgree
        // compares.
        std::vector<uint16_t> pixels(lock.pixels, lock.pixels + back.Height() * back.PitchPixels());
        back.Unlock();
        return pixels;
    }

private:
    static std::unique_ptr<BoardScene> Make() {
        auto scene = std::make_unique<BoardScene>();
        return scene->Build() ? std::move(scene) : nullptr;
    }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    std::string Animation(const std::string& name, bool blended) {
        std::vector<uint16_t> pixels;
        std::vector<uint8_t> alpha;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const int dx = x - kSide / 2;
                const int dy = y - kSide / 2;
                const int d2 = dx * dx + dy * dy;
                const bool inside = d2 < (kSide / 2) * (kSide / 2);
                // Setting the lowest bit keeps pixels inside the disc from being 0, the value used
                // outside it.
                pixels.push_back(inside ? Rgb565(x / 2, 63 - y, 31 - x / 2) | 1 : 0);
                // Opaque within radius 16, then a step down to a soft rim: a d2 of 256 gives 255 -
                // 85 = 170, and 569, the largest reached inside radius 24, gives 66.
                alpha.push_back(!inside ? 0 : d2 < 16 * 16 ? 255 : uint8_t(255 - d2 / 3));
            }
        }
        Gas2Frame frame;
        frame.width = kSide;
        frame.height = kSide;
        frame.pixels = pixels;
        if (blended) {
            frame.alpha = alpha;
        }
        Gas2Writer writer;
        writer.AddFrame(frame);
        const Gas2Block block{Gas2BlockKind::PlayOnce, {0}, 0, {}};
        writer.AddSequence("DEFAULT", std::span(&block, 1));
        return WriteFile(name, writer.Write());
    }

    std::string Backdrop() {
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < kScreenH; ++y) {
            // Rows are found by pitch, since SDL may pad them beyond 3 * 640 bytes.
            auto* row = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < kScreenW; ++x) {
                row[3 * x] = uint8_t(x * 255 / kScreenW);
                row[3 * x + 1] = uint8_t(y * 255 / kScreenH);
                // The exclusive or gives fine detail, so a patch restored from the wrong place
                // would differ in SettingsAgree.
                row[3 * x + 2] = uint8_t((x ^ y) & 0xFF);
            }
        }
        const std::string path = (m_dir / "board.bmp").string();
        SDL_SaveBMP(picture, path.c_str());
        SDL_FreeSurface(picture);
        return path;
    }

    bool Build() {
        m_dir = std::filesystem::temp_directory_path() /
                ("tykelet-render-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dir);
        // Video, window and display are brought up in this order and || stops at the first
        // failure, so the loading below runs only with all three up.
        if (!platform::InitVideo() ||
            !platform::CreateMainWindow("render bench", 0, 0, kScreenW, kScreenH) ||
            !GSI_DDInit(0, 0, kScreenW, kScreenH, 16)) {
            return false;
        }
        GSI_LoadBackdrop(Backdrop(), kScreenW, kScreenH);
        const std::string keyed = Animation("keyed.gas", false);
        const std::string blended = Animation("blended.gas", true);
        for (int i = 0; i < kSprites; ++i) {
            // The first ten sprites share the alpha animation and the other fifty the keyed one.
            m_sprites.emplace_back(
                new GSI_CSprite(i < kBlended ? blended : keyed, SPRITE_LOADALL | SPRITE_SHOW));
        }
        m_pointer.Reset(new GSI_CSprite(keyed, SPRITE_LOADALL | SPRITE_SHOW));
        m_pointer->m_yPos = 200;
        // The global gets the plain pointer; m_pointer holds the reference, and the scene lasts
        // until exit.
        g_GSIMousePointer = m_pointer.Get();

        // Only the space has a glyph of its own, so the other characters are left to the default
        // glyph, whose 96 coverage bytes cycle through full, half and none.
        FntFont font;
        font.sizeValue = 9 * 8;
        font.lineHeight = 14;
        font.defaultGlyph = {8, 12, 0, 0, false, std::vector<uint8_t>(8 * 12)};
        for (size_t i = 0; i < font.defaultGlyph.coverage.size(); ++i) {
            font.defaultGlyph.coverage[i] = uint8_t(i % 3 == 0 ? 255 : i % 3 == 1 ? 128 : 0);
        }
        font.glyphs[u' '] = {4, 0, 0, 0, true, {}};
        m_font.LoadFontFromMemory(*EncodeFnt(font), "bench.fnt");
        // Every frame is decoded and the backdrop read: the files are done with.
        std::filesystem::remove_all(m_dir);
        return true;
    }

    std::filesystem::path m_dir;
    std::vector<WRef<GSI_CSprite>> m_sprites;
    WRef<GSI_CSprite> m_pointer;
    CFont m_font;
    uint32_t m_frame = 0;
};

// Draws a few frames in each setting from the same scene state: the dirty
// restore must leave exactly what the whole copy leaves.
bool SettingsAgree(BoardScene& scene) {
    std::vector<uint16_t> pictures[2];
    for (const bool dirty : {false, true}) {
        g_DirtyRectangles = dirty;
        // Both settings start from the same redraw count and from frame 0, so after eight frames
        // the sprites, pointer and text stand in the same places and only the way of restoring the
        // background differs.
        g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
        scene.Rewind();
        for (int i = 0; i < 8; ++i) {
            scene.Frame();
        }
        pictures[dirty ? 1 : 0] = scene.BackPixels();
    }
    g_DirtyRectangles = true;
    return pictures[0] == pictures[1];
}

void RunFrames(benchmark::State& state, bool dirty) {
    BoardScene* scene = BoardScene::Get();
    if (scene == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    // Google Benchmark may call this function several times while it settles the iteration count;
    // the check runs each time, outside the timed loop.
    if (!SettingsAgree(*scene)) {
        state.SkipWithError("dirty rectangles and whole copies drew different pictures");
        return;
    }
    g_DirtyRectangles = dirty;
    // Clears what the check left in the count, so timing doesn't begin with it.
    g_GSIFullRedrawCount = 0;
    for (auto _ : state) {
        scene->Frame();
    }
    g_DirtyRectangles = true;
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_RenderDirty(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_RenderFull(benchmark::State& state) {
    RunFrames(state, false);
}

} // namespace

BENCHMARK(BM_RenderDirty)->Name("render/engine_dirty");
BENCHMARK(BM_RenderFull)->Name("render/engine_full");
