// Counts every heap allocation in a benchmark program at the level of the C allocator, so
// what SDL, SDL_ttf or libstdc++ allocate behind our back shows as well as our own `new`.
// Linking bench_support puts malloc, calloc, realloc, posix_memalign, aligned_alloc and
// memalign into the program itself; the dynamic linker then resolves every shared
// library's calls to them, and they count before handing over to the C library. Under the
// sanitizers, whose runtime owns those names, the sanitizer's allocation hook counts instead.
//
//   const bench::AllocationWindow window;
//   director->mainLoop(1.f / 60.f);
//   const long long made = window.allocations();
#pragma once

#include <cstdint>

namespace bench {

struct AllocationCount {
    long long allocations = 0;  // allocating calls since the program started
    long long bytes = 0;        // bytes they asked for
};

AllocationCount allocationCount();

// Counts what happens between its construction and the calls below; for one measured stretch.
class AllocationWindow {
  public:
    AllocationWindow() : start(allocationCount()) {}
    long long allocations() const { return allocationCount().allocations - start.allocations; }
    long long bytes() const { return allocationCount().bytes - start.bytes; }

  private:
    AllocationCount start;
};

}  // namespace bench
