// The heap's settings take effect where the C library has them.
#include "platform/core/heap.h"

#include <gtest/gtest.h>

#include <cstddef>  // names the C library (__GLIBC__)

TEST(HeapPolicy, IsTakenWhereTheCLibraryHasTheSetting) {
#if defined(__GLIBC__)
    EXPECT_TRUE(platform::settleHeapPolicy());
#else
    EXPECT_FALSE(platform::settleHeapPolicy());
#endif
}
