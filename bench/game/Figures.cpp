/*
 * Gathers named measurements in one list that lives as long as the process, then prints them as a
 * table. Benchmarks add entries while they run and can read earlier ones back to form ratios, so
 * the order in which they run matters. Printing comes last, after the benchmark library has shut
 * down.
 */
#include "Figures.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

namespace {

struct Figure {
    std::string name;
    double value;
    std::string unit;
    Goal goal;
    double target;
};

std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

}  // namespace

void recordFigure(const std::string& name, double value, const std::string& unit, Goal goal,
                  double target) {
    for (Figure& f : figures()) {
        if (f.name == name) {
            // Overwriting in place keeps the row where the name first appeared.
            f = {name, value, unit, goal, target};
            return;
        }
    }
    figures().push_back({name, value, unit, goal, target});
}

double figure(const std::string& name) {
    for (const Figure& f : figures())
        if (f.name == name) return f.value;
    // NaN fails every ordered comparison, so a caller's `floor > 0` test also rejects a missing
    // figure.
    return std::numeric_limits<double>::quiet_NaN();
}

int printFigures(const std::string& title) {
    int missed = 0;
    std::printf("\n%s\n", title.c_str());
    for (const Figure& f : figures()) {
        std::printf("  %-48s %10.3f %-10s", f.name.c_str(), f.value, f.unit.c_str());
        if (f.goal == Goal::AtMost) {
            // NaN and infinities count as missed; a value equal to the target meets it.
            const bool met = std::isfinite(f.value) && f.value <= f.target;
            if (!met) ++missed;
            std::printf(" target <= %g %s: %s", f.target, f.unit.c_str(), met ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    return missed;
}

int runBenchmarksAndPrintFigures(int argc, char** argv, const std::string& title) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The count of misses is dropped here: a missed target shows in the table, not in the exit
    // status.
    printFigures(title);
    return 0;
}

}  // namespace bench
