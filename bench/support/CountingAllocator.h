// Counts every heap allocation made through operator new in a benchmark program, so a
// benchmark can report how many allocations a frame makes. Linking bench_support replaces
// the global operator new and delete of the whole program (shared libraries included:
// their calls resolve to the program's operators) with ones that count and then use malloc.
//
//   const bench::AllocationCount before = bench::allocationCount();
//   director->mainLoop(1.f / 60.f);
//   const long long made = bench::allocationCount().allocations - before.allocations;
#pragma once

#include <cstdint>

namespace bench {

struct AllocationCount {
    long long allocations = 0;  // calls of any operator new since the program started
    long long bytes = 0;        // bytes they asked for
};

AllocationCount allocationCount();

// Counts what happens between its construction and made(); for one measured stretch.
class AllocationWindow {
  public:
    AllocationWindow() : start(allocationCount()) {}
    long long allocations() const { return allocationCount().allocations - start.allocations; }
    long long bytes() const { return allocationCount().bytes - start.bytes; }

  private:
    AllocationCount start;
};

}  // namespace bench
