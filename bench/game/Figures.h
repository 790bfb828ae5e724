// The figures a benchmark program gathers in one run, printed together at its end as a
// table against their targets, so ratios between benchmarks come from the same run.
#pragma once

#include <string>

namespace bench {

enum class Goal { AtMost, Info };

// Keeps the last value recorded under `name` (benchmarks may run more than once).
void recordFigure(const std::string& name, double value, const std::string& unit,
                  Goal goal = Goal::Info, double target = 0.0);
// The recorded value, or NaN when nothing was recorded under `name`.
double figure(const std::string& name);
// One line per figure, in the order first recorded; returns how many missed their target.
int printFigures(const std::string& title);
// The whole main() of a figure-reporting benchmark program: runs the benchmarks the command
// line selects, then prints the figures under `title`.
int runBenchmarksAndPrintFigures(int argc, char** argv, const std::string& title);

}  // namespace bench
