// The first scene: the maker's logo for two seconds, then a cross-fade into the lobby.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class LoadingScene : public engine::Layer {
  public:
    // A new scene holding one LoadingScene layer.
    static engine::Scene* createScene();
    static LoadingScene* create();

    ~LoadingScene() override;
    void update(float dt) override;
    bool init() override;

    float getTimeLeft() const { return timeLeft; }

  protected:
    LoadingScene() = default;

  private:
    float timeLeft = 2.0f;
};
