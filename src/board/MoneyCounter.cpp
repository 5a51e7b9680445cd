#include "board/MoneyCounter.h"

#include "GSI/RenderList.h"
#include "board/BoardModel.h"
#include "core/LanguageIndex.h"

#include <string_view>

namespace {

constexpr const char* kCounterFile = "data/gfx/localisation/walnums.gas";
constexpr std::array<std::string_view, kColourCount> kCounterSequences{"REDNUM", "YELNUM", "BLUNUM",
                                                                       "GRENUM"};
constexpr int32_t kDigitSpacing = 11; // digit k stands k times this right of the panel
constexpr int32_t kPanelStep = 0;     // step d + 1 shows the digit d

// Which decimal place each digit sprite shows (0 units, 1 tens, 2 hundreds
// and above), by the number of places the money has; -1 hides the sprite.
constexpr std::array<std::array<int8_t, 3>, 3> kPlacesShown{{
    {0, -1, -1},
    {1, 0, -1},
    {2, 1, 0},
}};
constexpr std::array<int32_t, 3> kPlaceDivisors{1, 10, 100};

// US and UK English draw the number panel and set the counter 16 px left;
// the other languages 20 px.
bool DrawsPanel() {
    return g_LanguageIndex == 0 || g_LanguageIndex == 1;
}

int32_t CounterShift() {
    return DrawsPanel() ? 16 : 20;
}

int32_t PlaceCount(int32_t money) {
    return money >= 100 ? 3 : money >= 10 ? 2 : 1;
}

void ShowMoney(Player& player) {
    const std::array<int32_t, 3> digits = CounterDigits(player.money);
    for (size_t k = 0; k < digits.size(); ++k) {
        GSI_CSprite& sprite = *player.digits[k];
        sprite.m_visible = digits[k] != kHiddenDigit;
        if (sprite.m_visible) {
            sprite.SetFrame(uint32_t(digits[k] + 1));
        }
    }
}

} // namespace

std::array<int32_t, 3> CounterDigits(int32_t money) {
    const int32_t shown = money > 0 ? money : 0;
    std::array<int32_t, 3> digits{};
    const std::array<int8_t, 3>& places = kPlacesShown[size_t(PlaceCount(shown) - 1)];
    for (size_t i = 0; i < digits.size(); ++i) {
        const int8_t place = places[i];
        if (place < 0) {
            digits[i] = kHiddenDigit;
            continue;
        }
        const int32_t value = shown / kPlaceDivisors[size_t(place)];
        // The hundreds are not reduced: a counter has no fourth digit.
        digits[i] = place == 2 ? value : value % 10;
    }
    return digits;
}

void LoadMoneyCounters(Player& player) {
    const int32_t x = 320 - CounterShift();
    // Decoded once: the digits share the panel's animation for the whole game.
    player.numberPanel.Reset(new GSI_CSprite(kCounterFile, SPRITE_LOADALL));
    player.numberPanel->ShowSequence(kCounterSequences[size_t(player.colour)], x, 240);
    player.numberPanel->SetFrame(kPanelStep);
    for (size_t k = 0; k < player.digits.size(); ++k) {
        player.digits[k].Reset(new GSI_CSprite(*player.numberPanel));
        player.digits[k]->m_xPos = x + kDigitSpacing * int32_t(k + 1);
    }
    player.numberPanel->m_visible = DrawsPanel();
    ShowMoney(player);
}

void UpdateMoneyCounters(BoardModel& model) {
    for (int i = 0; i < model.PlayerCount(); ++i) {
        if (Player& player = model.PlayerAt(i); player.numberPanel) {
            ShowMoney(player);
        }
    }
}

void RenderMoneyCounters(const Player& player) {
    if (player.numberPanel && DrawsPanel()) {
        GSI_AddRenderEntry(*player.numberPanel, GSI_kRenderDirty);
    }
    for (const WRef<GSI_CSprite>& digit : player.digits) {
        if (digit) {
            GSI_AddRenderEntry(*digit, GSI_kRenderDirty);
        }
    }
}
