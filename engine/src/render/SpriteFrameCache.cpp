#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames.find(name);
    if (it != frames.end()) return it->second.get();
    SpriteFrame* frame = SpriteFrame::create(name);
    if (frame) frames[name] = frame;
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames.clear();
}

}  // namespace engine
