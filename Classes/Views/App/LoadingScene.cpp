/*
 * Shows a centred logo, counts its time down in update and then hands over to the theme selection
 * scene through a cross-fade.
 */
#include "Views/App/LoadingScene.h"

#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransitionCrossFade.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float LOGO_SECONDS = 2.0f;
constexpr float FADE_SECONDS = 1.0f;

}  // namespace

engine::Scene* LoadingScene::createScene(GameContext& game) {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = create(game)) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create(GameContext& game) {
    auto* layer = new LoadingScene();
    // Kept as a plain pointer and read again when the time runs out, so the game context must
    // outlive this layer.
    layer->context = &game;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* logo = engine::Sprite::create("ui/quorvel_logo.png");
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo, 0);

    timeLeft = LOGO_SECONDS;
    scheduleUpdate();
    return true;
}

void LoadingScene::update(float dt) {
    timeLeft -= dt;
    if (timeLeft < 0) {
        // timeLeft stays below zero from here on, so updates have to stop first or each further
        // frame would start another transition.
        unscheduleUpdate();
        engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(
            FADE_SECONDS, BaccaratSelectThemeScene::createScene(*context)));
    }
}
