// The rendering view as the game sees it: a name for the window it draws in. The game
// creates it at launch if the platform has not; the desktop shell titles its window after
// it. The frame size itself lives in the Director.
#pragma once

#include <string>
#include <utility>

namespace engine {

class RenderView {
  public:
    // Null until created.
    static RenderView* getInstance();
    // Creates the view (or renames the existing one) and returns it.
    static RenderView* create(const std::string& windowName);
    // Forgets the view (tests, shutdown).
    static void destroy();

    const std::string& getWindowName() const { return windowName; }
    void setWindowName(const std::string& name) { windowName = name; }

  private:
    explicit RenderView(std::string name) : windowName(std::move(name)) {}
    std::string windowName;
};

}  // namespace engine
