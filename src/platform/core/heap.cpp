#include "platform/core/heap.h"

#include <cstddef>  // names the C library (__GLIBC__) before it is asked about

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool settleHeapPolicy() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingFrom = 2 * 1024 * 1024;
    return mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) == 1;
#else
    return false;
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
