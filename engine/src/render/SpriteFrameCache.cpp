/*
 * Keeps sprite frames by name and, on a miss, makes one from the picture file of that name. The
 * set madeFromFiles marks the names that can be made again this way, and the purge drops frames
 * from that set alone. The purge runs as a step of the texture cache's own.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

// Calling the texture cache here finishes its construction first, so it is destroyed later and the
// destructor can still reach it.
SpriteFrameCache::SpriteFrameCache()
    : purgeStep(TextureCache::getInstance()->addPurgeStep([this] { purgeUnusedFrames(); })) {}

SpriteFrameCache::~SpriteFrameCache() {
    TextureCache::getInstance()->removePurgeStep(purgeStep);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames[name] = frame;
    // A frame handed in cannot be rebuilt from its name, so the purge must pass it by.
    madeFromFiles.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames.find(name);
    if (it != frames.end()) return it->second.get();
    SpriteFrame* frame = SpriteFrame::create(name);
    if (frame) {
        frames[name] = frame;
        madeFromFiles.insert(name);
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames.erase(name);
    madeFromFiles.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames.clear();
    madeFromFiles.clear();
}

void SpriteFrameCache::purgeUnusedFrames() {
    for (auto it = madeFromFiles.begin(); it != madeFromFiles.end();) {
        auto frame = frames.find(*it);
        // A count of 1 is the cache's own reference.
        if (frame == frames.end() || frame->second->getReferenceCount() == 1) {
            if (frame != frames.end()) frames.erase(frame);
            it = madeFromFiles.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
