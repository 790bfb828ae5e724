/*
 * Builds the lobby layer and turns its input into scene changes. create() stores the game context
 * before init() runs, since init() reads the player's level from it and hands it to both bars. The
 * row is filled from BaccaratConfig::Themes, and a theme's name serves as picture folder, text key
 * and button name. A released button passes from onButtonPressed to ProcessButtonAction, which
 * looks that name up again and calls openTable. Both openTable and the back button replace the
 * whole scene with the loading splash, so nothing kept in this layer carries over.
 */
#include "Views/Lobby/BaccaratSelectThemeScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Host/AppManager.h"
#include "Host/AudioManager.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratConfig.h"
#include "Views/App/LoadingSplash.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/Caption.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/ScreenFit.h"
#include "Views/UI/TopBar.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr float ROW_HEIGHT = 456.f;
// The lowest place for the row; init() raises it from here when the coin of the bottom bar would
// reach the cards.
constexpr float ROW_BOTTOM = 140.f;
constexpr int BUTTON_GAP = 15;
constexpr int BARS_Z = 90;

// The lock badge in the button's corner and the bubble beside it naming the level needed.
void addLock(engine::Button* button, int requirement) {
    // The lock sits at z 1 and the bubble at z 0, so the lock covers the bubble's left end where
    // the two overlap.
    engine::Sprite* lock = engine::Sprite::create("ui/Cities/lock.png");
    lock->setAnchorPoint(engine::Vec2(0.f, 0.f));
    lock->setPosition(10.f, 10.f);
    lock->setName("lock");
    button->addChild(lock, 1);

    const engine::Size lockSize = lock->getContentSize();
    engine::Sprite* bubble = engine::Sprite::create("ui/Cities/lock_pop.png");
    bubble->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The bubble starts 10 units inside the lock's right edge: with a lock 60 wide at x 10, the
    // lock ends at 70 and the bubble begins at 60. Its left-middle anchor keeps it level with the
    // lock's centre.
    bubble->setPosition(lock->getPosition() +
                        engine::Vec2(lockSize.width - 10.f, lockSize.height / 2));
    bubble->setName("lock_pop");
    button->addChild(bubble, 0);

    const std::string text =
        Text::format("lobby.needs_level", {{"level", std::to_string(requirement)}});
    const engine::Size bubbleSize = bubble->getContentSize();
    // The text box is 15 units narrower than the bubble on each side and 6 shorter at top and
    // bottom. With wrapping off and overflow set to shrink, a long translation gets smaller on its
    // one line instead of breaking or spilling out.
    engine::Label* label = engine::Label::createWithTTF(
        text, "fonts/Berlin.ttf", 22, engine::Size(bubbleSize.width - 30, bubbleSize.height - 12),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setOverflow(engine::Label::Overflow::Shrink);
    label->enableWrap(false);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(bubbleSize.width / 2, bubbleSize.height / 2);
    label->setName("lock_text");
    bubble->addChild(label);
}

}  // namespace

engine::Scene* BaccaratSelectThemeScene::createScene(GameContext& game) {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be built, the caller still gets a valid scene, only an empty one.
    if (BaccaratSelectThemeScene* layer = create(game)) scene->addChild(layer);
    return scene;
}

BaccaratSelectThemeScene* BaccaratSelectThemeScene::create(GameContext& game) {
    auto* layer = new BaccaratSelectThemeScene();
    layer->context = &game;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The layer is handed over autoreleased, so a caller that wants to keep it must add it to a
    // parent or retain it.
    layer->autorelease();
    return layer;
}

bool BaccaratSelectThemeScene::init() {
    if (!Layer::init()) return false;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();

    engine::Sprite* background = engine::Sprite::create("ui/MainMenu/main_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    engine::Sprite* logo = engine::Sprite::create("ui/Baccarat/logo.png");
    // Measured down from the top of the visible area, not of the full design size: with origin.y
    // 40 and a visible height of 640 the logo's centre is at 545.
    logo->setPosition(win.width / 2, origin.y + visibleSize.height - 135);
    addChild(logo);

    // Top bar: anchored at its top centre, along the top edge.
    TopBar* topBar = TopBar::create([this] { onBackButtonPressed(); }, *context);
    topBar->setPosition(win.width / 2, win.height);
    addChild(topBar, BARS_Z);

    // Bottom bar: shrunk to a narrower screen; on a wider one its side pieces reach the edges.
    BottomBar* bottomBar = BottomBar::create(*context);
    bottomBar->setPosition(win.width / 2, 0.f);
    // A bar 1280 wide on 960 visible units is scaled to 0.75; on 1600 the ratio is 1.25 and the
    // scale stays 1. Scaling and growing come before getCoinTop() is read below, so the row is
    // lifted for the bar's final size.
    bottomBar->setScale(std::min(1.f, visibleSize.width / bottomBar->getContentSize().width));
    bottomBar->growForThumbs();
    addChild(bottomBar, BARS_Z);

    engine::ScrollView* row = engine::ScrollView::create();
    row->setAnchorPoint(engine::Vec2(0.f, 0.f));
    row->setContentSize(engine::Size(visibleSize.width, ROW_HEIGHT));
    row->setDirection(engine::ScrollView::Direction::Horizontal);
    row->setPosition(origin.x, ROW_BOTTOM);
    row->setScrollBarEnabled(false);
    row->setName("themes");
    addChild(row);

    // Read once, so the locks show the level as it was when this layer was built.
    const uint32_t level = context->profile().getLevel();
    int x = BUTTON_GAP;
    engine::Button* firstCard = nullptr;
    for (std::size_t i = 0; i < BaccaratConfig::Themes.size(); ++i) {
        // A new theme needs its own button.png under ui/Cities and a "lobby.city." text; its level
        // goes at the same index in ThemeRequirements.
        const std::string& theme = BaccaratConfig::Themes[i];
        const std::string picture = "ui/Cities/" + theme + "/button.png";
        engine::Button* button = engine::Button::create(picture, picture, picture);
        button->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        button->setPosition(float(x), ROW_HEIGHT / 2);
        row->addChild(button);
        if (!firstCard) firstCard = button;
        // x is the left edge of the next button, cut to a whole unit: 15 + 280.5 + 15 gives 310.
        // After the last button it already includes the closing gap, so it serves as the content
        // width below.
        x = static_cast<int>(float(x) + button->getContentSize().width + float(BUTTON_GAP));
        button->setName(theme);
        // The city's name on the ribbon and the table under it, over the picture.
        Caption::Style ribbon;
        ribbon.colour = engine::Color4B(247, 227, 138, 255);
        Caption::add(button, Text::get("lobby.city." + theme), {139, 327}, {180, 44}, 30, ribbon,
                     "city");
        Caption::Style table;
        table.colour = engine::Color4B(247, 227, 138, 230);
        table.shadow = engine::Color4B(0, 0, 0, 120);
        Caption::add(button, Text::get("lobby.baccarat_table"), {140, 277}, {230, 22}, 14, table,
                     "table");
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onButtonPressed(sender, type);
            });

        // A theme past the end of the requirements list asks for level 1.
        const int requirement =
            i < BaccaratConfig::ThemeRequirements.size() ? BaccaratConfig::ThemeRequirements[i] : 1;
        // Reaching the level is enough: a requirement of 5 opens at level 5.
        const bool unlocked = static_cast<uint32_t>(requirement) <= level;
        // The level is checked only here. ProcessButtonAction opens whatever theme its button
        // names, so a locked city depends on its button staying disabled.
        button->setEnabled(unlocked);
        if (!unlocked) addLock(button, requirement);
    }
    // The cards clear the bonus coin, raised on a phone over its grown COLLECT BONUS.
    if (firstCard) {
        // Both heights are compared in world space, with the first card standing for the row. A
        // coin top at 210 over a card bottom at 180 lifts the row by 30, to 170; a negative result
        // leaves it where it is.
        const float lift = bottomBar->getCoinTop() - firstCard->convertToWorldSpace({0, 0}).y;
        if (lift > 0) row->setPositionY(ROW_BOTTOM + lift);
    }
    const engine::Size view = row->getContentSize();
    // The container is never narrower than the view: cards ending at 900 in a view of 1280 give
    // 1280, while 2400 gives 2400 and room to scroll.
    row->setInnerContainerSize(
        engine::Size(float(std::max(x, static_cast<int>(view.width))), view.height));

    // Every control as big as a thumb needs on this screen.
    ScreenFit::growControls(this);

    // Heard after every dialog on the lobby: those are drawn above the layer.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { return onKeyPressed(key); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool BaccaratSelectThemeScene::onKeyPressed(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return false;
    if (engine::Application::canQuit()) {
        if (LeaveGameAlert* alert = LeaveGameAlert::create(*context)) alert->show(this);
    } else {
        context->appManager().backToSystem();
    }
    // Back counts as handled even if the alert could not be created.
    return true;
}

void BaccaratSelectThemeScene::onEnter() {
    Layer::onEnter();
    // The notice below is either the marker UNREADABLE_NOTICE, swapped for a translated text, or a
    // finished message shown as it stands.
    context->audio().PlayBackgroundMusic("music/BackgroundMusic/Home");
    // The first lobby of a run whose saved game could not be read tells the player so.
    if (const auto notice = ProfileSession::takeNotice())
        if (MessageAlert* alert = MessageAlert::create(*notice == ProfileSession::UNREADABLE_NOTICE
                                                           ? Text::get("alert.unreadable")
                                                           : *notice,
                                                       *context))
            alert->show(this);
}

void BaccaratSelectThemeScene::onButtonPressed(engine::Ref* sender,
                                               engine::Widget::TouchEventType type) {
    // A null result means this touch event completes no press, and nothing further happens.
    if (engine::Button* released = ButtonFeedback::handle(context->audio(), sender, type))
        ProcessButtonAction(released);
}

void BaccaratSelectThemeScene::ProcessButtonAction(engine::Button* button) {
    // Every button of the row is named after its theme.
    const std::vector<std::string>& themes = BaccaratConfig::Themes;
    // A name that matches no theme is ignored. The string passed on is the entry in the
    // configuration list, so it does not depend on the button surviving the scene change.
    const auto found = std::find(themes.begin(), themes.end(), button->getName());
    if (found != themes.end()) openTable(*found);
}

void BaccaratSelectThemeScene::openTable(const std::string& theme) {
    std::printf("Theme selected: %s\n", theme.c_str());
    engine::Director::getInstance()->replaceScene(
        LoadingSplash::createScene(LoadingSplash::TARGET_GAME, theme, *context));
}

void BaccaratSelectThemeScene::onBackButtonPressed() {
    engine::Director::getInstance()->replaceScene(
        LoadingSplash::createScene(LoadingSplash::TARGET_SELECT_THEME, "", *context));
}
