// The loading screen between the lobby and a table: a background and a "Loading" caption
// whose dots grow, for two seconds, then the requested scene replaces it.
#pragma once

#include <string>

#include "Host/GameContext.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class LoadingSplash : public engine::Layer {
  public:
    enum TargetSceneType {
        TARGET_SELECT_THEME = 0,
        TARGET_GAME = 1,
    };

    // A new scene holding one splash that leads to `type` (a table for `theme`).
    static engine::Scene* createScene(TargetSceneType type, std::string theme, GameContext& game);
    static LoadingSplash* create(GameContext& game);

    ~LoadingSplash() override;
    void update(float dt) override;
    bool init() override;

    float getTimeLeft() const { return timeLeft; }
    TargetSceneType getTargetScene() const { return targetScene; }
    const std::string& getTheme() const { return theme; }
    // The animated "Loading" caption.
    engine::Label* getCaption() const { return caption; }

  protected:
    LoadingSplash() = default;

  private:
    GameContext* context = nullptr;
    float timeLeft = 2.0f;
    TargetSceneType targetScene = TARGET_SELECT_THEME;
    std::string theme;
    engine::Label* caption = nullptr;  // a child
};
