// The render callback: the board's sprites in their drawing order, or what
// stands in the board's place (the front end, films).
#include "GSI/RenderList.h"
#include "board/BoardGame.h"
#include "board/MoneyCounter.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Tokens on squares 0 to 15 are added after the booths and those from 16 up before them, so a
// booth covers the upper tokens and is covered by the lower ones.
constexpr int32_t kLastLowerSquare = 15;

// Empty references are normal here: the join, ride and effect sprites exist only around their
// animations. Hidden sprites are still added.
void Draw(const SpriteRef& sprite) {
    if (sprite) {
        GSI_AddRenderEntry(*sprite, GSI_kRenderDirty);
    }
}

template <size_t N>
void DrawAll(const std::array<SpriteRef, N>& sprites) {
    for (const SpriteRef& sprite : sprites) {
        Draw(sprite);
    }
}

bool StateIn(uint32_t state, std::initializer_list<uint32_t> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// The tokens of one half of the track in drawing order; a special-square
// animation takes its token's place.
void DrawTokens(const BoardView& view, bool upperHalf) {
    for (const Player* player : view.m_drawOrder) {
        if ((player->square > kLastLowerSquare) != upperHalf) {
            continue;
        }
        // While this player has an event, the token is left out even if the event sprite is empty.
        if (player == view.m_eventPlayer) {
            Draw(view.m_event);
        } else {
            Draw(player->token);
        }
    }
}

} // namespace

void BoardGame::Render() {
    // In these cases nothing at all is added, not even the front end.
    if (m_state == kCredits || m_state == kRestart || m_videoPlaying) {
        return;
    }
    if (!m_boardActive) {
        RenderFrontEnd();
        return;
    }
    // States 0 to 5 come before the presenter's introduction and draw no board, even once it is
    // active.
    if (m_state < kPresenterIntro) {
        return;
    }
    // An activity that exists but is not the current target does not replace the board.
    if (m_activity && GetTarget() == m_activity.Get()) {
        RenderActivity();
        return;
    }
    const BoardView& view = m_view;
    Draw(view.m_waterShow);
    DrawAll(view.m_trains);
    Draw(view.m_glow);
    DrawAll(view.m_rides);
    Draw(view.m_pot);
    Draw(view.m_potUp);
    DrawTokens(view, true);
    DrawAll(view.m_booths);
    // The takeover goes above the single booths but below the double ones.
    if (m_state == kReplaceBooth) {
        m_chanceView.RenderTakeover(m_model.m_squares[size_t(m_boothSquare)].group);
    }
    DrawAll(view.m_doubleBooths);
    Draw(view.m_join);
    DrawTokens(view, false);
    Draw(view.m_infoPanel);
    Draw(view.m_potCurrency);
    Draw(view.m_potCount);
    Draw(view.m_exit);
    for (int i = 0; i < m_model.PlayerCount(); ++i) {
        const Player& player = m_model.PlayerAt(i);
        Draw(player.walletSprite);
        RenderMoneyCounters(player);
    }
    Draw(view.m_entrance);
    Draw(view.m_fetch);
    DrawAll(view.m_throws);
    Draw(view.m_cardHolding);
    Draw(view.m_card);
    DrawAll(view.m_throwEnds);
    // The die sprite may stay visible in other states, so the state decides here.
    if (StateIn(m_state, {kTurnStart, kDieThrow, kTrain})) {
        Draw(view.m_die);
    }
    DrawAll(view.m_trainDice);
    Draw(view.m_fireworks);
    if (m_state == kPayment) {
        if (Wallet* wallet = m_model.CurrentPlayer().wallet.get()) {
            wallet->Render();
        }
    }
    if (m_state == kQuitDialog) {
        RenderQuitDialog();
    }
    if (StateIn(m_state, {kChooseBooth, kConfirmBooth})) {
        m_chanceView.RenderDialog();
    }
    // The standing figure gives way while an animation shows the presenter, or she would appear
    // twice.
    if (!view.PresenterAnimating()) {
        GSI_AddRenderEntry(m_presenter.Figure(), GSI_kRenderDirty);
    }
    m_presenter.RenderSubtitles();
    if (StateIn(m_state, {kMoveToken, kActivityWon, kPassReward, kCollectLooseChange})) {
        Draw(view.m_coin);
    }
}
