#include "platform/core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void settleHeapPolicy() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingFrom = 2 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
