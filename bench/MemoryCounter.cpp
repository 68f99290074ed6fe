// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "MemoryCounter.h"
#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(WS_NO_HEAP_COUNTING)
#include <malloc.h>

extern "C" {
// The glibc allocator under its internal names; the replacements below call these, so their own
// work is not counted twice or sent back through the counting wrappers.
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {
// Bytes counted now and the highest total seen since start or since the last ResetHeapPeak.
std::atomic<int64_t> inUse{0};
std::atomic<int64_t> peak{0};

int64_t footprint(void *p)
{
    // Null gives 0, so free(nullptr) and realloc(nullptr, n) subtract nothing. On a 64-bit build a
    // block with 24 usable bytes counts 32.
    return p ? int64_t(malloc_usable_size(p) + sizeof(size_t)) : 0;
}

void *counted(void *p)
{
    if (p) {
        // fetch_add returns the total before the add, so the footprint is added again to get the
        // total after it.
        const int64_t now = inUse.fetch_add(footprint(p), std::memory_order_relaxed) + footprint(p);
        int64_t top = peak.load(std::memory_order_relaxed);
        // A failed compare_exchange_weak reloads top, so the loop ends once peak is at least now.
        while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void uncount(void *p)
{
    if (p)
        inUse.fetch_sub(footprint(p), std::memory_order_relaxed);
}
} // namespace

extern "C" {
void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}
void free(void *p)
{
    uncount(p);
    __libc_free(p);
}
void *calloc(size_t n, size_t size)
{
    return counted(__libc_calloc(n, size));
}
void *realloc(void *p, size_t size)
{
    // Measured before the call, because p may be released inside it.
    const int64_t before = footprint(p);
    void *q = __libc_realloc(p, size);
    if (q || size == 0)
        inUse.fetch_sub(before, std::memory_order_relaxed);
    return counted(q);
}
void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    // For example, 24 is rejected because 24 & 23 is 16, not 0.
    if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *p = counted(__libc_memalign(alignment, size));
    if (!p && size)
        return ENOMEM;
    *out = p;
    return 0;
}
void *valloc(size_t size)
{
    return counted(__libc_memalign(4096, size));
}
void *pvalloc(size_t size)
{
    // Rounds the size up to a whole 4096 bytes: 5000 becomes 8192.
    return counted(__libc_memalign(4096, (size + 4095) & ~size_t(4095)));
}
}

namespace wsbench {
bool HeapCounting()
{
    return true;
}
int64_t HeapInUse()
{
    return inUse.load(std::memory_order_relaxed);
}
int64_t HeapPeak()
{
    return peak.load(std::memory_order_relaxed);
}
void ResetHeapPeak()
{
    peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
} // namespace wsbench

#else

namespace wsbench {
// Without counting, every query reports zero.
bool HeapCounting()
{
    return false;
}
int64_t HeapInUse()
{
    return 0;
}
int64_t HeapPeak()
{
    return 0;
}
void ResetHeapPeak() {}
} // namespace wsbench

#endif
