#include "app/HeapHabits.h"

#include <cstdlib>  // says whether the C library is glibc (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void giveLargeBlocksBack() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc moving it (and the heap's trim threshold) as blocks go.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void shareOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace app
