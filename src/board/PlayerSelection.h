// The two selection screens before a game: play alone against the computer
// or with others, then the colours in the order they are picked, with the
// greeter, the prompts and the selection's exit dialog.
#pragma once

#include "GSI/Sprite.h"
#include "board/SpeechLine.h"
#include "core/WObject.h"
#include "input/MouseControl.h"
#include "sound/SoundRef.h"

#include <array>
#include <cstdint>
#include <optional>

class PlayerSelection {
public:
    enum Screen : int32_t {
        kLoading = 0,
        kFirst = 1,
        kSecond = 2,
        kBackToFirst = 3,
        kDone = 4,
        kLeave = 5
    };

    PlayerSelection() = default;
    ~PlayerSelection() { Release(); }
    PlayerSelection(const PlayerSelection&) = delete;
    PlayerSelection& operator=(const PlayerSelection&) = delete;

    // One tick of the screens; true once the players are chosen or the
    // player leaves.
    bool Step();
    // Lets go of every sprite and sound.
    void Release();
    void Render();

    bool active = false; // the sprites are loaded
    int32_t playerCount = 0;
    std::array<int32_t, 4> slots{-1, -1, -1, -1}; // colours in pick order
    std::array<bool, 4> available{true, true, true, true};
    int32_t picked = 0;
    bool alone = false;
    bool leave = false;
    int32_t screen = kLoading;
    int32_t step = 0; // the screen's own sub-state
    bool dialogOpen = false;

    // The selection's own click map.
    CMouseControl m_mouse;

private:
    void Load();
    void StepFirstEntry();
    void StepFirst();
    void EnterSecond();
    void StepSecond();
    void BackToFirst();
    void Finish();
    void StepRoll();
    void OpenDialog();
    void StepDialog();
    void CloseDialog();

    void SecondClick(int area);
    void SecondPrompts();
    void SecondHover(int area);
    void ShowCars();
    void StepCurtain();
    bool Available(int32_t colour) const;
    // The first screen's hover: highlight, rollover sound and the sign's name.
    void FirstHover(int area);
    void RepeatPrompt();
    // Says one of count names, chosen by one random value.
    void SayOneOf(const char* const* names, uint32_t count);

    std::array<WRef<GSI_CSprite>, 4> m_cars;
    WRef<GSI_CSprite> m_alone;  // "yself.gas"
    WRef<GSI_CSprite> m_others; // "others.gas"
    WRef<GSI_CSprite> m_greeter;
    WRef<GSI_CSprite> m_curtain;
    WRef<GSI_CSprite> m_sign; // "EXIT" on the first screen, "BACK" on the second
    WRef<GSI_CSprite> m_background;
    WRef<GSI_CSprite> m_lights;
    WRef<GSI_CSprite> m_roll;
    WRef<GSI_CSprite> m_patch;
    WRef<GSI_CSprite> m_dialogHighlight;

    CSoundRef m_footsteps;
    CSoundRef m_music;
    CSpeechLine m_line;

    bool m_prompted = false;           // the first prompt was given: s_roll may play
    std::optional<uint32_t> m_rollDue; // none while s_roll plays
    uint32_t m_promptDue = 0;          // the next repeated prompt
    CHoverName m_hover;
    int32_t m_highlightedCar = -1; // the colour shown highlighted
    bool m_pickPrompt = false;     // a pick waits for its prompt
    int32_t m_curtainPhase = 0;    // 0 hidden, 1 and 2 its two sequences
    CHoverName m_dialogHover;
};
