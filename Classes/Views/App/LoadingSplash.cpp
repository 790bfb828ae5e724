/*
 * Shows a background with an animated caption for a fixed time, then replaces the running scene
 * with the one asked for. createScene stores the target and theme on the layer, init starts the
 * caption's action and the countdown, and update makes the switch once the time is used up. The
 * caption's animation runs on its own and has no part in when the switch happens.
 */
#include "Views/App/LoadingSplash.h"

#include "Views/Table/BaccaratGameScene.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

constexpr float SPLASH_SECONDS = 2.0f;
constexpr float DOT_SECONDS = 0.25f;

engine::Scene* createTableScene(const std::string& theme, GameContext& game) {
    return BaccaratGameScene::createScene(theme, game);
}

}  // namespace

engine::Scene* LoadingSplash::createScene(TargetSceneType type, std::string theme,
                                          GameContext& game) {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingSplash* layer = create(game)) {
        // Set after create has returned, since init uses neither value; they are first read when
        // the countdown ends.
        layer->targetScene = type;
        layer->theme = std::move(theme);
        scene->addChild(layer);
    }
    return scene;
}

LoadingSplash* LoadingSplash::create(GameContext& game) {
    auto* layer = new LoadingSplash();
    layer->context = &game;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingSplash::~LoadingSplash() = default;

bool LoadingSplash::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* background = engine::Sprite::create("ui/MainMenu/main_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0);

    caption = engine::Label::createWithTTF("Loading", "fonts/Berlin.ttf", 92);
    // Anchored at its left edge from the plain word's width, so the dots grow to the right
    // and the word itself never moves.
    const float width = caption->getContentSize().width;
    caption->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    caption->setPosition(win.width / 2 - width / 2, win.height / 2);
    caption->setOpacity(0);
    engine::Label* label = caption;
    // Captures the bare character pointer, so the text passed in must outlive the action; the
    // string literals below last as long as the program.
    const auto show = [label](const char* text) {
        return engine::CallFunc::create([label, text] { label->setString(text); });
    };
    // One round takes 1.1 seconds, the 0.1 of the fade and four waits of 0.25, so the two seconds
    // of the splash show not quite two rounds.
    caption->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::FadeIn::create(0.1f),
        engine::DelayTime::create(DOT_SECONDS),
        show("Loading."),
        engine::DelayTime::create(DOT_SECONDS),
        show("Loading.."),
        engine::DelayTime::create(DOT_SECONDS),
        show("Loading..."),
        engine::DelayTime::create(DOT_SECONDS),
        show("Loading"),
    })));
    addChild(caption, 1);

    timeLeft = SPLASH_SECONDS;
    scheduleUpdate();
    return true;
}

void LoadingSplash::update(float dt) {
    timeLeft -= dt;
    if (timeLeft < 0) {
        // The countdown remains negative after this, so without the stop a further update would
        // build and request the next scene again.
        unscheduleUpdate();
        engine::Director* director = engine::Director::getInstance();
        switch (targetScene) {
            case TARGET_SELECT_THEME:
                director->replaceScene(BaccaratSelectThemeScene::createScene(*context));
                break;
            case TARGET_GAME:
                director->replaceScene(createTableScene(theme, *context));
                break;
        }
    }
}
