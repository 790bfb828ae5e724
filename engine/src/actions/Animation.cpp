/*
 * Plays a list of frames over a fixed time. Animate takes its duration from the Animation, maps
 * progress to a frame index and tells the target to show that frame only when the index changes.
 * The target must implement FrameDisplay; on another node the time runs but nothing is shown.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Animation* Animation::create(const RefVector<Ref>& frames, float delayPerUnit) {
    auto* animation = new Animation();
    animation->frames = frames;
    animation->delayPerUnit =
        std::isfinite(delayPerUnit) && delayPerUnit > 0.f ? delayPerUnit : 0.f;
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerUnit) {
    RefVector<Ref> list;
    for (Ref* frame : frames) list.pushBack(frame);
    return create(list, delayPerUnit);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->initWithDuration(animation->getDuration());
    action->animation = animation;
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    display = dynamic_cast<FrameDisplay*>(node);
    // Matches no index, so the first update after a start shows its frame.
    shownFrame = -1;
}

void Animate::update(float progress) {
    const auto& frames = animation->getFrames();
    if (!display || frames.empty() || !getTarget()) return;
    const long count = static_cast<long>(frames.size());
    // A hair of tolerance so that float frame times land frame i exactly at i * delay.
    long index = static_cast<long>(std::floor(progress * static_cast<float>(count) + 1e-4f));
    // With 4 frames, progress 0.5 gives index 2, while progress 1 gives 4 and is cut to 3, the
    // last frame.
    index = std::clamp(index, 0L, count - 1);
    if (index == shownFrame) return;
    shownFrame = index;
    display->displayAnimationFrame(frames.at(static_cast<std::size_t>(index)));
}

}  // namespace engine
