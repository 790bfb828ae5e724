/*
 * Fades the incoming scene in over the outgoing one. The outgoing scene is drawn straight to the
 * target; the incoming one is drawn into an off-screen texture, which a sprite then shows at the
 * opacity of the progress. Fading one flat picture keeps overlapping nodes from showing through
 * each other. Without an off-screen texture the incoming scene is drawn directly.
 */
#include "engine/render/TransitionCrossFade.h"

#include <algorithm>
#include <cmath>

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* next) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, next)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                                bool parentDirty) {
    if (!isVisible()) return;
    Scene* leaving = getOutgoingScene();
    Scene* entering = getIncomingScene();
    const float progress = getProgress();
    if (leaving) leaving->visit(renderer, parentTransform, parentDirty);
    if (!entering) return;

    const Size target = renderer.getTargetSize();
    const int wide = static_cast<int>(std::lround(target.width));
    const int high = static_cast<int>(std::lround(target.height));
    // Fully shown, or a backend that cannot draw off-screen: the incoming scene as it is.
    if (progress >= 1.f || wide <= 0 || high <= 0) {
        entering->visit(renderer, parentTransform, parentDirty);
        return;
    }
    if (!frame || frame->getPixelsWide() != wide || frame->getPixelsHigh() != high) {
        frame = Texture::createRenderTarget(wide, high);
        picture = frame ? Sprite::createWithTexture(frame.get()) : nullptr;
        // A sprite is placed by its centre: a 960x640 picture goes to (480, 320) to fill the
        // target.
        if (picture)
            picture->setPosition(static_cast<float>(wide) / 2.f, static_cast<float>(high) / 2.f);
    }
    if (!picture) {
        entering->visit(renderer, parentTransform, parentDirty);
        return;
    }
    // Cleared to transparent, so the outgoing scene shows wherever the incoming one draws nothing.
    renderer.pushTarget(frame.get(), true, Color4B(0, 0, 0, 0));
    entering->visit(renderer, parentTransform, true);
    renderer.popTarget();
    // Clamping keeps the cast within a byte; progress 0.5 gives 127.5, rounded to 128.
    picture->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(progress, 0.f, 1.f) * 255.f)));
    // The picture is already in target pixels.
    picture->visit(renderer, AffineTransform::identity(), true);
}

}  // namespace engine
