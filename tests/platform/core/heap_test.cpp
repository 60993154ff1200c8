// The heap's settings take effect where the C library has them.
#include "platform/core/heap.h"

#include <gtest/gtest.h>

#include <cstddef>  // names the C library (__GLIBC__)

// A sanitizer that brings its own allocator has no such setting either.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
constexpr bool kOwnAllocator = __has_feature(address_sanitizer);
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(HeapPolicy, IsTakenWhereTheCLibraryHasTheSetting) {
#if defined(__GLIBC__)
    EXPECT_EQ(platform::settleHeapPolicy(), !kOwnAllocator);
#else
    EXPECT_FALSE(platform::settleHeapPolicy());
#endif
}
