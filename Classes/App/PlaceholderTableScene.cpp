/*
 * Builds a one-layer scene with a felt picture and the theme's name as a title. createScene()
 * passes the name down through create() to init(), which keeps it for getThemeName() and lays out
 * both children at the window's centre.
 */
#include "App/PlaceholderTableScene.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

engine::Scene* PlaceholderTableScene::createScene(std::string themeName) {
    engine::Scene* scene = engine::Scene::create();
    // When the layer can't be made, the caller still gets a scene, only an empty one.
    if (PlaceholderTableScene* layer = create(std::move(themeName))) scene->addChild(layer);
    return scene;
}

PlaceholderTableScene* PlaceholderTableScene::create(std::string themeName) {
    auto* layer = new PlaceholderTableScene();
    if (!layer->init(std::move(themeName))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaceholderTableScene::init(std::string name) {
    if (!Layer::init()) return false;
    themeName = std::move(name);
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* felt = engine::Sprite::create("ui/Baccarat/background.png");
    felt->setPosition(win.width / 2, win.height / 2);
    addChild(felt, 0);

    // Uses the member, because `name` has already been moved from.
    engine::Label* title = engine::Label::createWithTTF(themeName, "fonts/Berlin.ttf", 64);
    title->setPosition(win.width / 2, win.height / 2);
    title->setName("theme");
    addChild(title, 1);
    return true;
}
