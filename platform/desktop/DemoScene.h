// The scene the shell shows when no game is linked (or with --demo): sprites, labels, a
// button and a scroll view, on pictures drawn in code (and the game's art when present).
#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// Sets a 1366 x 768 show-all design resolution and builds the scene.
engine::Scene* createDemoScene();

}  // namespace desktop
