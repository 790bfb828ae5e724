/*
 * Makes nodes that start at the window size. The anchor is ignored for position, so they are
 * placed by their corner yet still turn and scale about their centre.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // Read once; a later change of resolution does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
