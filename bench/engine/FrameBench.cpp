// One frame of a busy scene: 2,000 nodes in a shallow tree, each running actions and a
// share of them with timers, stepped through the whole frame (scheduler, actions, tree
// walk with a renderer that draws nothing, pool drain). Then building and tearing down such
// a scene from 2,000 to 40,000 nodes, whose cost per node should stay flat: Google
// Benchmark fits the growth and prints it as the big-O line.
#include <benchmark/benchmark.h>

#include <cstdint>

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
    const int nodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        director->runWithScene(buildScene(nodes));
        director->reset();
    }
    state.SetComplexityN(nodes);
    // Seconds per node (printed with an SI prefix): flat when the cost grows linearly.
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneBuildAndTeardown)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Children added in random z order, then sorted for the walk: the insertion a draw does.
void BM_SortChildren(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    const int count = static_cast<int>(state.range(0));
    NullRenderer renderer;
    director->setRenderer(&renderer);
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = Scene::create();
        std::uint32_t seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            scene->addChild(Node::create(), static_cast<int>(seed >> 16) % 1000);
        }
        director->runWithScene(scene);
        state.ResumeTiming();
        director->drawFrame();
        state.PauseTiming();
        director->reset();
        director->setRenderer(&renderer);
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    director->reset();
}
BENCHMARK(BM_SortChildren)
    ->Arg(2000)
    ->Arg(40000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
