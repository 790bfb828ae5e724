// Sprite frames by name, for frame animations and pictures cut from one sheet.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The named frame; when none was added, a frame of the whole picture of that file name
    // (through the texture cache), which is then kept under the name. Null if neither.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

  private:
    // Joins the texture cache's purge: frames it made from file names, and that nothing else
    // holds, are dropped with it (they are made again on the next ask).
    SpriteFrameCache();
    ~SpriteFrameCache();
    void purgeUnusedFrames();

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames;
    std::unordered_set<std::string> madeFromFiles;
    int purgeStep = 0;
};

}  // namespace engine
