// The benchmarks' allocation counter sees allocations made inside SDL and by libstdc++,
// through every entry point of the C allocator.
#include <gtest/gtest.h>

#include <SDL.h>

#include <malloc.h>
#include <cstdlib>
#include <string>

#include "support/CountingAllocator.h"

namespace {

// Keeps the compiler from folding an allocation and its free away.
template <class T>
void escape(T* pointer) {
    asm volatile("" : : "g"(pointer) : "memory");
}

TEST(AllocationCounter, SeesAnSdlSurfaceAndAString) {
    const bench::AllocationWindow surfaceWindow;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // At least the surface record and its pixels, all through SDL's own allocator.
    EXPECT_GE(surfaceWindow.allocations(), 2);
    EXPECT_GE(surfaceWindow.bytes(), 64 * 32 * 4);
    SDL_FreeSurface(surface);

    const bench::AllocationWindow stringWindow;
    std::string text(100, 'x');
    escape(text.data());
    EXPECT_EQ(stringWindow.allocations(), 1);
    EXPECT_GE(stringWindow.bytes(), 101);
}

TEST(AllocationCounter, CountsEveryEntryPointOnce) {
    struct Case {
        const char* name;
        void* (*allocate)();
    };
    const Case cases[] = {
        {"malloc", [] { return std::malloc(40); }},
        {"calloc", [] { return std::calloc(5, 8); }},
        {"realloc", [] { return std::realloc(nullptr, 40); }},
        {"aligned_alloc", [] { return std::aligned_alloc(64, 64); }},
        {"memalign", [] { return memalign(64, 40); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             return posix_memalign(&p, 64, 40) == 0 ? p : nullptr;
         }},
    };
    for (const Case& c : cases) {
        const bench::AllocationWindow window;
        void* p = c.allocate();
        escape(p);
        const long long made = window.allocations();
        std::free(p);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(made, 1) << c.name;
        EXPECT_GE(window.bytes(), 40) << c.name;
    }
}

}  // namespace
