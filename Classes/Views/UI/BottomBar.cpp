#include "Views/UI/BottomBar.h"

#include "engine/core/Make.h"

#include <algorithm>
#include <cstdio>

#include "Host/AdmobChartboost.h"
#include "Host/AppManager.h"
#include "Host/Platform.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/Caption.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

namespace {

constexpr uint32_t BONUS_INTERVAL = 3600;
constexpr float AREA_WIDTH = 510.f;
constexpr float AREA_HEIGHT = 255.f;
constexpr float CENTRE_Y = 63.f;
constexpr float COIN_SINK = 8.f;  // the picture's clear margin below the coin
constexpr float COLLECT_BOTTOM = 4.f;
constexpr float COLLECT_GAP = 2.f;  // at least, between the button and the coin above it
// The bar's body continues this far beside it, for screens up to 2560 x 1080.
constexpr float SIDE_WIDTH = 240.f;

struct SideButton {
    const char* picture;
    const char* name;
    float anchorX;
    float offset;       // from the bar's centre
    const char* words;  // the caption under the button's icon
};
constexpr SideButton SIDE_BUTTONS[] = {
    {"ui/MainMenu/stats_button.png", "stats", 1.f, -255, "common.free_coins"},
    {"ui/MainMenu/gifts_button.png", "gifts", 0.f, 255, "common.rate_us"},
    {"ui/MainMenu/leaderboard_button.png", "leaderboard", 0.f, -601, "bottombar.ranking"},
    {"ui/MainMenu/profile_button.png", "profile", 1.f, 601, "bottombar.profile"},
};

constexpr float SHINE_STEP_SECONDS = 1.f / 30.f;

engine::Sprite* shine(float secondsPerTurn, float degrees, bool mirrored) {
    engine::Sprite* sprite = engine::Sprite::create("ui/MainMenu/shine.png");
    sprite->setPosition(AREA_WIDTH / 2, 0);
    sprite->setBlendMode(engine::BlendMode::Additive);
    sprite->setFlippedX(mirrored);
    // Turned 30 times a second, and the frames between draw nothing: on the software
    // renderer each step still adds the turned picture pixel by pixel (the renderer's own
    // span rasteriser, with SDL's pixels), only the area's upper half of it.
    sprite->runAction(engine::Stepped::create(
        engine::RepeatForever::create(engine::RotateBy::create(secondsPerTurn, degrees)),
        SHINE_STEP_SECONDS));
    return sprite;
}

}  // namespace

BottomBar* BottomBar::create(GameContext& game) {
    return engine::make<BottomBar>(game);
}

BottomBar::~BottomBar() = default;

bool BottomBar::init(GameContext& game) {
    if (!Node::init()) return false;
    context = &game;
    engine::Sprite* bar = engine::Sprite::create("ui/MainMenu/bottombar.png");
    if (!bar) return false;
    bar->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(bar);
    const engine::Size size = bar->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.f));
    const float middle = float(int(size.width) / 2);
    for (bool right : {false, true}) {
        engine::Sprite* side = engine::Sprite::create("ui/MainMenu/bottombar_side.png");
        if (!side) return false;
        side->setAnchorPoint(engine::Vec2(right ? 0.f : 1.f, 0.f));
        side->setScaleX(SIDE_WIDTH / side->getContentSize().width);
        // One point under the bar's own ends, so no gap shows between the pixels.
        side->setPosition(right ? size.width - 1.f : 1.f, 0.f);
        side->setName(right ? "sideRight" : "sideLeft");
        bar->addChild(side, -1);
    }

    auto listen = [this](engine::Button* button) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onButtonPressed(sender, type);
            });
    };
    for (const SideButton& side : SIDE_BUTTONS) {
        engine::Button* button = engine::Button::create(side.picture, side.picture, "");
        button->setName(side.name);
        button->setAnchorPoint(engine::Vec2(side.anchorX, 0.f));
        button->setPosition(middle + side.offset, 0);
        Caption::add(button, Text::get(side.words), {74, 27}, {124, 26}, 19);
        listen(button);
        bar->addChild(button);
    }

    coinSlot = engine::Sprite::create("ui/MainMenu/coin_slot.png");
    coinSlot->setName("coinslot");
    coinSlot->setPosition(middle, CENTRE_Y);
    bar->addChild(coinSlot);

    // Cuts the shines off at its bottom edge, so only their upper halves rise as a glow.
    coinArea = engine::Layout::create();
    coinArea->setName("coinarea");
    coinArea->setContentSize(engine::Size(AREA_WIDTH, AREA_HEIGHT));
    coinArea->setClippingEnabled(true);
    coinArea->setClippingType(engine::Layout::ClippingType::STENCIL);
    coinArea->setAnchorPoint(engine::Vec2(0.f, 0.f));
    coinArea->setPosition(middle - AREA_WIDTH / 2, CENTRE_Y);
    bar->addChild(coinArea);
    coinArea->addChild(shine(5.0f, 360.f, false));
    coinArea->addChild(shine(4.0f, -360.f, true));
    // Beside the area, not in it: the area cuts only the shines.
    coin = engine::Button::create("ui/MainMenu/big_coin.png", "ui/MainMenu/big_coin.png", "");
    coin->setName("coin");
    coin->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // Its picture's clear bottom margin under the area's edge, so the coin's top stays below
    // the lobby's row of cities.
    coin->setPosition(middle, CENTRE_Y - COIN_SINK);
    listen(coin);
    bar->addChild(coin, 1);

    // Reads like a button, so it is one: it opens the chests as the coin does.
    collectLabel = engine::Button::create("ui/MainMenu/collect_label.png",
                                          "ui/MainMenu/collect_label.png", "");
    collectLabel->setName("collect");
    collectLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    collectLabel->setPosition(middle, COLLECT_BOTTOM);
    Caption::add(collectLabel, Text::get("bottombar.collect_bonus"), {139, 24}, {250, 28}, 21);
    listen(collectLabel);
    bar->addChild(collectLabel);

    timerLabel = engine::Label::createWithTTF("00:00:00", "fonts/Berlin.ttf", 64);
    timerLabel->setName("timer");
    timerLabel->setPosition(middle, CENTRE_Y);
    bar->addChild(timerLabel);

    update(0);
    schedule([this](float dt) { update(dt); }, 0.5f, "daily_bonus_timer");
    return true;
}

void BottomBar::growForThumbs() {
    ScreenFit::growControls(this);
    // Hidden while the bonus waits, so grown here, whatever it shows now.
    ScreenFit::growControl(collectLabel);
    ScreenFit::growControl(coin);
    // A grown COLLECT BONUS lifts the coin and its slot clear of it.
    const float collectTop = collectLabel->getBoundingBox().getMaxY();
    const float lift = std::max(0.f, collectTop + COLLECT_GAP - (CENTRE_Y - COIN_SINK));
    coinArea->setPositionY(coinArea->getPositionY() + lift);
    coinSlot->setPositionY(coinSlot->getPositionY() + lift);
    coin->setPositionY(coin->getPositionY() + lift);
}

float BottomBar::getCoinTop() const {
    return coin->convertToWorldSpace({0.f, coin->getContentSize().height}).y;
}

std::string BottomBar::getTimeString(uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, (seconds % 3600) / 60,
                  seconds % 60);
    return text;
}

void BottomBar::update(float) {
    const uint32_t stamp = context->profile().getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 0);
    // Unsigned on purpose: a clock set back before the stamp gives a huge gap and the coin.
    const uint32_t elapsed = context->host().unixTime() - stamp;
    const bool waiting = elapsed <= BONUS_INTERVAL;
    if (waiting) timerLabel->setString(getTimeString(BONUS_INTERVAL - elapsed));
    coinArea->setVisible(!waiting);
    coin->setVisible(!waiting);
    collectLabel->setVisible(!waiting);
    coinSlot->setVisible(!waiting);
    timerLabel->setVisible(waiting);
}

bool BottomBar::isCollectShown() const {
    return coinArea->isVisible();
}

void BottomBar::onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
    if (engine::Button* released = ButtonFeedback::handle(context->audio(), sender, type))
        ProcessButtonAction(released);
}

void BottomBar::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "stats") {
        playVideo();
    } else if (buttonName == "gifts") {
        rate();
    } else if (buttonName == "leaderboard") {
        showLeaderboard();
    } else if (buttonName == "profile") {
        if (PlayerPage* page = PlayerPage::create(*context)) page->show(this);
    } else if (buttonName == "coin" || buttonName == "collect") {
        openChests();
    }
}

void BottomBar::playVideo() {
    context->ads().playRewardedVideo(0);
}

void BottomBar::rate() {
    context->appManager().rateMe();
}

void BottomBar::showLeaderboard() {
    context->appManager().showLeaderBoard();
}

void BottomBar::showComingSoon() {
    if (MessageAlert* alert = MessageAlert::create(Text::get("alert.coming_soon"), *context))
        alert->show(this);
}

void BottomBar::openChests() {
    if (ChestsView* chests = ChestsView::create(ChestsView::BONUS_TYPE_DAILY, {}, *context))
        chests->show(this);
}
