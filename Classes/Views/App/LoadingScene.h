// The first scene: the maker's logo for two seconds, then a cross-fade into the lobby.
#pragma once

#include "Host/GameContext.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class LoadingScene : public engine::Layer {
  public:
    // A new scene holding one LoadingScene layer.
    static engine::Scene* createScene(GameContext& game);
    static LoadingScene* create(GameContext& game);

    ~LoadingScene() override;
    void update(float dt) override;
    bool init() override;

    float getTimeLeft() const { return timeLeft; }

  protected:
    LoadingScene() = default;

  private:
    GameContext* context = nullptr;
    float timeLeft = 2.0f;
};
