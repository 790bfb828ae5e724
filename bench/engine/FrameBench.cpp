// One frame of a busy scene: 2,000 nodes in a shallow tree, each running actions and a
// share of them with timers, stepped through the whole frame (scheduler, actions, tree
// walk with a renderer that draws nothing, pool drain).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Scene* buildScene(int nodeCount) {
    Scene* scene = Scene::create();
    Node* group = nullptr;
    for (int i = 0; i < nodeCount; ++i) {
        // Groups of 20, so the walk has depth and transforms compose.
        if (i % 20 == 0) {
            group = Node::create();
            group->setPosition(static_cast<float>(i % 400), static_cast<float>(i / 400 * 50));
            scene->addChild(group, i % 3);
        }
        Node* node = Node::create();
        node->setContentSize({40, 60});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(static_cast<float>(i % 13), static_cast<float>(i % 7));
        group->addChild(node, i % 5 - 2);
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {30, 0}), FadeTo::create(0.25f, 120),
                              MoveBy::create(0.5f, {-30, 0}), FadeTo::create(0.25f, 255)})));
        node->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        if (i % 10 == 0) node->schedule([](float) {}, 0.5f, "poll");
    }
    return scene;
}

void BM_Frame2000Nodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize({1920, 1080});
    director->setDesignResolutionSize(1366, 768, ResolutionPolicy::NoBorder);
    NullRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(buildScene(static_cast<int>(state.range(0))));
    director->mainLoop(0.f);
    for (auto _ : state) director->mainLoop(1.f / 60.f);
    // Elapsed time over (frames x 16.7 ms): the part of a 60 Hz frame budget one frame uses.
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60.0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(BM_Frame2000Nodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SceneBuildAndTeardown(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    for (auto _ : state) {
        director->runWithScene(buildScene(static_cast<int>(state.range(0))));
        director->reset();
    }
}
BENCHMARK(BM_SceneBuildAndTeardown)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
