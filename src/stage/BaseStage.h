// BaseStage: the base of every activity screen. It keeps what all of them
// share: the activity clock with its warning beeps, the score counter and
// its icon, the stage's music, the click-map actor, the preload sequencer,
// freezing the stage's sprites, the help request and the presenter's dance
// at the end. The board makes one stage per activity run, updates it once
// per tick, renders it once per frame and releases it when it is done.
#pragma once

#include "core/CmdTarget.h"
#include "sound/SoundRef.h"
#include "stage/BaseActor.h"
#include "stage/PlayerActor.h"
#include "stage/PreloadSequence.h"

#include <cstdint>
#include <memory>
#include <string_view>

inline constexpr const char* kClockFile = "data/gfx/boardgfx/actclock.gas";
inline constexpr const char* kScoreFile = "data/gfx/boardgfx/actscore.gas";
inline constexpr const char* kBoardClickMap = "data/gfx/hotspot/hsboard.png";
inline constexpr const char* kClockBeep = "activities/!global/beep";
// The clock face's last step: the time is up when it shows.
inline constexpr uint32_t kClockLastStep = 59;
inline constexpr uint32_t kClockSteps = 60;
inline constexpr uint32_t kClockBeepCount = 8;
// Flags of the clock, score and icon sprites: every frame decoded, shown,
// "DEFAULT" at the centre.
inline constexpr uint32_t kHudSpriteFlags = 7;
// The activity state in which the player plays and may ask for help.
inline constexpr uint32_t kStagePlaying = 7;

class BaseStage : public CCmdChild {
public:
    BaseStage();
    ~BaseStage() override;

    // The base steps the clock and answers whether the time is up;
    // activities run their state machine here.
    int Update() override;
    void InitLevel() override {}
    // The base release: the board's click map back, the dance ended, the
    // music stopped, the stage's actors deleted, released set.
    uint8_t Exit() override;
    // The actor array, the click-map actor, the clock, the icon, the score.
    void Render() override;
    virtual void LoadBackdrop() {}
    virtual void Preload(uint32_t steps) { (void)steps; }
    // Freezes the sprites of the loaded preload entries.
    virtual void Pause();
    // Lets them run again; the clock goes on from the step it showed.
    virtual void Resume();

    // The clock.
    void CreateClock();
    void SetClockLimit(uint32_t ms);
    void StartClock();
    void StopClock() { m_clockRunning = false; }
    void ResetClock();
    // Beeps when a warning threshold was passed, shows the elapsed step and
    // answers 1 once the last step is reached; 0 while stopped.
    int UpdateClock();
    bool IsTimeUp() const;
    uint32_t ClockLimit() const { return m_clockLimit; }
    int32_t BeepCount() const { return m_beepCount; }

    // The score counter, always within its range.
    void CreateScore();
    void SetScoreIcon(std::string_view file);
    void SetScoreRange(int32_t min, int32_t max);
    void AddScore(int32_t delta);
    void SetScore(int32_t value);
    int32_t GetScore() const { return m_scoreValue; }
    int32_t GetLevel() const { return m_level; }

    // The stage's music: started looping at volume 0, to be faded in.
    void PlayStageMusic(std::string_view name);
    void StopStageMusic();
    // The music and the effects fade out; the music keeps its slot.
    void FadeOutStageMusic();
    void FadeInStageMusic();

    // The preload sequencer.
    void ResetPreload() { m_preload.Reset(); }
    void RegisterPreload(BaseActor& actor, bool draw) { m_preload.Register(actor, draw); }
    void BeginPreload() { m_preload.Begin(); }
    bool IsPreloadBegun() const { return m_preload.IsBegun(); }
    bool IsPreloadFinished() const { return m_preload.IsFinished(); }
    void PreloadStep(uint32_t steps);
    // Everything at once (the level must start): Preload's first call if it
    // has not run, then every step left.
    void PreloadAll();
    // The entries drawn while preloading, then the click map, clock, icon, score.
    void RenderRegistered();
    const CPreloadSequence& PreloadTable() const { return m_preload; }

    // Only while playing and not dancing: freeze, and ask the presenter for
    // the instructions.
    void Help();
    void StartPresenterDance();
    // Still true at the first check after the dance stopped, false at the second.
    bool IsPresenterDancing();
    void EndPresenterDance();

    // The stage's own actors; none until made.
    BaseActor* ClockActor() const { return m_clock.get(); }
    BaseActor* ScoreActor() const { return m_score.get(); }
    BaseActor* ScoreIconActor() const { return m_scoreIcon.get(); }
    PlayerActor* ClickMapActor() const { return m_clickMap.get(); }
    const CSoundRef& Music() const { return m_music; }

    bool Paused() const { return m_paused; }
    bool PreloadComplete() const { return m_preloadComplete; }

    uint8_t m_won = 0;      // the win test passed; read on an early exit
    int32_t m_typeId = -1;  // the activity type, set by the activity
    uint32_t m_state = 0;   // the activity's state
    uint8_t m_released = 0; // Exit ran
    int32_t m_level = 1;    // 0, 1 or 2 once the activity set it
    uint8_t m_helpRequested = 0;
    CSoundRef m_endSound; // the ending's jingle being waited for

protected:
    std::unique_ptr<PlayerActor> m_clickMap;
    std::unique_ptr<BaseActor[]> m_actors;
    uint32_t m_actorCount = 0;
    std::unique_ptr<BaseActor> m_clock;
    std::unique_ptr<BaseActor> m_score;
    std::unique_ptr<BaseActor> m_scoreIcon;
    CSoundRef m_music;

private:
    bool BeepDue();
    void ShowScore();
    void DrawHud();
    // The sprites of the loaded preload entries.
    template <typename Action>
    void ForLoadedSprites(Action action);

    bool m_clockRunning = false;
    uint32_t m_clockLimit = 10000;
    uint32_t m_msPerClockStep = 10000 / kClockSteps;
    uint32_t m_clockStart = 0;
    int32_t m_beepCount = 0; // in the stage's whole life, across levels
    int32_t m_scoreValue = 0;
    int32_t m_scoreMax = 50;
    int32_t m_scoreMin = 0;
    bool m_preloadComplete = false;
    bool m_paused = false;
    CPreloadSequence m_preload;
};
