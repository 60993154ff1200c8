/*
 * Measures run time on a steady clock, which changes to the system time do not move, and asks the
 * kernel for peak memory.
 */
#include "platform/app/process_clock.h"

#include <sys/resource.h>

#include <chrono>

namespace platform {

namespace {
const auto kStart = std::chrono::steady_clock::now();
}  // namespace

double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

double peakMemoryMegabytes() {
    // Zeroed, so a failed getrusage reports 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace platform
