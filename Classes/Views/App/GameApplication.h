// The one application object: the platform creates it at start-up and the engine calls it
// before the surface exists, when launching has finished, and on each trip to and from the
// background. It owns the game context (profile, audio, ledger) and makes it current for its
// lifetime; everything else lives in the director.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostServices.h"
#include "Views/App/GameLanguage.h"
#include "engine/core/Geometry.h"
#include "engine/platform/Application.h"

// One art set: the folder its pictures live in and the frame width it is drawn for.
struct GFXSet {
    std::string directory;
    std::string name;
    engine::Size size;

    GFXSet(std::string setName, std::string setDirectory, engine::Size setSize)
        : directory(std::move(setDirectory)), name(std::move(setName)), size(setSize) {}
};

// Every layout in the game is given in units of this area.
inline constexpr float DESIGN_RESOLUTION_WIDTH = 1366.f;
inline constexpr float DESIGN_RESOLUTION_HEIGHT = 768.f;
// Frames up to 16:9 are cropped to fill the screen; wider ones are scaled by their height
// and show more than the design width, edge to edge.
inline constexpr float MAX_NO_BORDER_ASPECT = 1.7777778f;

class GameContext;

class GameApplication : public engine::Application {
  public:
    // A save notice of the profile session in the player's language.
    static std::string saveNoticeText(const std::string& notice);
    // Without host services of its own the game talks to the Java host over JNI.
    explicit GameApplication(std::unique_ptr<HostServices> host = nullptr);
    ~GameApplication() override;

    // What every scene of this run is handed.
    GameContext& getContext() { return *context; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Reveals the shoe in play (the final save that follows forgets it).
    void applicationWillTerminate() override;
    void initGLContextAttrs() override;

    // How the language is picked at launch; set before launching (English by default).
    void setLanguageChoice(GameLanguage::LaunchChoice choice) {
        languageChoice = std::move(choice);
    }

    // The art sets, smallest first.
    static std::vector<GFXSet> graphicsSets();
    // The first set at least as wide as the frame, else the first set.
    static GFXSet chooseGraphicsSet(const std::vector<GFXSet>& sets, float frameWidth);

  private:
    // A save that failed, or worked again after failing, is told with the message alert
    // over the lobby or the table, once, at the first frame one of them is up.
    void showSaveNotice();

    std::unique_ptr<GameContext> context;
    GameContext* previousContext = nullptr;
    GameLanguage::LaunchChoice languageChoice;
};

// The platform's start-up hook: a new application object, owned by the caller.
engine::Application* createGameApplication();
