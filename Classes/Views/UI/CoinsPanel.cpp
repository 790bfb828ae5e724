#include "Views/UI/CoinsPanel.h"

#include "engine/core/Make.h"

#include "Logic/Support/Text.h"
#include "Logic/Profile/PlayerProfile.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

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

    balance = engine::Label::createWithTTF("0", "fonts/gadugi.ttf", 36);
    balance->setName("balance");
    balance->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    balance->setColor(engine::Color3B(255, 255, 255));
    balance->setPosition(size.width - 20, size.height * 0.5f);
    picture->addChild(balance);

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    update(0);
    // Polled rather than notified: every change of the balance shows within half a second.
    schedule([this](float dt) { update(dt); }, 0.5f, "COINS_TIMER");
    return true;
}

void CoinsPanel::update(float) {
    balance->setString(Text::number(static_cast<long long>(context->profile().getCoins())));
}
