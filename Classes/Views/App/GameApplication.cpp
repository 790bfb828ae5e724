#include "Views/App/GameApplication.h"

#include <algorithm>
#include <utility>

#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Support/Text.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Table/RoundsFile.h"
#include "Views/App/EngineAudioOutput.h"
#include "Views/App/LoadingScene.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/MessageAlert.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/RenderView.h"

namespace {

const char* const WINDOW_NAME = "QuorvelCasino";
const char* const SAVE_NOTICE_KEY = "save-notice";

// The screens a player stays on: an alert over a loading screen would go with it.
bool isLobbyOrTable(engine::Scene* scene) {
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<BaccaratSelectThemeScene*>(child) ||
            dynamic_cast<BaccaratGameScene*>(child))
            return true;
    return false;
}

}  // namespace

GameApplication::GameApplication(std::unique_ptr<HostServices> host)
    : context(std::make_unique<GameContext>(std::move(host))),
      previousContext(GameContext::makeCurrent(context.get())) {
    context->audio().setOutput(&EngineAudioOutput::shared());
}

GameApplication::~GameApplication() {
    engine::Director::getInstance()->getScheduler()->unschedule(SAVE_NOTICE_KEY, this);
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
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // A shoe the last run left in play is revealed now (its cards as of the last save).
    bool changed = FairnessBook::atLaunch(*profile, folder);
    // A round the last run dealt and never settled is paid now, once: the save forgets it,
    // and its line joins the ledger and rounds.txt.
    const std::string pendingLine = profile->getPendingRoundLine();
    RoundProgression credited;
    if (profile->settlePendingRound(&credited)) {
        keepSettledRound(context->ledger(), folder + ROUNDS_FILE, pendingLine, credited.coins,
                         *profile);
        changed = true;
    }
    if (changed) profile->Save(PROFILE_FILE_NAME);
    context->audio().applySettings(*profile);
    GameLanguage::applyAtLaunch(languageChoice, *profile);

    director->runWithScene(LoadingScene::createScene(*context));
    director->getScheduler()->schedule([this](float) { showSaveNotice(); }, this, 0.f,
                                       SAVE_NOTICE_KEY);
    return true;
}

void GameApplication::showSaveNotice() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!isLobbyOrTable(scene)) return;
    if (const auto notice = ProfileSession::takeSaveNotice())
        if (MessageAlert* alert = MessageAlert::create(saveNoticeText(*notice), *context))
            alert->show(scene);
}

std::string GameApplication::saveNoticeText(const std::string& notice) {
    if (notice == ProfileSession::SAVED_AGAIN_NOTICE) return Text::get("alert.saved_again");
    const std::string failed = ProfileSession::SAVE_FAILED_NOTICE;
    if (notice.compare(0, failed.size(), failed) != 0) return notice;
    const std::string reason = notice.substr(failed.size());
    const std::string id = saveFailureReasonId(reason);
    // An error the game has no words for keeps the system's own.
    return Text::format("alert.save_failed", {{"reason", id.empty() ? reason : Text::get(id)}});
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Saved on every trip out: the system may end a backgrounded app without warning.
    context->profile().Save(PROFILE_FILE_NAME);
    context->audio().PauseBackgroundMusic();
}

void GameApplication::applicationWillTerminate() {
    // Saved here too: an app already in the background is not saved again on the way out.
    if (FairnessBook::revealShoeInPlay(
            context->profile(), engine::FileUtils::getInstance()->getWritablePath(), ShoeEnd::QUIT))
        context->profile().Save(PROFILE_FILE_NAME);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    context->audio().ResumeBackgroundMusic();
}

engine::Application* createGameApplication() {
    // The platforms' start: the device's language unless the player chose one (the desktop
    // shell turns this off for headless runs and applies --lang).
    auto* app = new GameApplication();
    app->setLanguageChoice({{}, true});
    return app;
}
