/*
 * Keeps one atomic pointer to the context in use and routes the static entry points of the
 * profile, audio, bridge and clock classes through it. Each lookup resolves the context anew, so a
 * pointer kept across makeCurrent still belongs to the earlier context.
 */
#include "Host/GameContext.h"

#include <atomic>
#include <utility>

#include "Host/JniHostServices.h"
#include "Host/Platform.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

std::atomic<GameContext*> installed{nullptr};

}  // namespace

GameContext::GameContext(std::unique_ptr<HostServices> services)
    : hostServices(services ? std::move(services) : std::make_unique<JniHostServices>()) {
    playerProfile.setProgressObserver(&reports);
}

GameContext::~GameContext() {
    // A context that goes away while current must not leave the singletons dangling.
    GameContext* self = this;
    // Clears the pointer only if it still names this context; one installed since then stays.
    installed.compare_exchange_strong(self, nullptr);
}

GameContext& GameContext::current() {
    if (GameContext* context = installed.load()) return *context;
    // Built on the first call that finds nothing installed, then kept until the program exits.
    static GameContext fallback;
    return fallback;
}

GameContext* GameContext::makeCurrent(GameContext* next) {
    // Must precede the exchange, because queued work looks up the current context only when it
    // runs.
    engine::Director::getInstance()->getScheduler()->runFunctionsFromOtherThreads();
    return installed.exchange(next);
}

// The design's entry points, onto the current context.

PlayerProfile* PlayerProfile::getInstance() {
    return &GameContext::current().profile();
}

AudioManager* AudioManager::getInstance() {
    return &GameContext::current().audio();
}

AppManager* AppManager::shared() {
    return &GameContext::current().appManager();
}

AdmobChartboost* AdmobChartboost::shared() {
    return &GameContext::current().ads();
}

PaymentManager* PaymentManager::shared() {
    return &GameContext::current().payments();
}

std::uint32_t Platform::unixTime() {
    return GameContext::current().host().unixTime();
}
