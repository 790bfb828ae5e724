#include "support/CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {

// Relaxed: only the totals matter, and the audio and host threads allocate too.
std::atomic<long long> allocations{0};
std::atomic<long long> bytes{0};

void count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
}

}  // namespace

namespace bench {

AllocationCount allocationCount() {
    return {allocations.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed)};
}

}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's hook (its header does not ship with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*,
                                                                            std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

void onAllocate(const volatile void*, std::size_t size) {
    count(size);
}
void onFree(const volatile void*) {}

// Installed before main, so start-up allocations are counted like everything else.
[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);

}  // namespace

#else

// The C library's own entry points, which the names below hand over to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) {
    count(n * size);
    return __libc_calloc(n, size);
}

void* realloc(void* pointer, std::size_t size) {
    count(size);
    return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    count(size);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

#endif
