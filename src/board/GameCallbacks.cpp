/*
 * Creates, ticks, draws and tears down the single game object and the sprite manager beside it. An
 * activity run asked for beforehand waits in s_activityRun until OnGameInit has built the game and
 * can start it. Update and render use both objects unchecked, so they may only run between init
 * and shutdown.
 */
#include "board/GameCallbacks.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/ImageSurface.h"
#include "GSI/Splash.h"
#include "GSI/SpriteManager.h"
#include "board/BoardGame.h"
#include "board/MousePointer.h"
#include "core/AppState.h"
#include "input/SystemCursor.h"
#include "sound/SoundSystem.h"

#include <memory>

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

std::unique_ptr<GSI_CSpriteManager> s_spriteManager;
uint32_t s_ticks = 0;

struct ActivityRunRequest {
    // A negative type means that no run was asked for.
    int32_t type = -1;
    int32_t level = 0;
};
ActivityRunRequest s_activityRun;

} // namespace

void RequestActivityRunAtStart(int32_t type, int32_t level) {
    s_activityRun = {type, level};
}

void OnGameInit() {
    GSI_LoadBackdrop("data/gfx/boardgfx/black.png", kScreenWidth, kScreenHeight);
    s_spriteManager = std::make_unique<GSI_CSpriteManager>();
    g_BoardGame = new BoardGame;
    g_BoardGame->m_fadeImage = LoadImageSurface(GSI_kSplashPath, kScreenWidth, kScreenHeight, true);
    g_BoardGame->m_model.ShuffleDeck();
    CreateMousePointer();
    SetMusicDuckFloor(0.75f);
    SetEffectsDuckFloor(0.9f);
    SetDuckDownStep(0.05f);
    SetDuckUpStep(0.01f);
    s_ticks = 0;
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    if (s_activityRun.type >= 0) {
        SetBackdrop("data/gfx/Localisation/board.png");
        g_BoardGame->BeginActivityRun(s_activityRun.type, s_activityRun.level);
    }
}

void OnGameUpdate() {
    MoveMousePointer();
    g_BoardGame->Update();
    // Sprites step on every second tick.
    s_spriteManager->UpdateAll(++s_ticks % 2 == 0);
}

void OnGameRender() {
    g_BoardGame->Render();
}

void OnGameShutdown() {
    ShowSystemCursor();
    // The game goes before the sprite manager, the reverse of OnGameInit, so its sprite references
    // are dropped while the manager still exists.
    delete g_BoardGame;
    g_BoardGame = nullptr;
    ReleaseMousePointer();
    s_spriteManager.reset();
    ReleaseBackdrop();
    RequestQuit();
}
