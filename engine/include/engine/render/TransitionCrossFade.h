// A scene change that blends the running scene into `next`: both stay on screen and `next`
// grows from transparent to opaque over the whole duration, with no dark frame between.
// Everything else (timing, who runs when, no touches meanwhile) is as TransitionFade.
//
//   director->replaceScene(TransitionCrossFade::create(1.0f, lobby));
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

class TransitionCrossFade : public TransitionFade {
  public:
    // Null when `next` is null.
    static TransitionCrossFade* create(float duration, Scene* next);

    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;

  protected:
    TransitionCrossFade() = default;

  private:
    // The incoming scene is drawn whole into this picture of the frame's size, so it can
    // be laid over the outgoing one at a single opacity.
    RefPtr<Texture> frame;
    RefPtr<Sprite> picture;
};

}  // namespace engine
