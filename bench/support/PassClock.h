#pragma once
// Timing of the single passes of a paired benchmark: the calling thread's CPU
// clock, and the median of the passes' figures, so that both sides of a ratio
// are read in the same pass on the same state of the machine.
#include <vector>

// The calling thread's CPU time, in nanoseconds.
double ThreadCpuNanoseconds();

// The middle value (the upper middle of an even count); 0 when there is none.
double Median(std::vector<double> values);
