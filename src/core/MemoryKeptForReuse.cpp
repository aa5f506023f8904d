#include "core/MemoryKeptForReuse.h"

#include <cstdlib> // says whether the C library is GNU's

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// The C library's own starting values, which it raises by itself as a program frees large blocks;
// once they are set, it no longer does.
constexpr int usualThreshold = 128 * 1024;
// Blocks this large or larger are still taken from the system apart, and given back at once.
constexpr int keptBlockSize = 32 * 1024 * 1024;
// Free memory at the top of the heap is given back only beyond this.
constexpr int keptFreeMemory = 64 * 1024 * 1024;
#endif

} // namespace

MemoryKeptForReuse::MemoryKeptForReuse() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, keptBlockSize);
    mallopt(M_TRIM_THRESHOLD, keptFreeMemory);
#endif
}

MemoryKeptForReuse::~MemoryKeptForReuse() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, usualThreshold);
    mallopt(M_MMAP_THRESHOLD, usualThreshold);
    malloc_trim(0);
#endif
}
