// Stands in for the baccarat table until BaccaratGameScene is part of the build: the felt
// and the name of the chosen theme, so the way from the lobby to a table can be followed.
// LoadingSplash switches to the real table by itself once its header exists; then this
// file can go.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class PlaceholderTableScene : public engine::Layer {
  public:
    static engine::Scene* createScene(std::string themeName);
    static PlaceholderTableScene* create(std::string themeName);
    bool init(std::string themeName);

    const std::string& getThemeName() const { return themeName; }

  protected:
    PlaceholderTableScene() = default;

  private:
    using Layer::init;
    std::string themeName;
};
