// Counts the program's allocations (operator new) while a test asks it to: the replacement of the
// global allocation functions lives in allocation_counter.cpp, linked once into each test program.
#pragma once

namespace testing_support {

// Starts counting from zero.
void startCountingAllocations();
// Stops, and answers the allocations made since the start.
long stopCountingAllocations();

}  // namespace testing_support
