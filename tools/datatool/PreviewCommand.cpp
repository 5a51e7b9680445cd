// tykelet-data preview: one screen of the data set as the game draws it (its
// backdrop and its sprites at their first step, through the engine's render
// step into the back surface), with its click areas outlined, as a PNG.
#include "Commands.h"
#include "GSI/Backdrop.h"
#include "GSI/PixelFormat.h"
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "Manifest.h"
#include "PngFile.h"
#include "core/DataFile.h"
#include "core/DataPath.h"
#include "core/Settings.h"
#include "input/MouseControl.h"
#include "platform/Window.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// An animation shown at its first step; an empty sequence is the first one.
struct Layer {
    std::string_view anim;
    std::string_view sequence;
};

constexpr std::string_view kBoardBackdrop = "data/gfx/Localisation/board.png";

// The board at rest: booths and rides, the pot and the panel, the die, the
// four cars at the start, then the shared HUD.
constexpr Layer kBoard[] = {
    {"data/gfx/boardgfx/booth01.gas", {}},
    {"data/gfx/boardgfx/booth02.gas", {}},
    {"data/gfx/boardgfx/booth03.gas", {}},
    {"data/gfx/boardgfx/booth04.gas", {}},
    {"data/gfx/boardgfx/booth05.gas", {}},
    {"data/gfx/boardgfx/booth06.gas", {}},
    {"data/gfx/boardgfx/booth07.gas", {}},
    {"data/gfx/boardgfx/booth08.gas", {}},
    {"data/gfx/boardgfx/booth09.gas", {}},
    {"data/gfx/boardgfx/booth10.gas", {}},
    {"data/gfx/boardgfx/booth11.gas", {}},
    {"data/gfx/boardgfx/booth12.gas", {}},
    {"data/gfx/boardgfx/booth13.gas", {}},
    {"data/gfx/boardgfx/booth14.gas", {}},
    {"data/gfx/boardgfx/booth15.gas", {}},
    {"data/gfx/boardgfx/booth16.gas", {}},
    {"data/gfx/RideAnims/ra-balloon.gas", {}},
    {"data/gfx/RideAnims/ra-cotton.gas", {}},
    {"data/gfx/RideAnims/ra-puppet.gas", {}},
    {"data/gfx/RideAnims/ra-magic.gas", {}},
    {"data/gfx/RideAnims/ra-roller.gas", {}},
    {"data/gfx/RideAnims/ra-paddle.gas", {}},
    {"data/gfx/RideAnims/ra-house.gas", {}},
    {"data/gfx/RideAnims/ra-video.gas", {}},
    {"data/gfx/RideAnims/ra-pony.gas", {}},
    {"data/gfx/RideAnims/ra-water.gas", {}},
    {"data/gfx/RideAnims/ra-heli.gas", {}},
    {"data/gfx/RideAnims/ra-minigolf.gas", {}},
    {"data/gfx/RideAnims/ra-bumper.gas", {}},
    {"data/gfx/RideAnims/ra-ferris.gas", {}},
    {"data/gfx/RideAnims/ra-loop.gas", {}},
    {"data/gfx/RideAnims/ra-merry.gas", {}},
    {"data/gfx/boardgfx/loose.gas", {}},
    {"data/gfx/Localisation/rollouts.gas", {}},
    {"data/gfx/Localisation/rollovercurrency.gas", {}},
    {"data/gfx/boardgfx/rollovercount.gas", {}},
    {"data/gfx/boardgfx/dicespin.gas", {}},
    {"data/gfx/boardgfx/redcar.gas", "START"},
    {"data/gfx/boardgfx/yelcar.gas", "START"},
    {"data/gfx/boardgfx/blucar.gas", "START"},
    {"data/gfx/boardgfx/grecar.gas", "START"},
    {"data/gfx/boardgfx/wallets.gas", "REDWAL"},
    {"data/gfx/boardgfx/wallets.gas", "YELWAL"},
    {"data/gfx/boardgfx/wallets.gas", "BLUWAL"},
    {"data/gfx/boardgfx/wallets.gas", "GREWAL"},
    {"data/gfx/boardgfx/mainvela.gas", {}},
    {"data/gfx/Localisation/exit.gas", {}},
};

// Over an activity: the shared HUD alone.
constexpr Layer kActivity[] = {
    {"data/gfx/boardgfx/actclock.gas", {}},      {"data/gfx/boardgfx/actscore.gas", {}},
    {"data/gfx/boardgfx/wallets.gas", "REDWAL"}, {"data/gfx/boardgfx/wallets.gas", "YELWAL"},
    {"data/gfx/boardgfx/wallets.gas", "BLUWAL"}, {"data/gfx/boardgfx/wallets.gas", "GREWAL"},
    {"data/gfx/boardgfx/mainvela.gas", {}},      {"data/gfx/Localisation/exit.gas", "ACTIVITY"},
};

// The red player's open wallet with every colour's notes.
constexpr Layer kWallets[] = {
    {"data/gfx/boardgfx/w_r_glass.gas", {}},  {"data/gfx/Localisation/w_r_wallet.gas", {}},
    {"data/gfx/boardgfx/w_r_1_note.gas", {}}, {"data/gfx/boardgfx/w_r_2_note.gas", {}},
    {"data/gfx/boardgfx/w_r_3_note.gas", {}}, {"data/gfx/boardgfx/w_r_4_note.gas", {}},
    {"data/gfx/boardgfx/w_r_5_note.gas", {}}, {"data/gfx/boardgfx/w_y_1_note.gas", {}},
    {"data/gfx/boardgfx/w_y_2_note.gas", {}}, {"data/gfx/boardgfx/w_y_3_note.gas", {}},
    {"data/gfx/boardgfx/w_y_4_note.gas", {}}, {"data/gfx/boardgfx/w_y_5_note.gas", {}},
    {"data/gfx/boardgfx/w_b_1_note.gas", {}}, {"data/gfx/boardgfx/w_b_2_note.gas", {}},
    {"data/gfx/boardgfx/w_b_3_note.gas", {}}, {"data/gfx/boardgfx/w_b_4_note.gas", {}},
    {"data/gfx/boardgfx/w_b_5_note.gas", {}}, {"data/gfx/boardgfx/w_g_1_note.gas", {}},
    {"data/gfx/boardgfx/w_g_2_note.gas", {}}, {"data/gfx/boardgfx/w_g_3_note.gas", {}},
    {"data/gfx/boardgfx/w_g_4_note.gas", {}}, {"data/gfx/boardgfx/w_g_5_note.gas", {}},
};

constexpr Layer kChooseBooth[] = {{"data/gfx/Localisation/d_booth.gas", {}}};
constexpr Layer kSingleBooth[] = {{"data/gfx/Localisation/s_booth.gas", {}}};
constexpr Layer kPlayAgain[] = {{"data/gfx/Localisation/d_playagain.gas", {}}};
constexpr Layer kQuit[] = {{"data/gfx/Localisation/d_quit.gas", {}}};
constexpr Layer kWinTie[] = {{"data/gfx/dialogs/d_wintie.gas", {}}};
constexpr Layer kSelectFirst[] = {
    {"data/gfx/selection/yself.gas", {}},
    {"data/gfx/selection/others.gas", {}},
    {"data/gfx/selection/newhello.gas", {}},
    {"data/gfx/Localisation/ps_sign.gas", {}},
};
constexpr Layer kSelectSecond[] = {
    {"data/gfx/selection/s_redcar.gas", {}},   {"data/gfx/selection/s_yelcar.gas", {}},
    {"data/gfx/selection/s_blucar.gas", {}},   {"data/gfx/selection/s_grecar.gas", {}},
    {"data/gfx/selection/curtain.gas", {}},    {"data/gfx/selection/newhello.gas", {}},
    {"data/gfx/Localisation/ps_sign.gas", {}},
};
constexpr Layer kCredits[] = {{"data/gfx/credits/velacredits.gas", {}}};

// A screen: a backdrop, a click map (none where the manifest names none) and the layers
// drawn over it, those of the screen it sits on (the board) first.
struct Screen {
    std::string_view name;
    std::string_view backdrop;
    std::string_view map;
    std::span<const Layer> under;
    std::span<const Layer> layers;
};

constexpr Screen kScreens[] = {
    {"board", kBoardBackdrop, "data/gfx/hotspot/hsboard.png", {}, kBoard},
    {"wallets", kBoardBackdrop, "data/gfx/hotspot/hsnotes.png", kBoard, kWallets},
    {"choosebooth", kBoardBackdrop, "data/gfx/hotspot/choosebooth.png", kBoard, kChooseBooth},
    {"singlebooth", kBoardBackdrop, "data/gfx/hotspot/Singlebooth.png", kBoard, kSingleBooth},
    {"playagain", kBoardBackdrop, "data/gfx/hotspot/playagain.png", kBoard, kPlayAgain},
    {"wintie", kBoardBackdrop, {}, kBoard, kWinTie},
    {"quit", kBoardBackdrop, "data/gfx/hotspot/quit.png", kBoard, kQuit},
    {"activity", "data/gfx/boardgfx/black.png", "data/gfx/hotspot/activity.png", {}, kActivity},
    {"newsaved", "data/gfx/Localisation/newsaved.png", "data/gfx/hotspot/newsaved.png", {}, {}},
    {"select1", "data/gfx/selection/select.png", "data/gfx/hotspot/select1.png", {}, kSelectFirst},
    {"select2", "data/gfx/selection/select.png", "data/gfx/hotspot/select2.png", {}, kSelectSecond},
    {"psdialog", "data/gfx/Localisation/psdialog.png", "data/gfx/hotspot/hs_psdialog.png", {}, {}},
    {"credits", "data/gfx/credits/credits.png", {}, {}, kCredits},
};

const Screen* FindScreen(std::string_view name) {
    for (const Screen& screen : kScreens) {
        if (screen.name == name) {
            return &screen;
        }
    }
    return nullptr;
}

// The sprite position of an "anchor=X,Y" record; none for positions the
// code chooses (the pointer, the counters).
std::optional<std::pair<int32_t, int32_t>> Anchor(const datagen::Manifest& manifest,
                                                  std::string_view path) {
    for (const datagen::FileRecord& file : manifest.Files()) {
        if (file.path != path) {
            continue;
        }
        const std::string anchor = file.attributes.Text("anchor");
        int x = 0;
        int y = 0;
        if (std::sscanf(anchor.c_str(), "%d,%d", &x, &y) == 2) {
            return std::pair{x, y};
        }
    }
    return std::nullopt;
}

// The sprite of one layer, shown at its first step; none (with the reason on
// standard error) for an animation not generated yet or without the sequence.
WRef<GSI_CSprite> MakeSprite(const datagen::Manifest& manifest, const Layer& layer) {
    const std::string path(layer.anim);
    const auto anchor = Anchor(manifest, layer.anim);
    CDataFile file;
    if (!anchor || !file.Open(path)) {
        std::fprintf(stderr, "%s: not in the data set yet, left out\n", path.c_str());
        return {};
    }
    file.Close();
    WRef<GSI_CSprite> sprite(new GSI_CSprite(path, SPRITE_LOADALL));
    const bool chosen =
        layer.sequence.empty() ? sprite->SetSequence(0u) : sprite->SetSequence(layer.sequence);
    if (!chosen) {
        std::fprintf(stderr, "%s: no sequence %.*s, left out\n", path.c_str(),
                     int(layer.sequence.size()), layer.sequence.data());
        return {};
    }
    sprite->m_xPos = anchor->first;
    sprite->m_yPos = anchor->second;
    sprite->SetFrame(0);
    sprite->m_visible = true;
    return sprite;
}

std::vector<WRef<GSI_CSprite>> s_sprites;

void AddSprites() {
    for (const WRef<GSI_CSprite>& sprite : s_sprites) {
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    }
}

// Bright colours, one per area value, dashed with black so that every
// outline shows on any part of the art.
constexpr std::array<GSI_Rgb8, 5> kOutlineColours{{
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
    {255, 96, 0},
    {0, 255, 0},
}};
constexpr GSI_Rgb8 kDash{0, 0, 0};
constexpr int32_t kDashLength = 4;

// Every pixel of an area next to a pixel of another value (the screen's edge
// counts as one) takes the area's colour or the dash's: a two-pixel dashed
// line between areas.
void OutlineAreas(const CMouseControl& map, platform::Surface& surface) {
    GSI_CLockedSurface lock(surface);
    if (!lock.Ok()) {
        return;
    }
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int area = map.AreaAt(x, y);
            if (area == 0) {
                continue;
            }
            bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            for (int32_t dy = -1; dy <= 1 && !edge; ++dy) {
                for (int32_t dx = -1; dx <= 1 && !edge; ++dx) {
                    edge = map.AreaAt(x + dx, y + dy) != area;
                }
            }
            if (edge) {
                // Counting along x + y dashes horizontal and vertical runs alike.
                const bool dark = (x + y) / kDashLength % 2 != 0;
                lock.Row(y)[x] = GSI_PackRgb8(
                    g_GSIPixelFormat.format,
                    dark ? kDash : kOutlineColours[size_t(area) % kOutlineColours.size()]);
            }
        }
    }
}

// Draws the screen into the back surface; answers false after reporting why.
bool DrawScreen(const Screen& screen, const datagen::Manifest& manifest) {
    const std::string backdrop(screen.backdrop);
    CDataFile file;
    if (!file.Open(backdrop)) {
        std::fprintf(stderr, "%s: in neither %s nor %s (is the data set generated?)\n",
                     backdrop.c_str(), g_InstallPath, g_CDPath);
        return false;
    }
    file.Close();
    GSI_LoadBackdrop(backdrop, kWidth, kHeight);
    for (const std::span<const Layer> layers : {screen.under, screen.layers}) {
        for (const Layer& layer : layers) {
            if (WRef<GSI_CSprite> sprite = MakeSprite(manifest, layer)) {
                s_sprites.push_back(std::move(sprite));
            }
        }
    }
    GSI_RenderStep(AddSprites);
    if (!screen.map.empty()) {
        CMouseControl map;
        if (!map.LoadMap(std::string(screen.map).c_str())) {
            std::fprintf(stderr, "%.*s: cannot be opened\n", int(screen.map.size()),
                         screen.map.data());
            return false;
        }
        OutlineAreas(map, *g_GSIDisplay.back);
    }
    return true;
}

void PrintScreens() {
    std::fprintf(stderr, "screens:");
    for (const Screen& screen : kScreens) {
        std::fprintf(stderr, " %.*s", int(screen.name.size()), screen.name.data());
    }
    std::fprintf(stderr, "\n");
}

} // namespace

int PreviewCommand(CommandArgs args) {
    if (args.size() != 2) {
        PrintScreens();
        return UsageError(kPreviewUsage);
    }
    const Screen* screen = FindScreen(args[0]);
    if (screen == nullptr) {
        std::fprintf(stderr, "no screen %.*s\n", int(args[0].size()), args[0].data());
        PrintScreens();
        return 2;
    }
    std::string error;
    const auto manifest = datagen::Manifest::Load(TYKELET_MANIFEST_DIR, error);
    if (!manifest) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The data folders as the game sets them up.
    SetUpDataLocation(g_CDPath, (std::string(g_InstallPath) + "\\trie.dat").c_str());
    std::error_code ignored;
    std::filesystem::current_path(g_InstallPath, ignored);
    // Windowed for this run only: the setting is read here and written back
    // to the game's settings at exit.
    const bool runInWindow = std::exchange(g_RunInWindow, true);
    const bool shown = platform::InitHiddenVideo() &&
                       platform::CreateMainWindow("tykelet-data preview", 0, 0, kWidth, kHeight) &&
                       GSI_DDInit(0, 0, kWidth, kHeight, 16);
    g_RunInWindow = runInWindow;
    if (!shown) {
        std::fprintf(stderr, "no display device to draw with\n");
        return 1;
    }
    bool written = DrawScreen(*screen, *manifest);
    if (written) {
        const std::string out(args[1]);
        written = WriteSurfacePng(out, *g_GSIDisplay.back, kWidth, kHeight, error);
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
        }
    }
    GSI_FreeRenderLists();
    s_sprites.clear();
    ReleaseBackdrop();
    GSI_DDShutDown();
    return written ? 0 : 1;
}
