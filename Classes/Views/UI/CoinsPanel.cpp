#include "Views/UI/CoinsPanel.h"

#include "engine/core/Make.h"

#include <algorithm>

#include "Logic/Support/Text.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/FormatWithCommas.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {
constexpr float BALANCE_FONT_SIZE = 36.f;
// The smallest the number may shrink to before it is abbreviated: still readable on a phone.
constexpr float BALANCE_MIN_FONT_SIZE = 24.f;
constexpr float BALANCE_RIGHT = 20.f;    // from the panel's right edge
constexpr float COIN_ICON_RIGHT = 62.f;  // the coin icon's right edge, with a little air
constexpr int MOST_THOUSANDS = 6;        // Qi: the largest balance fits with it
}  // namespace

CoinsPanel* CoinsPanel::create(GameContext& game) {
    return engine::make<CoinsPanel>(game);
}

bool CoinsPanel::init(GameContext& game) {
    if (!Node::init()) return false;
    context = &game;
    setCascadeOpacityEnabled(true);
    engine::Sprite* picture = engine::Sprite::create("ui/MainMenu/coinbalance.png");
    if (!picture) return false;
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(picture);
    const engine::Size size = picture->getContentSize();

    balance = engine::Label::createWithTTF("0", "fonts/gadugi.ttf", BALANCE_FONT_SIZE);
    balance->setName("balance");
    balance->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    balance->setColor(engine::Color3B(255, 255, 255));
    balance->setPosition(size.width - BALANCE_RIGHT, size.height * 0.5f);
    picture->addChild(balance);

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    update(0);
    // Polled rather than notified: every change of the balance shows within half a second.
    schedule([this](float dt) { update(dt); }, 0.5f, "COINS_TIMER");
    return true;
}

void CoinsPanel::update(float) {
    const long long coins = static_cast<long long>(context->profile().getCoins());
    if (shownCoins == coins) return;
    shownCoins = coins;
    // The whole number in the language's digits, shrunk to fit beside the coin icon; past the
    // smallest size, in thousands, millions and so on, until it fits.
    const float room = getContentSize().width - BALANCE_RIGHT - COIN_ICON_RIGHT;
    const float minScale = BALANCE_MIN_FONT_SIZE / BALANCE_FONT_SIZE;
    float scale = minScale;
    for (int thousands = 0; thousands <= MOST_THOUSANDS; ++thousands) {
        balance->setString(thousands == 0 ? Text::number(coins)
                                          : FormatAbbreviated(coins, thousands));
        const float width = balance->getContentSize().width;
        scale = width > room ? room / width : 1.f;
        if (scale >= minScale) break;
    }
    balance->setScale(std::max(scale, minScale));
}
