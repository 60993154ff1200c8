// Time since the program started (its static data was set up, just before main), and the most
// memory it has held, for the frame bench's report.
#pragma once

namespace platform {

double millisecondsSinceStart();
// The peak resident memory of the process so far, in megabytes.
double peakMemoryMegabytes();

}  // namespace platform
