// Frames of the real game against the 60 Hz budget (16.7 ms) and against the honest floor
// measured in the same run (one clear plus one unblended copy of an opaque full-frame
// texture in the frame's format, straight through SDL): update + draw at 1366 x 768 into
// SDL's software renderer, which redraws only the areas that changed (each frame figure is
// timed drawn whole too). Every timed frame is drawn (as when something moves), and the
// counting allocator reports the allocations each frame makes, down to SDL's mallocs. Then
// the CPU an idle screen costs when the loop runs at 60 Hz in real time, with idle frames
// skipped as the engine does, and with every frame drawn for comparison.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "GameStage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/CountingAllocator.h"
#include "support/HonestFloor.h"

namespace {

using bench::GameStage;
using Clock = std::chrono::steady_clock;

constexpr double BUDGET_MS = 1000.0 / 60.0;
// 20 s of real time at 60 Hz: the span an idle screen's CPU share is taken over.
constexpr int IDLE_FRAMES = 1200;

// Times drawn frames one by one; `between` runs untimed before each (it may start a round).
// `draw` is the frame itself: the game's, unless given.
void timeFrames(benchmark::State& state, const std::string& name,
                const std::function<void()>& between, double floorRatioTarget,
                const std::function<void()>& draw = nullptr,
                bool steadyWithoutAllocations = false) {
    double seconds = 0.0;
    long long frames = 0, allocations = 0, framesWithAllocations = 0;
    std::vector<double> each;
    std::vector<long long> madeEach;
    double redrawnShare = 0.0;
    const auto* sdl =
        dynamic_cast<const engine::SdlRenderer*>(engine::Director::getInstance()->getRenderer());
    each.reserve(std::size_t(state.max_iterations));
    madeEach.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        if (between) between();
        state.ResumeTiming();
        const bench::AllocationWindow window;
        const Clock::time_point start = Clock::now();
        if (draw) {
            draw();
        } else {
            GameStage::frame(true);
        }
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += took;
        each.push_back(took * 1000.0);
        const long long made = window.allocations();
        allocations += made;
        madeEach.push_back(made);
        framesWithAllocations += made > 0 ? 1 : 0;
        ++frames;
        if (sdl) {
            const engine::Size size = sdl->getFrameSize();
            redrawnShare += double(sdl->getRedrawnPixels()) / double(size.width * size.height);
        }
    }
    if (frames == 0) return;
    const double ms = seconds * 1000.0 / double(frames);
    // The median is the typical frame; the slowest ones are those in which the game made
    // something new (a card's picture decoded, a label rasterised).
    std::sort(each.begin(), each.end());
    const double median = each[each.size() / 2];
    const double p95 = each[std::min(each.size() - 1, each.size() * 95 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["ms/frame"] = ms;
    state.counters["budget%"] = 100.0 * ms / BUDGET_MS;
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["frames_allocating%"] = 100.0 * double(framesWithAllocations) / double(frames);
    bench::recordFigure(name + ": frame time, fastest", each.front(), "ms");
    bench::recordFigure(name + ": frame time, mean", ms, "ms");
    bench::recordFigure(name + ": frame time, median", median, "ms");
    bench::recordFigure(name + ": frame time, 95th percentile", p95, "ms");
    bench::recordFigure(name + ": frame time, slowest", each.back(), "ms");
    bench::recordFigure(name + ": share of 16.7 ms", 100.0 * ms / BUDGET_MS, "%");
    if (sdl && name != "floor")
        bench::recordFigure(name + ": share of the frame redrawn",
                            100.0 * redrawnShare / double(frames), "%");
    bench::recordFigure(name + ": allocations per frame", double(allocations) / double(frames),
                        "allocs");
    bench::recordFigure(name + ": frames that allocate",
                        100.0 * double(framesWithAllocations) / double(frames), "%");
    // The typical frame's count: a round's card events may allocate, the frames between not.
    std::sort(madeEach.begin(), madeEach.end());
    bench::recordFigure(name + ": allocations in the median frame",
                        double(madeEach[madeEach.size() / 2]), "allocs",
                        steadyWithoutAllocations ? bench::Goal::AtMost : bench::Goal::Info, 0.0);
    const double floor = bench::figure("floor: frame time, mean");
    const double floorMedian = bench::figure("floor: frame time, median");
    if (name != "floor" && floor > 0) {
        const bench::Goal goal = floorRatioTarget > 0 ? bench::Goal::AtMost : bench::Goal::Info;
        state.counters["x_floor"] = ms / floor;
        bench::recordFigure(name + ": times the floor, mean", ms / floor, "x", goal,
                            floorRatioTarget);
        bench::recordFigure(name + ": times the floor, median", median / floorMedian, "x", goal,
                            floorRatioTarget);
    }
}

void BM_Floor_ClearAndOpaqueCopy(benchmark::State& state) {
    GameStage stage;
    bench::HonestFloor floor(*stage.game().renderer());
    if (!floor.isReady()) {
        state.SkipWithError("SDL refused the floor's texture");
        return;
    }
    timeFrames(state, "floor", nullptr, 0, [&floor] { floor.frame(); });
}
BENCHMARK(BM_Floor_ClearAndOpaqueCopy)->Iterations(600)->Unit(benchmark::kMillisecond);

// Each frame figure is taken as the game draws (only the areas that changed) and, for
// comparison without a target, drawn whole, as a window draws every frame.
std::string drawnAs(GameStage& stage, const std::string& name, bool whole) {
    if (!whole) return name;
    stage.game().renderer()->setDirtyRectangles(false);
    return name + ", drawn whole";
}

void BM_Lobby(benchmark::State& state, bool whole) {
    GameStage stage;
    stage.openLobby();
    timeFrames(state, drawnAs(stage, "lobby", whole), nullptr, whole ? 0 : 1.8, nullptr, true);
}
BENCHMARK_CAPTURE(BM_Lobby, changed_areas, false)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lobby, drawn_whole, true)->Iterations(600)->Unit(benchmark::kMillisecond);

// The lobby offering the daily coin: two shines turn behind it all the time.
void BM_LobbyBonusDue(benchmark::State& state, bool whole) {
    GameStage stage(true);
    stage.openLobby();
    timeFrames(state, drawnAs(stage, "lobby, bonus due", whole), nullptr, whole ? 0 : 1.8, nullptr,
               true);
}
BENCHMARK_CAPTURE(BM_LobbyBonusDue, changed_areas, false)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LobbyBonusDue, drawn_whole, true)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void BM_TableMidRound(benchmark::State& state, bool whole) {
    GameStage stage;
    stage.openTable("city1");
    const std::string name = drawnAs(stage, "table mid-round", whole);
    // Frames of rounds under way only: a new round is dealt whenever the last one ended.
    long long rounds = 0;
    timeFrames(
        state, name,
        [&] {
            if (stage.roundUnderWay()) return;
            if (stage.betAndDeal()) ++rounds;
        },
        whole ? 0 : 1.5, nullptr, true);
    state.counters["rounds"] = double(rounds);
}
BENCHMARK_CAPTURE(BM_TableMidRound, changed_areas, false)
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableMidRound, drawn_whole, true)
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);

void BM_TableEveryDialogOpen(benchmark::State& state, bool whole) {
    GameStage stage;
    stage.openTable("city1");
    const int opened = stage.openEveryDialog();
    stage.settle(1.f);  // their opening animations
    timeFrames(state, drawnAs(stage, "table, every dialog open", whole), nullptr, whole ? 0 : 3.0);
    state.counters["dialogs"] = opened;
}
BENCHMARK_CAPTURE(BM_TableEveryDialogOpen, changed_areas, false)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableEveryDialogOpen, drawn_whole, true)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The full scoreboard open over a table whose shoe has dealt 80 rounds: every frame draws
// all five roads, the predictions and the texts, none of which changes between rounds.
void BM_TableFullScoreboardOpen(benchmark::State& state) {
    GameStage stage;
    stage.openTable("city1");
    constexpr int ROUNDS = 80;
    const Scoreboard& board = stage.table()->getScoreboard();
    for (int played = 0; board.getStatistics().rounds < ROUNDS && played < 3 * ROUNDS; ++played) {
        if (!stage.playRoundQuickly()) break;
    }
    ScoreboardView* view = stage.table()->getScoreboardView();
    if (!view || board.getStatistics().rounds < ROUNDS || !stage.table()->toggleScoreboard()) {
        state.SkipWithError("no scoreboard of 80 rounds");
        return;
    }
    stage.settle(1.f);  // the slide
    // What a round costs the board: its rebuild and the frame that draws it into its pictures.
    constexpr int REBUILDS = 20;
    const Clock::time_point rebuildStart = Clock::now();
    for (int i = 0; i < REBUILDS; ++i) {
        view->showRound();
        GameStage::frame(true);
    }
    const double rebuildMs =
        std::chrono::duration<double>(Clock::now() - rebuildStart).count() * 1000.0 / REBUILDS;
    bench::recordFigure("table, full scoreboard open: a round's rebuild and its frame", rebuildMs,
                        "ms");
    state.counters["rebuild_ms"] = rebuildMs;
    const int rebuilds = view->getRebuildCount();
    const int bakes = view->getBoard()->getBakeCount();
    timeFrames(state, "table, full scoreboard open", nullptr, 0);
    state.counters["rounds"] = board.getStatistics().rounds;
    state.counters["rebuilds while timed"] = view->getRebuildCount() - rebuilds;
    state.counters["bakes while timed"] = view->getBoard()->getBakeCount() - bakes;
}
BENCHMARK(BM_TableFullScoreboardOpen)->Iterations(300)->Unit(benchmark::kMillisecond);

// Round 80 of a shoe on a scoreboard whose board is open: the settlement redraws the roads
// and counts (showRound) and a frame draws them, then the odds arrive (showOdds) and a
// second frame draws them. Each iteration deals a fresh shoe's first 79 rounds untimed and
// times the 80th: what the game thread spends on the scoreboard in the round's two frames,
// with the allocations they make.
void BM_ScoreboardRoundEightyBoardOpen(benchmark::State& state) {
    GameStage stage;
    stage.openTable("city1");
    constexpr int ROUNDS = 80;
    Scoreboard model;
    BaccaratDeck shoe(8);
    model.startShoe(shoe);
    const engine::Size frame = engine::Director::getInstance()->getVisibleSize();
    ScoreboardView* view = ScoreboardView::create(
        model, {frame.width * 0.02f, frame.height * 0.74f, frame.width * 0.3f, frame.height * 0.24f},
        {0.f, frame.height * 0.1f, frame.width, frame.height * 0.62f});
    if (!view || !stage.table()) {
        state.SkipWithError("no scoreboard");
        return;
    }
    stage.table()->addChild(view, 1000);
    view->toggleBoard();
    stage.settle(1.f);
    uint32_t seed = 80;
    const auto nextOutcome = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t draw = seed >> 8, pick = draw % 100;
        RoundOutcome outcome;
        outcome.winner = pick < 46 ? Outcome::Banker : pick < 91 ? Outcome::Player : Outcome::Tie;
        outcome.playerPair = draw % 13 == 0;
        outcome.bankerPair = draw % 11 == 0;
        return outcome;
    };
    std::vector<double> each, bake;
    std::vector<long long> made;
    // The two halves' own calls (showRound, showOdds) before their frames, summed.
    double showMs[2] = {0.0, 0.0};
    long long showAllocations[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        model.startShoe(shoe);
        for (int i = 1; i < ROUNDS; ++i) model.addOutcome(nextOutcome(), shoe);
        view->showRound();
        GameStage::frame(true);
        state.ResumeTiming();
        const bench::AllocationWindow window;
        const Clock::time_point start = Clock::now();
        long long worst = 0;
        double worstMs = 0.0, bakeMs = 0.0;
        for (int half = 0; half < 2; ++half) {
            const bench::AllocationWindow frameWindow;
            const Clock::time_point begin = Clock::now();
            if (half == 0) {
                model.addOutcome(nextOutcome(), shoe);
                view->showRound();
            } else {
                view->showOdds();
            }
            showMs[half] += std::chrono::duration<double>(Clock::now() - begin).count() * 1000.0;
            showAllocations[half] += frameWindow.allocations();
            GameStage::frame(true);
            const double ms = std::chrono::duration<double>(Clock::now() - begin).count() * 1000.0;
            worstMs = std::max(worstMs, ms);
            bakeMs += ms;
            worst = std::max(worst, frameWindow.allocations());
        }
        each.push_back(worstMs);
        bake.push_back(bakeMs);
        made.push_back(worst);
        benchmark::DoNotOptimize(window.allocations());
        (void)start;
    }
    const auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::array<double, 3>{v.front(), v[v.size() / 2], v.back()};
    };
    const std::array<double, 3> worstFrame = spread(each), round = spread(bake);
    std::vector<double> allocations(made.begin(), made.end());
    const std::array<double, 3> allocated = spread(allocations);
    state.counters["worst_frame_ms_min"] = worstFrame[0];
    state.counters["worst_frame_ms_median"] = worstFrame[1];
    state.counters["worst_frame_ms_max"] = worstFrame[2];
    state.counters["round_ms_min"] = round[0];
    state.counters["round_ms_median"] = round[1];
    state.counters["round_ms_max"] = round[2];
    state.counters["frame_allocations_min"] = allocated[0];
    state.counters["frame_allocations_median"] = allocated[1];
    state.counters["frame_allocations_max"] = allocated[2];
    // What the frame's parts cost on their own: a bake of the board's picture, of the strip's,
    // and a frame drawn whole with neither (drawing into a picture draws the frame whole).
    const auto partFrames = [&](const char* name, const std::function<void()>& before) {
        double ms = 0.0;
        long long allocations = 0;
        constexpr int PARTS = 10;
        for (int i = 0; i < PARTS; ++i) {
            before();
            const bench::AllocationWindow partWindow;
            const Clock::time_point begin = Clock::now();
            GameStage::frame(true);
            ms += std::chrono::duration<double>(Clock::now() - begin).count() * 1000.0;
            allocations += partWindow.allocations();
        }
        state.counters[std::string(name) + "_ms"] = ms / PARTS;
        state.counters[std::string(name) + "_allocations"] = double(allocations) / PARTS;
    };
    partFrames("board_bake", [view] { view->getBoard()->invalidate(); });
    view->getPredictions()->setVisible(false);
    partFrames("board_bake_without_predictions", [view] { view->getBoard()->invalidate(); });
    view->getPredictions()->setVisible(true);
    partFrames("strip_bake", [view] { view->getStrip()->invalidate(); });
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(engine::Director::getInstance()->getRenderer());
    partFrames("whole_frame", [sdl] {
        if (sdl) sdl->forgetKeptFrame();
    });
    const double rounds = double(state.iterations());
    state.counters["showRound_ms"] = showMs[0] / rounds;
    state.counters["showOdds_ms"] = showMs[1] / rounds;
    state.counters["showRound_allocations"] = double(showAllocations[0]) / rounds;
    state.counters["showOdds_allocations"] = double(showAllocations[1]) / rounds;
    bench::recordFigure("scoreboard, board open, round 80: worst frame", worstFrame[1], "ms");
}
BENCHMARK(BM_ScoreboardRoundEightyBoardOpen)->Iterations(30)->Unit(benchmark::kMillisecond);

// The windowed loop's pacing: a frame, then sleep until the next frame time.
void paceIdle(benchmark::State& state, GameStage& stage, const std::string& name, bool forceDraw,
              double targetPercent) {
    stage.settle(3.f);  // whatever was still moving has stopped
    const std::uint64_t drawnBefore = engine::Director::getInstance()->getDrawnFrames();
    const bench::AllocationWindow window;
    const double cpuStart = bench::processCpuSeconds();
    const Clock::time_point wallStart = Clock::now();
    Clock::time_point next = wallStart;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(bench::FRAME_TIME));
    for (auto _ : state) {
        GameStage::frame(forceDraw);
        next += interval;
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double cpu = bench::processCpuSeconds() - cpuStart;
    const double drawn =
        double(engine::Director::getInstance()->getDrawnFrames() - drawnBefore) / wall;
    const double allocations = double(window.allocations()) / double(state.iterations());
    state.counters["core%"] = 100.0 * cpu / wall;
    state.counters["allocs/frame"] = allocations;
    state.counters["draws/s"] = drawn;
    bench::recordFigure(name + ": CPU per second", 100.0 * cpu / wall, "% core",
                        targetPercent > 0 ? bench::Goal::AtMost : bench::Goal::Info, targetPercent);
    bench::recordFigure(name + ": frames drawn per second", drawn, "draws/s");
    bench::recordFigure(name + ": allocations per frame", allocations, "allocs",
                        targetPercent > 0 ? bench::Goal::AtMost : bench::Goal::Info, 0.0);
}

void BM_IdleTable_CpuPerSecond(benchmark::State& state) {
    GameStage stage;
    stage.openTable("city1");
    paceIdle(state, stage, "idle table", false, 1.0);
}
BENCHMARK(BM_IdleTable_CpuPerSecond)
    ->Iterations(IDLE_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_IdleTable_EveryFrameDrawn_CpuPerSecond(benchmark::State& state) {
    GameStage stage;
    stage.openTable("city1");
    paceIdle(state, stage, "idle table, no skipping", true, 0);
}
BENCHMARK(BM_IdleTable_EveryFrameDrawn_CpuPerSecond)
    ->Iterations(180)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_IdleLobby_CpuPerSecond(benchmark::State& state) {
    GameStage stage;
    stage.openLobby();
    paceIdle(state, stage, "idle lobby", false, 5.0);
}
BENCHMARK(BM_IdleLobby_CpuPerSecond)
    ->Iterations(IDLE_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_IdleLobbyBonusDue_CpuPerSecond(benchmark::State& state) {
    GameStage stage(true);
    stage.openLobby();
    paceIdle(state, stage, "idle lobby, bonus due", false, 5.0);
}
BENCHMARK(BM_IdleLobbyBonusDue_CpuPerSecond)
    ->Iterations(IDLE_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksAndPrintFigures(
        argc, argv, "Game frames, one run (1366 x 768, SDL software renderer)");
}
