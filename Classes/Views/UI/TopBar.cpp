/*
 * Lays out the bar and routes its button presses. init stretches a strip over the visible width,
 * hangs three buttons on it and fits the level and coins panels into the gaps between them. The
 * buttons share one listener: onButtonPressed passes each touch event through ButtonFeedback, and
 * a button that comes back goes to ProcessButtonAction, which picks the action by the button's
 * name. Those actions use the context and back handler that init stored.
 */
#include "Views/UI/TopBar.h"

#include "engine/core/Make.h"

#include "Logic/Support/Text.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/Caption.h"
#include "Views/UI/CoinsPanel.h"
#include "Views/UI/ExperiencePanel.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/ShopView.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"

namespace {
constexpr float STRIP_HEIGHT = 90.f;
constexpr float MARGIN = 15.f;
// At least this much air on each side of a panel; a narrow screen shrinks the panels to keep it.
constexpr float PANEL_GAP = 10.f;

// Shrinks `panel` (centred between `left` and `right`) until it fits between them.
void fitBetween(engine::Node* panel, float left, float right) {
    // A gap of 300 leaves room for 280, so a panel 350 wide is scaled to 0.8 and one 200 wide is
    // left alone. When the gap is too small to leave any room the scale isn't touched, as it would
    // become zero or negative.
    const float room = right - left - 2 * PANEL_GAP;
    const float width = panel->getContentSize().width;
    if (width > room && room > 0) panel->setScale(room / width);
}
}  // namespace

TopBar* TopBar::create(std::function<void()> onBack, GameContext& game) {
    return engine::make<TopBar>(game, std::move(onBack));
}

bool TopBar::init(GameContext& game, std::function<void()> backHandler) {
    if (!Node::init()) return false;
    // Kept as a plain pointer that the bar doesn't own, so the context must outlive the bar.
    context = &game;
    setCascadeOpacityEnabled(true);
    onBack = std::move(backHandler);

    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* strip = engine::Scale9Sprite::create("ui/MainMenu/topbar_back.png");
    if (!strip) return false;
    strip->setName("strip");
    // The picture is the same all along: stretched whole, as one quad, it has no seams (nine
    // slices meeting between two pixels showed a dark hairline on wide screens).
    const engine::Size pictureSize = strip->getContentSize();
    strip->setCapInsets(engine::Rect(0.f, 0.f, pictureSize.width, pictureSize.height));
    strip->setPreferredSize(engine::Size(visibleWidth, STRIP_HEIGHT));
    strip->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(strip);
    // Read after the preferred size is set: everything below is placed by the stretched size, not
    // the picture's.
    const engine::Size size = strip->getContentSize();

    auto makeButton = [this](const char* picture, const char* buttonName) {
        engine::Button* button = engine::Button::create(picture, picture, "");
        // ProcessButtonAction compares this name, so renaming a button here without changing it
        // there leaves the button dead.
        button->setName(buttonName);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onButtonPressed(sender, type);
            });
        return button;
    };

    shopButton = makeButton("ui/MainMenu/buybutton.png", "buybutton");
    shopButton->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    shopButton->setPosition(size.width / 2, size.height);
    Caption::add(shopButton, Text::get("topbar.shop"), {138, 53}, {124, 44}, 36);
    strip->addChild(shopButton);

    settingsButton = makeButton("ui/MainMenu/settings.png", "settings");
    settingsButton->setAnchorPoint(engine::Vec2(1.f, 1.f));
    settingsButton->setPosition(size.width - MARGIN, size.height);
    strip->addChild(settingsButton, 2);

    backButton = makeButton("ui/MainMenu/backbutton.png", "back");
    backButton->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    backButton->setPosition(MARGIN, size.height / 2);
    strip->addChild(backButton);

    // The shop button is anchored at its middle, so its edges lie half a width to each side. On a
    // strip 1366 wide, a button 276 wide has edges at 545 and 821.
    const float shopX = shopButton->getPositionX();
    const float shopHalf = shopButton->getContentSize().width / 2;

    // Each panel sits centred in the gap beside the shop button.
    ExperiencePanel* levelPanel = ExperiencePanel::create(game);
    if (!levelPanel) return false;
    levelPanel->setName("level");
    const float levelLeft = shopX + shopHalf;
    // The settings button is anchored by its right edge, so its full width is taken off to reach
    // the left one: 1351 - 80 = 1271 for a button 80 wide on that strip.
    const float levelRight =
        settingsButton->getPositionX() - settingsButton->getContentSize().width;
    levelPanel->setPosition((levelLeft + levelRight) / 2, size.height / 2);
    fitBetween(levelPanel, levelLeft, levelRight);
    strip->addChild(levelPanel);

    CoinsPanel* coinsPanel = CoinsPanel::create(game);
    if (!coinsPanel) return false;
    coinsPanel->setName("coins");
    // The back button is anchored by its left edge, so adding its width gives the right one: 15 +
    // 80 = 95 if it is 80 wide.
    const float coinsLeft = backButton->getPositionX() + backButton->getContentSize().width;
    const float coinsRight = shopX - shopHalf;
    coinsPanel->setPosition((coinsLeft + coinsRight) / 2, size.height / 2);
    fitBetween(coinsPanel, coinsLeft, coinsRight);
    strip->addChild(coinsPanel);

    // The strip sits at the bar's origin, so with the same size the bar covers exactly what is
    // drawn.
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 1.f));
    return true;
}

// Needs a finished init, as the three pointers are null before it. The panels are not affected.
void TopBar::setEnabled(bool enabled) {
    for (engine::Button* button : {backButton, shopButton, settingsButton})
        button->setEnabled(enabled);
}

void TopBar::onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
    // A null result means this event calls for no action, and it ends here.
    if (engine::Button* released = ButtonFeedback::handle(context->audio(), sender, type))
        ProcessButtonAction(released);
}

// Can be called directly with a button, which skips the feedback step. A name that matches none of
// the three does nothing.
void TopBar::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "settings") {
        openMenu(button);
    } else if (buttonName == "buybutton") {
        openShop();
    } else if (buttonName == "back") {
        goBack();
    }
}

void TopBar::openMenu(engine::Button* settings) {
    if (PopupMenu* menu = PopupMenu::create(*context)) menu->show(settings);
}

void TopBar::openShop() {
    // The bar passes itself as the node whose scene the shop opens in. If the shop can't be
    // created, nothing opens.
    if (ShopView* shop = ShopView::create(*context)) shop->show(this);
}

void TopBar::goBack() {
    // The handler may be empty; the button then does nothing.
    if (onBack) onBack();
}
