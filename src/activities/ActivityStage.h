// ActivityStage: what the eight activities share on top of BaseStage: their
// resources, the life cycle from the presenter's introduction to the
// result (levels, endings and their jingles, the presenter's dance) and the
// result codes the board reads. An activity derives from it, describes
// itself (ActivityInfo) and its three levels (ActivityLevel), keeps its
// objects as members (so that they go with it however it ends), supplies
// the pure virtual steps below, and is added to the game by one entry in
// ActivityTable.cpp (and its robot by one in play/ActivityStrategy.cpp).
#pragma once

#include "stage/BaseStage.h"

#include <array>
#include <cstdint>

// Activity type ids.
enum ActivityType : int32_t {
    kRollerCoaster = 0,
    kHauntedHouse = 1,
    kWaterSlide = 2,
    kHelicopter = 3,
    kMiniGolf = 4,
    kBumperCars = 5,
    kFerrisWheel = 6,
    kMerryGoRound = 7,
};

// What Update answers the board.
enum ActivityResult : int {
    kResultRunning = 0,
    kResultWon = 1,
    kResultLost = 2,
    kResultLevelWon = 3,
    kResultLevelWonOther = 4, // as kResultLevelWon
    kResultRunLost = 5,
};

// The activity states.
enum ActivityState : uint32_t {
    kStageIntro = 0,
    kStageLoading = 1,
    kStageStarting = 2,
    kStageNextLevelSpeech = 3,
    kStageNextLevelSpeechLater = 4,
    kStageNextLevelLoading = 5,
    kStageNextLevelStart = 6,
    // 7 is kStagePlaying.
    kStageLost = 8,
    kStageWon = 9,
    kStageLevelWon = 10,
    kStageDancing = 11,
    kStageEnding = 12,
    // States from here on belong to single activities.
    kStageOwnStates = 13,
};

inline constexpr int32_t kActivityLevels = 3;
inline constexpr const char* kLoseJingle = "activities/!global/lose";
inline constexpr const char* kWinLevelJingle = "activities/!global/win_level";
inline constexpr const char* kWinLastLevelJingle = "activities/!global/win_level_3";
inline constexpr const char* kActivityClickMap = "data/gfx/hotspot/activity.png";
inline constexpr uint32_t kPreloadBatch = 3;
inline constexpr int32_t kHudFadeStep = 32;

// An activity's resources, the same on every level.
struct ActivityInfo {
    int32_t type;
    const char* music;     // "music\bumpers1s"
    const char* clickMap;  // kActivityClickMap unless the activity has its own
    const char* scoreIcon; // none: no icon
    bool clock;            // shows the clock
    bool score;            // shows the score counter
    bool pointerInIntro;   // the mouse pointer shows from the introduction on
};

// One level's setting.
struct ActivityLevel {
    const char* backdrop;
    uint32_t timeLimitMs; // the clock's limit
    int32_t scoreStart;   // the counter's value when the level starts
    int32_t scoreMax;     // its range is 0 to this
};

class ActivityStage : public BaseStage {
public:
    // level is 0 to 2; the board's time is not used.
    ActivityStage(const ActivityInfo& info, int32_t level);
    // The base release when Exit has not run; the activity's own objects
    // go with its members.
    ~ActivityStage() override;

    // The state machine; answers an ActivityResult.
    int Update() override;
    // Preloading finished at once, the backdrop, the activity's layout, the
    // click-map actor (made once), won cleared, ready to draw.
    void InitLevel() override;
    // The activity's objects, then the base release.
    uint8_t Exit() override;
    // While loading the base drawing; then the activity's objects and the HUD.
    void Render() override;
    // The pointer hidden, the activity's music started (when music is on)
    // and the level's backdrop shown.
    void LoadBackdrop() override;
    // The first call of a level makes its objects and the HUD and begins
    // the preload sequence; every call decodes `steps` more steps.
    void Preload(uint32_t steps) override;

    const ActivityInfo& Info() const { return m_info; }
    // The level's setting; a level outside 0 to 2 is fatal.
    const ActivityLevel& CurrentLevel() const;
    // 1 in a free run, 0 in a board run: the speech requests' argument.
    static int32_t FreeRunArgument();

    int32_t m_result = 0; // 1 won or 2 lost, from the ending on
    uint8_t m_drawReady = 0;

protected:
    // The level table, index 0 to 2.
    virtual const ActivityLevel& LevelSetting(int32_t level) const = 0;
    // Preload's first call of a level: make (or lay out again) the level's
    // objects, load their sprites and register them with the preload sequence.
    virtual void PreloadLevel() = 0;
    // InitLevel's part: lay the level out.
    virtual void LayOutLevel() = 0;
    // The Playing state's step once neither the time is up nor the level won.
    virtual void PlayStep() = 0;
    // Lets go of every object (at Exit).
    virtual void ReleaseObjects() = 0;
    // The activity's objects in drawing order (the HUD follows).
    virtual void RenderPlayfield() = 0;
    // A level won, not the last: the playfield's sprites fade out (the
    // clock, score and icon follow here).
    virtual void FadeOutPlayfield() = 0;
    // The sprite whose fade-out the next level waits for is still fading.
    virtual bool PlayfieldFading() const = 0;

    // The shared win test: the counter is at 0; passing sets won.
    virtual bool WinTest();
    // The Playing state: time up, win test, play step. The one-level
    // activities have their own.
    virtual int UpdatePlaying();
    // States from kStageOwnStates on; the base knows none (fatal).
    virtual int UpdateOwnState();
    // Mini golf waits while the button is held, at the first level's start
    // and at the next one's.
    virtual bool ReadyToStart() { return true; }
    // Before a next level's clock starts: mini golf forgets clicks made while
    // waiting.
    virtual void ClearPendingClicks() {}

    // Shared by the Playing states: the music and effects fade out and a
    // jingle is waited for.
    void EndWithJingle(const char* jingle, uint32_t next);
    // The time ran out: state Lost.
    void TimeUp();
    // A won level: the next one, the run won, or the last level's jingle.
    void LevelWon();

private:
    using Handler = int (ActivityStage::*)();
    static const std::array<Handler, kStageOwnStates> kHandlers;

    // One state's tick.
    int Step();
    int Intro();
    int Loading();
    int Starting();
    int NextLevelSpeech();
    int NextLevelLoading();
    int NextLevelStart();
    int Lost();
    int Won();
    int LevelWonJingle();
    int Dancing();
    int Ending();
    // The ending once the jingle is over, with the result to hand back then.
    int WaitForJingle(int answer, int32_t result);
    void FadeHud();
    int Finish();

    ActivityInfo m_info;
};

// The maker the board's factory takes, for an activity class whose
// constructor takes the level.
template <typename Stage>
BaseStage* MakeActivityStage(int32_t level, uint32_t /*timeMs*/) {
    return new Stage(level);
}
