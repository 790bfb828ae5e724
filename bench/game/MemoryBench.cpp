// Memory of a long session: the table of the first city plays 100 whole rounds (a chip on
// Player, deal, every card, the settlement and the chips flying off), drawn as the game
// draws, and the process's peak resident memory is read from the kernel afterwards. A
// program of its own, so the peak is this session's and no other benchmark's.
#include <benchmark/benchmark.h>

#include "Figures.h"
#include "GameStage.h"

namespace {

void BM_HundredRounds(benchmark::State& state) {
    for (auto _ : state) {
        bench::GameStage stage;
        stage.openTable("city1");
        const double atTable = bench::residentMegabytes();
        int played = 0, firstRefused = -1;
        double afterTwenty = 0.0;
        for (int round = 1; round <= 100; ++round) {
            if (stage.playRound()) {
                ++played;
            } else if (firstRefused < 0) {
                firstRefused = round;
            }
            // Card faces, banners and chips load once; growth after this would be a leak.
            if (round == 20) afterTwenty = bench::residentMegabytes();
        }
        stage.settle(3.f);
        const double after = bench::residentMegabytes();
        state.counters["rounds"] = played;
        state.counters["first_refused"] = firstRefused;
        state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
        state.counters["rss_growth_MB"] = after - atTable;
        bench::recordFigure("rounds played", played, "rounds");
        bench::recordFigure("resident memory at the table, before", atTable, "MB");
        bench::recordFigure("resident memory after 20 rounds", afterTwenty, "MB");
        bench::recordFigure("resident memory after 100 rounds", after, "MB");
        bench::recordFigure("peak resident memory after 100 rounds", bench::peakResidentMegabytes(),
                            "MB", bench::Goal::AtMost, 150);
    }
}
BENCHMARK(BM_HundredRounds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksAndPrintFigures(argc, argv,
                                               "Memory, one run (1366 x 768, drawn, 100 rounds)");
}
