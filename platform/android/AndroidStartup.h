// The Android entry points of the engine: the VM arrives through JNI_OnLoad, and the Java glue
// calls startApplication() once the library is loaded to create the game's application object.
#pragma once

namespace engine {
class Application;
}

// Provided by the game: a new application object, which the engine owns from then on.
engine::Application* createGameApplication();

namespace engine::android {

// Called once by the Android glue; later calls do nothing.
void startApplication();

}  // namespace engine::android
