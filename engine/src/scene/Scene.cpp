/*
 * Builds a scene node sized to the window; create returns an autoreleased object, or null after
 * deleting it when init fails.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The base class declines the outgoing scene and keeps no reference to it.
bool Scene::adoptOutgoingScene(Scene*) {
    return false;
}

}  // namespace engine
