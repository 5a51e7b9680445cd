// The tokens: driving along the four sides of the track, rocking while a
// person is to act, standing aside for special-square animations, and their
// drawing order.
#include "GSI/RenderEntry.h"
#include "board/BoardView.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <algorithm>

namespace {

// Path positions run from 0 to 199, 50 to a side, so position 120 lies on side 3 at frame 20 of
// that side.
constexpr int32_t kSideLength = 50;
constexpr int32_t kSides = 4;
// side x 50 + frame at the track's three corners.
constexpr std::array<int32_t, 3> kSkidPlaces{111, 150, 210};
constexpr const char* kSkids[] = {"board/tokens/skid1", "board/tokens/skid2", "board/tokens/skid3",
                                  "board/tokens/skid4", nullptr};
constexpr std::array<std::string_view, kColourCount> kRockSounds{
    "board/tokens/Red_tok1", "board/tokens/Yel_tok1", "board/tokens/Blu_tok1",
    "board/tokens/Gre_tok1"};

constexpr uint32_t kRockDelayMs = 2000;
constexpr uint32_t kRockDelayStepMs = 1000;
constexpr int32_t kRockTicksPerStep = 3;
constexpr int32_t kRockReach = 2;

// The sequence of side n, counted on past 4 when a drive wraps.
uint32_t SideSequence(int32_t side) {
    // Sides count from 1, so the subtraction comes before the modulo: side 4 stays 4 and side 5
    // becomes 1, not 0.
    return uint32_t((side - 1) % kSides + 1);
}

} // namespace

// The colour indexes kColours without a check, so the player must have a valid colour id.
std::string TokenEventFile(const Player& player, std::string_view event) {
    std::string path = "data/gfx/boardgfx/sm_";
    path += kColours[size_t(player.colour)].letter;
    path += '_';
    path += event;
    return path + ".gas";
}

std::string TokenSound(const Player& player, std::string_view event) {
    return "board/tokens/" + std::string(kColours[size_t(player.colour)].name) + "_" +
           std::string(event);
}

void BoardView::ShowSide(GSI_CSprite& token, int32_t side) {
    token.SetSequence(SideSequence(side));
    token.Play();
}

// The end side is counted past 4 when the target lies behind the start, so DriveStep can tell a
// coming lap from the present one. From position 180 to 20 the drive runs from side 4 to side 5;
// from 180 to 160 it runs from side 4 to side 8, almost a full lap. An equal start and target add
// no lap and arrive at the first step.
void BoardView::BeginDrive(Player& player, int32_t target) {
    m_driver = &player;
    m_startPosition = kSquares[size_t(player.square)].pathPosition;
    m_targetPosition = kSquares[size_t(target)].pathPosition;
    m_side = m_startPosition / kSideLength + 1;
    m_endSide =
        m_targetPosition / kSideLength + 1 + (m_targetPosition < m_startPosition ? kSides : 0);
    m_lastFrame = m_startPosition;
    m_passed = false;
    GSI_CSprite& token = *player.token;
    ShowSide(token, m_side);
    // SetFrame counts within the side's sequence, while DriveStep reads m_frame as a position on
    // the whole track, hence the remainder here.
    token.SetFrame(uint32_t(m_startPosition % kSideLength));
    m_engine = PlaySound("board/tokens/token_loop", true, 1.0f);
}

DriveEvent BoardView::DriveStep(Player& player) {
    GSI_CSprite& token = *player.token;
    // Frame f of a side shows path position f.
    const int32_t position = int32_t(token.m_frame);
    bool passedNow = false;
    // Several ticks can show the same frame; the comparison keeps a skid from sounding again on
    // such a tick.
    if (position != m_lastFrame) {
        m_lastFrame = position;
        const int32_t place = int32_t(SideSequence(m_side)) * kSideLength + position % kSideLength;
        if (std::find(kSkidPlaces.begin(), kSkidPlaces.end(), place) != kSkidPlaces.end()) {
            PlayRandomSound(kSkids, 1.0f);
        }
        // Positions grow along the track, so one below the start means that square 0 was crossed.
        // m_passed limits the report to one per drive.
        if (!m_passed && position < m_startPosition) {
            m_passed = true;
            passedNow = true;
        }
    }
    const bool arrived = m_side == m_endSide && position == m_targetPosition;
    if (arrived) {
        token.Stop();
    }
    // The pass is reported ahead of an arrival on the same tick, as with a target at position 0.
    // The frame still matches the target then, so the next step can report the arrival.
    if (passedNow) {
        token.Pause();
        return DriveEvent::PassedStart;
    }
    if (arrived) {
        return DriveEvent::Arrived;
    }
    // A side's sequence that has run out hands over to the next side; m_side is not wrapped here,
    // since it is compared with m_endSide.
    if (!token.IsPlaying()) {
        ShowSide(token, ++m_side);
    }
    return DriveEvent::Driving;
}

void BoardView::ResumeDrive(Player& player) {
    player.token->Resume();
    player.token->m_visible = true;
}

void BoardView::EndDrive(Player& player) {
    // The engine sound loops, so it has to be stopped here. Clearing m_driver then ends
    // TokenAnimating, which stays true while a drive is paused.
    if (m_engine) {
        m_engine->Stop();
        m_engine.Reset();
    }
    m_driver = nullptr;
    player.token->Resume();
    PlaceToken(player);
}

// Direction 1 and offset 0 are the rest position from which Rock counts. Dropping m_rockArmed
// makes the next Rock draw a new delay.
void BoardView::StopRocking(Player& player) {
    player.rockDirection = 1;
    player.rockOffset = 0;
    player.rockTicks = 0;
    m_rocking = false;
    m_rockArmed = false;
}

void BoardView::RememberTokenFrame(Player& player) {
    player.savedFrame = player.token->Step();
    StopRocking(player);
}

void BoardView::RestoreTokenFrame(Player& player) {
    player.token->SetFrame(player.savedFrame);
    StopRocking(player);
}

// After a random wait of 2 to 6 seconds the token moves one frame every third tick: the offset
// goes 1, 2, 1, 0 on ticks 3, 6, 9 and 12. The steps cancel out, so the token ends on the frame it
// started from, and a new wait is drawn.
void BoardView::Rock(Player& player) {
    const uint32_t now = timeGetTime();
    if (!m_rocking) {
        if (!m_rockArmed) {
            m_rockDue = now + kRockDelayMs + (NextRandom() % 5) * kRockDelayStepMs;
            m_rockArmed = true;
        }
        if (ClockSince(now, m_rockDue) < 0) {
            return;
        }
        PlaySound(kRockSounds[size_t(player.colour)], false, 1.0f);
        m_rocking = true;
        player.rockTicks = 0;
        return;
    }
    if (++player.rockTicks % kRockTicksPerStep != 0) {
        return;
    }
    player.rockOffset += player.rockDirection;
    player.token->StepFrame(player.rockDirection);
    if (player.rockOffset == kRockReach) {
        player.rockDirection = -1;
    } else if (player.rockOffset == 0) {
        player.rockDirection = 1;
        m_rocking = false;
        m_rockArmed = false;
    }
}

void BoardView::ShowEvent(Player& player, std::string_view path, std::string_view sequence) {
    m_event = SpriteRef(new GSI_CSprite(path, SPRITE_LOADALL));
    if (sequence.empty()) {
        m_event->SetSequence(0u);
    } else {
        m_event->SetSequence(sequence);
    }
    m_event->m_xPos = 320;
    m_event->m_yPos = 240;
    m_event->Play();
    m_eventPlayer = &player;
    player.token->m_visible = false;
}

// m_eventPlayer is set together with m_event, so a present animation implies a player whose token
// can be shown again.
void BoardView::UpdateEvent() {
    if (!m_event || m_event->IsPlaying()) {
        return;
    }
    m_eventPlayer->token->m_visible = true;
    m_eventPlayer = nullptr;
    m_event.Reset();
}

bool BoardView::TokenAnimating() const {
    return m_driver != nullptr || bool(m_event);
}

void BoardView::SortTokens(BoardModel& model) {
    m_drawOrder.clear();
    for (int i = 0; i < model.PlayerCount(); ++i) {
        m_drawOrder.push_back(&model.PlayerAt(i));
    }
    // The stable sort keeps tokens with equal bottom edges in player order, so they don't swap
    // places from one frame to the next.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(), [](Player* a, Player* b) {
        return GSI_SpriteScreenRect(*a->token).bottom < GSI_SpriteScreenRect(*b->token).bottom;
    });
}
