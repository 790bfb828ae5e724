#include "Views/App/GameApplication.h"

#include <algorithm>
#include <utility>

#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Support/GameConstants.h"
#include "Views/App/LoadingScene.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/RenderView.h"

namespace {

const char* const WINDOW_NAME = "QuorvelCasino";

}  // namespace

GameApplication::GameApplication(std::unique_ptr<HostServices> host)
    : context(std::make_unique<GameContext>(std::move(host))),
      previousContext(GameContext::makeCurrent(context.get())) {}

GameApplication::~GameApplication() {
    GameContext::makeCurrent(previousContext);
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setGLContextAttrs(attrs);
}

std::vector<GFXSet> GameApplication::graphicsSets() {
    return {GFXSet("Normal", "HD", engine::Size(1366.f, 768.f))};
}

GFXSet GameApplication::chooseGraphicsSet(const std::vector<GFXSet>& sets, float frameWidth) {
    for (const GFXSet& set : sets) {
        if (set.size.width >= frameWidth) return set;
    }
    return sets.front();
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!engine::RenderView::getInstance()) engine::RenderView::create(WINDOW_NAME);

    const std::vector<GFXSet> sets = graphicsSets();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    const engine::Size frame = director->getFrameSize();
    const float ratio = frame.height > 0.f ? frame.width / frame.height : 0.f;
    director->setDesignResolutionSize(DESIGN_RESOLUTION_WIDTH, DESIGN_RESOLUTION_HEIGHT,
                                      ratio <= MAX_NO_BORDER_ASPECT
                                          ? engine::ResolutionPolicy::NoBorder
                                          : engine::ResolutionPolicy::FixedHeight);

    const GFXSet chosen = chooseGraphicsSet(sets, frame.width);
    director->setContentScaleFactor(std::min(chosen.size.height / DESIGN_RESOLUTION_HEIGHT,
                                             chosen.size.width / DESIGN_RESOLUTION_WIDTH));
    engine::FileUtils::getInstance()->setSearchPaths({chosen.directory});

    PlayerProfile* profile = &context->profile();
    // Two copies of the game on one folder would overwrite each other's coins.
    if (!ProfileSession::claimFolderOf(engine::FileUtils::getInstance()->getWritablePath() +
                                       PROFILE_FILE_NAME))
        return false;
    profile->Load(PROFILE_FILE_NAME);
    // A round the last run dealt and never settled is paid now, once: the save forgets it.
    if (profile->settlePendingRound()) profile->Save(PROFILE_FILE_NAME);
    // Anything but 1 counts as off, so a damaged value never turns sound on by surprise.
    AudioManager* audio = &context->audio();
    audio->setSoundsVolume(profile->getUIntValue(ProfileKeys::SETTINGS_SOUNDS, 1) == 1 ? 1.0f
                                                                                       : 0.0f);
    audio->setMusicVolume(profile->getUIntValue(ProfileKeys::SETTINGS_MUSIC, 1) == 1 ? 1.0f : 0.0f);

    director->runWithScene(LoadingScene::createScene(*context));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Saved on every trip out: the system may end a backgrounded app without warning.
    context->profile().Save(PROFILE_FILE_NAME);
    context->audio().PauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    context->audio().ResumeBackgroundMusic();
}

engine::Application* createGameApplication() {
    return new GameApplication();
}
