/*
 * Fades one scene to black and the next one in from black, as a scene that stands between them.
 * Entering it also enters the incoming scene and schedules tick, which adds up time until finish
 * ends the outgoing scene and hands the incoming one to the director. What visit draws depends
 * only on the progress and the two held scenes. If the transition is exited early, onExit shuts
 * down both.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
constexpr const char* kTickKey = "TransitionFade";
}

TransitionFade* TransitionFade::create(float duration, Scene* next) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, next)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float seconds, Scene* next) {
    if (!next) {
        log("TransitionFade: no scene to fade to");
        return false;
    }
    if (!Scene::init()) return false;
    duration = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    incoming = next;
    return true;
}

float TransitionFade::getProgress() const {
    // Without a positive duration there is nothing to divide by, so progress stays 0 until the
    // first tick finishes the fade.
    if (finished || duration <= 0.f) return finished ? 1.f : 0.f;
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

// Answering true goes with taking over the scene's onExit and cleanup, which endOutgoing performs.
bool TransitionFade::adoptOutgoingScene(Scene* scene) {
    outgoing = scene;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    elapsed = 0.0;
    finished = false;
    if (!incoming->isRunning()) incoming->onEnter();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void TransitionFade::tick(float dt) {
    if (finished) return;
    elapsed += dt;
    // The fade is drawn from its progress, which no node setter sees change.
    Director::markFrameDirty();
    if (elapsed + ACTION_TIME_EPSILON >= duration) finish();
}

void TransitionFade::finish() {
    // Set before replaceScene, so that an onExit that follows leaves the incoming scene running.
    finished = true;
    unschedule(kTickKey);
    endOutgoing();
    // The director keeps the incoming scene running: it entered when the fade began.
    Director::getInstance()->replaceScene(incoming.get());
}

void TransitionFade::endOutgoing() {
    // Moving the reference into a local keeps the scene alive through its shutdown and makes a
    // second call, as from onExit after finish, do nothing.
    RefPtr<Scene> scene = std::move(outgoing);
    outgoing = nullptr;
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

void TransitionFade::onExit() {
    Scene::onExit();
    endOutgoing();
    // Replaced before the fade ended: the incoming scene never became the running one.
    if (!finished && incoming->isRunning()) {
        incoming->onExit();
        incoming->cleanup();
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                           bool parentDirty) {
    if (!isVisible()) return;
    const float progress = getProgress();
    Scene* shown = progress < 0.5f ? outgoing.get() : incoming.get();
    // Darkness peaks at the midpoint, where the scenes swap: progress 0.25 draws the outgoing
    // scene under half-black, 0.75 the incoming one under the same.
    const float darkness = progress < 0.5f ? progress * 2.f : (1.f - progress) * 2.f;
    if (shown) shown->visit(renderer, parentTransform, parentDirty);
    // Without an outgoing scene the first half is plain black.
    const float alpha = shown ? std::clamp(darkness, 0.f, 1.f) : 1.f;
    if (alpha <= 0.f) return;

    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    // An alpha of 0.5 rounds to 128.
    const Color4B black(0, 0, 0, static_cast<uint8_t>(std::lround(alpha * 255.f)));
    const Vec2 corners[4] = {origin,
                             {origin.x + size.width, origin.y},
                             {origin.x + size.width, origin.y + size.height},
                             {origin.x, origin.y + size.height}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = parentTransform.apply(corners[i]);
        vertices[i].color = black;
        vertices[i].texCoord = {0.f, 0.f};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the visible area.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, indices, 6, BlendMode::Normal);
}

}  // namespace engine
